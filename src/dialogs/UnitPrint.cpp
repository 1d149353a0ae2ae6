/*
 * Forwards questions and print jobs to CurrentPrinter(). Sizes come from it in pixels; the
 * millimetre functions pass them through PixelsToMm with the resolution of the same axis. A job
 * runs from PrinterBeginDoc over PrinterNewPage to PrinterEndDoc, and its drawing goes to
 * PrinterCanvas in between.
 */
#include "dialogs/UnitPrint.h"

#include "foundation/Func_.h"
#include "platform/Cp932.h"
#include "platform/PrinterDevice.h"

namespace karvo {

using namespace literals;

std::string GetPrinterName() {
    // Qt has no "no printer selected"; until a set-up is confirmed the system's default prints.
    return PrinterSetupConfirmed() ? CurrentPrinter().Name() : "<標準プリンタ>"_sjis;
}

int32_t PrinterDpiX() {
    return CurrentPrinter().DpiX();
}

int32_t PrinterDpiY() {
    return CurrentPrinter().DpiY();
}

int32_t PrinterPhysicalWidthPx() {
    return CurrentPrinter().SheetWidthPx();
}

int32_t PrinterPhysicalHeightPx() {
    return CurrentPrinter().SheetHeightPx();
}

double PrinterPaperWidthMm() {
    return PixelsToMm(PrinterPhysicalWidthPx(), PrinterDpiX());
}

double PrinterPaperHeightMm() {
    return PixelsToMm(PrinterPhysicalHeightPx(), PrinterDpiY());
}

int32_t PrinterPageWidthPx() {
    return CurrentPrinter().PageWidthPx();
}

int32_t PrinterPageHeightPx() {
    return CurrentPrinter().PageHeightPx();
}

double PrinterPageWidthMm() {
    return PixelsToMm(PrinterPageWidthPx(), PrinterDpiX());
}

double PrinterPageHeightMm() {
    return PixelsToMm(PrinterPageHeightPx(), PrinterDpiY());
}

void PrinterBeginDoc(std::string_view title) {
    CurrentPrinter().BeginDoc(PrintJobTitle(title));
}

void PrinterNewPage() {
    CurrentPrinter().NewPage();
}

void PrinterEndDoc() {
    CurrentPrinter().EndDoc();
}

TCanvas* PrinterCanvas() {
    return CurrentPrinter().Canvas();
}

double PixelsToMm(int32_t px, int32_t dpi) {
    // Without this the quotient below would divide by zero; callers get a length of 0 instead.
    if (dpi == 0) return 0;
    // Int(px * 2540 / dpi + 0.5) as one exact quotient: (2 * px * 2540 + dpi) / (2 * dpi), cut
    // towards zero as Int cuts.
    const int64_t hundredths = (int64_t{2} * px * 2540 + dpi) / (int64_t{2} * dpi);
    // For 4961 px at 600 dpi the quotient is 25202480 / 1200, cut to 21002, so the result is
    // 210.02 mm. The sum needs 64 bits, as 5080 * px leaves 32 bits above some 422,000 pixels.
    return static_cast<double>(hundredths) / 100;
}

std::string PrintJobTitle(std::string_view title) {
    return CopyBytesSjis(title, 1, 31);
}

} // namespace karvo
