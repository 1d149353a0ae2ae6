/*
 * Holds the one current printer and the replaceable functions around it: set-up dialog, printer
 * list and PDF file naming. The printer is made on first use and stays until it is replaced or the
 * application object goes. An empty function means the default behaviour.
 */
#include "platform/PrinterDevice.h"

#include "platform/Cp932.h"
#include "platform/QtPrinter.h"

#include <QCoreApplication>
#include <QPrinterInfo>

namespace karvo {

namespace {

std::unique_ptr<TPrinterDevice> Current;
// Set by a confirmed set-up and cleared only by SetCurrentPrinter; a later cancelled dialog leaves
// it true.
bool SetupConfirmed = false;
std::function<bool(TPrinterDevice&, QWidget*)> SetupDialog;
std::function<std::vector<std::string>()> ListSource;
std::function<std::string(std::string_view)> PdfFileNameSource;

// A QPrinter must go before the application object does.
void ReleaseQtPrinter() {
    // A printer of another type is left in place; the cast also gives null when there is none.
    if (dynamic_cast<TQtPrinter*>(Current.get()) != nullptr) Current.reset();
}

} // namespace

TPrinterDevice& CurrentPrinter() {
    if (!Current) {
        // The static makes the registration happen once, even when a fresh printer is made again
        // after a reset.
        static const bool registered = (qAddPostRoutine(ReleaseQtPrinter), true);
        (void)registered;
        auto printer = std::make_unique<TQtPrinter>();
        // Hands over a source that was set before this printer existed.
        printer->SetFileNameSource(PdfFileNameSource);
        Current = std::move(printer);
    }
    return *Current;
}

void SetCurrentPrinter(std::unique_ptr<TPrinterDevice> printer) {
    // This destroys the previous printer, so references obtained from CurrentPrinter earlier must
    // not be used afterwards.
    Current = std::move(printer);
    SetupConfirmed = false;
}

bool RunPrinterSetup(QWidget* parent) {
    TPrinterDevice& printer = CurrentPrinter();
    const bool confirmed = SetupDialog ? SetupDialog(printer, parent) : printer.RunSetupDialog(parent);
    if (confirmed) SetupConfirmed = true;
    return confirmed;
}

bool PrinterSetupConfirmed() {
    return SetupConfirmed;
}

void SetPrinterSetupDialog(std::function<bool(TPrinterDevice&, QWidget*)> dialog) {
    SetupDialog = std::move(dialog);
}

std::vector<std::string> PrinterNames() {
    // The source's list is returned as it is; the "PDF" entry is not added to an empty one.
    if (ListSource) return ListSource();
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(QStringToCp932(name));
    // Qt's PDF output counts as an installed printer.
    if (names.empty()) names.push_back("PDF");
    return names;
}

void SetPrinterListSource(std::function<std::vector<std::string>()> source) {
    ListSource = std::move(source);
}

void SetPdfFileNameSource(std::function<std::string(std::string_view title)> source) {
    // Kept for printers made later; an existing Qt printer receives it at once.
    PdfFileNameSource = std::move(source);
    if (auto* printer = dynamic_cast<TQtPrinter*>(Current.get()))
        printer->SetFileNameSource(PdfFileNameSource);
}

} // namespace karvo
