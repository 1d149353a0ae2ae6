#pragma once
// The rules of the image export that need no window: which file kind an extension asks for, the
// status texts of each kind, the BMP depth of each colour mode, the size a picture may have, and the
// view of a picture of a given size.

#include "foundation/ViewMath.h"

#include <cstdint>
#include <string>

namespace karvo {

enum class TImageFileKind { None, Bmp, Gif, Png, Jpeg, Tiff, Fpx, Pcx, Wmf, Emf };

// By the upper-cased extension with its dot (".JPE" is JPEG, ".TIFF" TIFF ...); None for any other.
TImageFileKind ImageFileKindOf(const std::string& upperExtension);

// Status panel 1 texts (Shift-JIS) while a kind is saved: the first step (BMP, WMF and EMF have only
// this one), the conversion, success and failure.
struct TImageFileTexts {
    std::string Working;
    std::string Converting;
    std::string Done;
    std::string Failed;
};
TImageFileTexts ImageFileTextsOf(TImageFileKind kind);

// Bits per pixel of a BMP for the colour mode (IMGBP): 1 4 bits, 2 8 bits, 3 16 bits, 4 24 bits,
// 5 32 bits; 0 (the display's) and any other value 32 bits.
int BmpBitsOfColorMode(int32_t mode);

// A picture of a given size (IMG_X, IMG_Y) is 8 to 9999 pixels a side, the range the settings dialog
// accepts; anything else (a hand-edited settings file) is refused.
bool ImageSizeAllowed(int32_t width, int32_t height);

// The view for a picture of width x height pixels: the current window whole, centred, at the largest
// scale that shows it, with extra room along one axis.
TViewWindow ExportWindow(const TViewWindow& current, int32_t width, int32_t height);

} // namespace karvo
