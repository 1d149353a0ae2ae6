#pragma once
// Printing and previewing the open drawing as the print, split print and batch print dialogs do:
// the colour rules, the placement, the white background and the jobs on the current printer. Each
// run puts back the view transform and background scheme it changed (a preview also the display
// mode), also when ESC cuts a pass short.

#include "dialogs/PrintPlacement.h"
#include "foundation/ViewMath.h"
#include "platform/TCanvas.h"

#include <cstdint>
#include <string>

namespace karvo {

class TPrintDocument;

// What the dialogs' controls say at the moment of a print or preview.
struct TPrintOptions {
    int32_t Style = 0; // 0 at a magnification, otherwise fitted
    double Magnification = 1;
    double AngleDegrees = 0;
    double OffsetX = 0;
    double OffsetY = 0;
    // Thresholds of the colour rules, -1 for a rule that is off.
    int32_t MonoThreshold = -1;
    int32_t WhiteTolerance = -1;    // pens 1-9
    int32_t SxfWhiteTolerance = -1; // pens 101-356
    bool PerLayerGroup = false;
    bool AsOneDocument = false;
    int32_t DrawOrder = 0;
};

// Saves the seven view values and the background scheme (and, when asked, the display mode) and
// puts them back when it goes.
class TPrintStateGuard {
public:
    explicit TPrintStateGuard(bool withDrawMode);
    ~TPrintStateGuard();
    TPrintStateGuard(const TPrintStateGuard&) = delete;
    TPrintStateGuard& operator=(const TPrintStateGuard&) = delete;

private:
    TViewTransformGuard view_;
    int32_t backMode_ = 0;
    bool withDrawMode_;
    uint8_t drawMode_ = 0;
};

// The print colour rules on with the options' thresholds; off again.
void SetPrintColorRules(const TPrintOptions& options);
void ClearPrintColorRules();

// The print dialog's print: the whole drawing as one job, or each layer group that holds something
// printable as a job of its own ("[n]" before the title) or as a page of one job.
void PrintDrawing(const TPrintDocument& doc, const TPaperSize& paper, const std::string& title,
                  const TPrintOptions& options);
// The print dialog's preview of the whole drawing (whatever the per-group options say) on a width x
// height canvas, in the simple display.
void PreviewDrawing(const TPrintDocument& doc, const TPaperSize& paper, const TPrintOptions& options,
                    TCanvas& canvas, int32_t width, int32_t height);

// One file of the batch print, unturned. Without AsOneDocument its jobs are the print dialog's;
// with it, its pages join the run's one document titled `runTitle`, which the first page begins
// (`documentOpen` is then set, and the run ends the document). The colour rules are on for this
// file's passes only.
void PrintBatchFile(const TPrintDocument& doc, const TPaperSize& paper, const std::string& title,
                    const std::string& runTitle, const TPrintOptions& options, bool& documentOpen);

// The split print: columns x rows pages, row by row from the bottom, each left to right, as one job
// each or as the pages of one job. Rotation and per-group printing do not apply.
void PrintSheets(const TPrintDocument& doc, const TPaperSize& paper, const std::string& title,
                 const TPrintOptions& options, int32_t columns, int32_t rows);
// Its preview of the whole grid (`columns` pages across) on a width x height canvas.
void PreviewSheets(const TPrintDocument& doc, const TPaperSize& paper, const TPrintOptions& options,
                   int32_t columns, TCanvas& canvas, int32_t width, int32_t height);

} // namespace karvo
