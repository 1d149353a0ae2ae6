#pragma once
// The printer helpers that every printing dialog asks: the current printer's name, resolution and
// sizes, and the start, pages and end of its jobs. They keep no state of their own; each call asks
// the current printer (the one confirmed last in a set-up dialog, or the system's default).

#include "platform/TCanvas.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace karvo {

// The printer's name; "<標準プリンタ>" until a set-up dialog was confirmed.
std::string GetPrinterName();
int32_t PrinterDpiX();
int32_t PrinterDpiY();
// The whole sheet.
int32_t PrinterPhysicalWidthPx();
int32_t PrinterPhysicalHeightPx();
double PrinterPaperWidthMm();
double PrinterPaperHeightMm();
// The printable area.
int32_t PrinterPageWidthPx();
int32_t PrinterPageHeightPx();
double PrinterPageWidthMm();
double PrinterPageHeightMm();

// Begins a job titled with the first 31 bytes of `title` (PrintJobTitle).
void PrinterBeginDoc(std::string_view title);
void PrinterNewPage();
void PrinterEndDoc();
// The page the running job draws on; null when no job draws (none begun, or its printer or file
// could not be opened).
TCanvas* PrinterCanvas();

// Int(px x 2540 / dpi + 0.5) / 100: the length rounded half up to 0.01 mm; 0 for a resolution of 0.
double PixelsToMm(int32_t px, int32_t dpi);
// The first 31 bytes of a title, never half a two-byte character (so 30 or 31 bytes when cut).
std::string PrintJobTitle(std::string_view title);

} // namespace karvo
