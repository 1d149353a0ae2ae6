#pragma once
// The program's one current printer: the printer that the printing dialogs, their printer set-up and
// the pen-width unit all ask. A printer answers its resolution and its sheet and printable sizes in
// device pixels, and runs jobs: a job begins with a title, draws its pages on the printer's canvas,
// turns pages and ends. The canvas origin is the printable area's top-left corner.
//
// Where Qt lists no printer, Qt's PDF output is the printer ("PDF", A4 at 600 dpi until a set-up
// changes it), so printing works on every machine. Tests install a recording printer instead.

#include "platform/TCanvas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace karvo {

class TPrinterDevice {
public:
    virtual ~TPrinterDevice() = default;

    // The printer's name as the system lists it (Shift-JIS); "PDF" for the PDF output.
    virtual std::string Name() const = 0;
    virtual int32_t DpiX() const = 0;
    virtual int32_t DpiY() const = 0;
    // The whole sheet and its printable area, in device pixels.
    virtual int32_t SheetWidthPx() const = 0;
    virtual int32_t SheetHeightPx() const = 0;
    virtual int32_t PageWidthPx() const = 0;
    virtual int32_t PageHeightPx() const = 0;

    // Begins a job with this title (Shift-JIS, already cut to what the spooler takes). False when the
    // job cannot draw (no printer, no file, a cancelled file question): its canvas is then null and
    // its new pages and end do nothing.
    virtual bool BeginDoc(std::string_view title) = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // The current page's canvas while a job draws, else null.
    virtual TCanvas* Canvas() = 0;

    // The platform's set-up dialog for this printer; true when the user confirmed it.
    virtual bool RunSetupDialog(QWidget* parent) = 0;
};

// The current printer, made on first use (a QPrinter: the system's default printer or the PDF output).
TPrinterDevice& CurrentPrinter();
// Installs a printer as the current one (tests install a recording printer); null restores a fresh
// QPrinter. Either way no set-up counts as confirmed any more.
void SetCurrentPrinter(std::unique_ptr<TPrinterDevice> printer);

// Runs the set-up dialog of the current printer through the set-up seam; true when confirmed.
bool RunPrinterSetup(QWidget* parent);
// True once a set-up dialog was confirmed in this run (the original's selection index was -1 until then).
bool PrinterSetupConfirmed();
// Replaces the set-up dialog (widget tests never open the system's); an empty function restores it.
void SetPrinterSetupDialog(std::function<bool(TPrinterDevice&, QWidget*)> dialog);

// The installed printers' names: those Qt lists, or the single "PDF" when it lists none. Empty only
// where a test installs an empty list.
std::vector<std::string> PrinterNames();
// Replaces the list's source; an empty function restores Qt's list.
void SetPrinterListSource(std::function<std::vector<std::string>()> source);

// Where a PDF job writes: the program path for a job title, or empty for "cancelled". The default
// asks the user with a save dialog; tests give a naming function.
void SetPdfFileNameSource(std::function<std::string(std::string_view title)> source);

} // namespace karvo
