#include "dialogs/PrintRun.h"

#include "dialogs/PrintDocument.h"
#include "dialogs/UnitPrint.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGval.h"

#include <numbers>

namespace karvo {

namespace {

constexpr int32_t kLayerGroups = 16;

// These passes handle no messages, so only ESC may cut them short.
void ClearDrawFlags() {
    DrawBusy = 0;
    DrawCancel = 0;
}

// The pixels a placement fills: at a magnification ScaleWidthPx pixels stand for ScaleWidthMm
// millimetres of paper, a fit fills FitWidthPx x FitHeightPx; the view is Width x Height.
struct TPassTarget {
    double ScaleWidthPx = 0;
    double ScaleWidthMm = 0;
    double FitWidthPx = 0;
    double FitHeightPx = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// The start every print and preview shares: the colour rules on, the white background, the view
// placed on the target, the stop flags cleared. None (and no view placed) for a target without
// pixels or millimetres.
std::optional<TPrintPlacement> StartPass(const TPrintDocument& doc, const TPaperSize& paper,
                                         const TPrintOptions& o, const TPassTarget& target) {
    SetPrintColorRules(o);
    if (GraAttribute) GraAttribute->SetBackMode(0);
    TPlacementRequest r;
    r.Style = o.Style;
    r.Magnification = o.Magnification;
    r.OffsetX = o.OffsetX;
    r.OffsetY = o.OffsetY;
    r.MagnificationCentre = doc.MagnificationCentre(paper);
    r.ScaleWidthPx = target.ScaleWidthPx;
    r.ScaleWidthMm = target.ScaleWidthMm;
    r.FitWidthPx = target.FitWidthPx;
    r.FitHeightPx = target.FitHeightPx;
    const std::optional<TPrintPlacement> placement = PlacePrint(r);
    if (!placement) return placement;
    ApplyPlacement(*placement, target.Width, target.Height);
    ClearDrawFlags();
    return placement;
}

// A page of the printer as the target; a fit fills `columns` x `rows` of them.
TPassTarget PrinterPages(int32_t columns, int32_t rows) {
    const int32_t width = PrinterPageWidthPx();
    const int32_t height = PrinterPageHeightPx();
    return {double(width), PrinterPageWidthMm(), double(columns) * width, double(rows) * height, width,
            height};
}

// The preview picture as the target, standing for `columns` pages across.
TPassTarget PreviewImage(int32_t columns, int32_t width, int32_t height) {
    return {double(width), columns * PrinterPageWidthMm(), double(width), double(height), width, height};
}

// The preview's start: the simple display, then the shared start, the picture filled with white.
std::optional<TPrintPlacement> StartPreview(const TPrintDocument& doc, const TPaperSize& paper,
                                            const TPrintOptions& o, int32_t columns, TCanvas& canvas,
                                            int32_t width, int32_t height) {
    if (GraAttribute) GraAttribute->SetDrawMode(0);
    const std::optional<TPrintPlacement> placement =
        StartPass(doc, paper, o, PreviewImage(columns, width, height));
    GraFillBackground(canvas, width, height);
    return placement;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// In draw order 2 the documents draw layer index l as 255 - l, so filter i draws group 15 - i.
int32_t GroupOfPass(int32_t i, int32_t drawOrder) {
    return drawOrder == 2 ? kLayerGroups - 1 - i : i;
}

void DrawOnPrinter(const TPrintDocument& doc, const TPrintOptions& o, int32_t groupFilter) {
    if (TCanvas* canvas = PrinterCanvas())
        doc.DrawForPrint(*canvas, o.DrawOrder, groupFilter, Radians(o.AngleDegrees));
}

// The job sequence of the print dialog (and the batch print).
void RunDrawingJobs(const TPrintDocument& doc, const std::string& title, const TPrintOptions& o) {
    auto draw = [&](int32_t groupFilter) { DrawOnPrinter(doc, o, groupFilter); };
    if (!o.PerLayerGroup) {
        PrinterBeginDoc(title);
        draw(-1);
        PrinterEndDoc();
        return;
    }
    if (o.AsOneDocument) PrinterBeginDoc(title);
    bool first = true;
    for (int32_t i = 0; i < kLayerGroups; ++i) {
        if (doc.PrintableCount(GroupOfPass(i, o.DrawOrder)) == 0) continue;
        if (o.AsOneDocument) {
            if (!first) PrinterNewPage();
        } else {
            PrinterBeginDoc("[" + std::to_string(GroupOfPass(i, o.DrawOrder)) + "]" + title);
        }
        first = false;
        draw(i);
        if (!o.AsOneDocument) PrinterEndDoc();
    }
    if (o.AsOneDocument) PrinterEndDoc();
}

} // namespace

TPrintStateGuard::TPrintStateGuard(bool withDrawMode) : withDrawMode_(withDrawMode) {
    if (GraAttribute) {
        backMode_ = GraAttribute->GetBackMode();
        drawMode_ = GraAttribute->GetDrawMode();
    }
}

TPrintStateGuard::~TPrintStateGuard() {
    if (GraAttribute) {
        GraAttribute->SetBackMode(backMode_);
        if (withDrawMode_) GraAttribute->SetDrawMode(drawMode_);
    }
}

void SetPrintColorRules(const TPrintOptions& o) {
    if (GraAttribute)
        GraAttribute->SetPrintColorRule(1, o.MonoThreshold, o.WhiteTolerance, o.SxfWhiteTolerance);
}

void ClearPrintColorRules() {
    if (GraAttribute) GraAttribute->SetPrintColorRule(0, -1, -1, -1);
}

void PrintDrawing(const TPrintDocument& doc, const TPaperSize& paper, const std::string& title,
                  const TPrintOptions& options) {
    const TPrintStateGuard guard(false);
    if (StartPass(doc, paper, options, PrinterPages(1, 1))) RunDrawingJobs(doc, title, options);
}

void PreviewDrawing(const TPrintDocument& doc, const TPaperSize& paper, const TPrintOptions& options,
                    TCanvas& canvas, int32_t width, int32_t height) {
    const TPrintStateGuard guard(true);
    if (StartPreview(doc, paper, options, 1, canvas, width, height))
        doc.DrawForPrint(canvas, options.DrawOrder, -1, Radians(options.AngleDegrees));
}

void PrintBatchFile(const TPrintDocument& doc, const TPaperSize& paper, const std::string& title,
                    const std::string& runTitle, const TPrintOptions& options, bool& documentOpen) {
    {
        const TPrintStateGuard guard(false);
        TPrintOptions o = options;
        o.AngleDegrees = 0;
        if (StartPass(doc, paper, o, PrinterPages(1, 1))) {
            if (!o.AsOneDocument) {
                RunDrawingJobs(doc, title, o);
            } else {
                auto page = [&](int32_t groupFilter) {
                    if (documentOpen) {
                        PrinterNewPage();
                    } else {
                        PrinterBeginDoc(runTitle);
                        documentOpen = true;
                    }
                    DrawOnPrinter(doc, o, groupFilter);
                };
                if (!o.PerLayerGroup) page(-1);
                for (int32_t i = 0; o.PerLayerGroup && i < kLayerGroups; ++i)
                    if (doc.PrintableCount(GroupOfPass(i, o.DrawOrder)) != 0) page(i);
            }
        }
    }
    // Left on, the rules would reach the screen too: every drawing the run opens would show in
    // the print colours.
    ClearPrintColorRules();
}

void PrintSheets(const TPrintDocument& doc, const TPaperSize& paper, const std::string& title,
                 const TPrintOptions& options, int32_t columns, int32_t rows) {
    const TPrintStateGuard guard(false);
    const TPassTarget pages = PrinterPages(columns, rows);
    const std::optional<TPrintPlacement> placement = StartPass(doc, paper, options, pages);
    if (!placement) return;

    const double sheetWidth = pages.Width / placement->Scale;
    const double sheetHeight = pages.Height / placement->Scale;
    const double left0 = placement->CentreX - sheetWidth / 2 - sheetWidth * (columns - 1) / 2;
    const double bottom0 = placement->CentreY - sheetHeight / 2 - sheetHeight * (rows - 1) / 2;
    if (options.AsOneDocument) PrinterBeginDoc(title);
    for (int32_t i = 1; i <= rows; ++i) {
        for (int32_t j = 1; j <= columns; ++j) {
            ViewLeft = left0 + sheetWidth * (j - 1);
            ViewBottom = bottom0 + sheetHeight * (i - 1);
            ViewRight = ViewLeft + sheetWidth;
            ViewTop = ViewBottom + sheetHeight;
            if (!options.AsOneDocument) PrinterBeginDoc(title);
            if (TCanvas* canvas = PrinterCanvas()) doc.DrawSheet(*canvas, options.DrawOrder);
            if (!options.AsOneDocument)
                PrinterEndDoc();
            else if (j != columns || i != rows)
                PrinterNewPage();
        }
    }
    if (options.AsOneDocument) PrinterEndDoc();
}

void PreviewSheets(const TPrintDocument& doc, const TPaperSize& paper, const TPrintOptions& options,
                   int32_t columns, TCanvas& canvas, int32_t width, int32_t height) {
    const TPrintStateGuard guard(true);
    if (StartPreview(doc, paper, options, columns, canvas, width, height))
        doc.DrawSheet(canvas, options.DrawOrder);
}

} // namespace karvo
