#pragma once
// The settings dialog's transfer fields. The main window copies its settings in before it shows the
// dialog and takes them back only when OkPressed is set; the dialog writes the pen and line-type
// tables into GraAttribute and the JWK text kinds itself.

#include "foundation/UnitGraAtt.h"

#include <cstdint>
#include <string>

namespace karvo {

class TJwwData;

struct TForm2Fields {
    TJwwData* JwwDoc = nullptr; // lent: the pen import reads the open JWW drawing
    int32_t SettingsPage = 0;   // 1 ... 5, the page shown
    std::string ColorSettingsFile;
    std::string LineTypeSettingsFile;
    int32_t PollSeconds = 0;
    int32_t DisplayMode = 0;
    int32_t BackgroundMode = 0;
    int32_t WheelReverse = 0;
    double WheelZoomRatio = 0;
    int32_t DrawOrder = 0;
    TColor GrayColor = 0;
    int32_t ShowAuxLines = 0;
    std::string JwCadProgram;
    int32_t PickSize = 0;
    int32_t SelectColor = 0;
    int32_t Use300Dpi = 0;
    int32_t RoundDigits = 0;
    int32_t RoundTruncate = 0;
    int32_t KeepZeroLength = 0;
    int32_t SnapTolerance = 0;
    int32_t ThumbMaxElements = 0;
    int32_t ShowBasePoint = 0;
    int32_t WheelCancelsDraw = 0;
    int32_t JwwPenSource = 0;
    int32_t ResetPensOnJwc = 0;
    int32_t ResetPensOnJws = 0;
    double LineTypeUnit = 0;
    int32_t JwwLineTypeSource = 0;
    int32_t ResetLineTypesOnJwc = 0;
    int32_t ResetLineTypesOnJws = 0;
    int32_t ImageSizeMode = 0;
    int32_t ImageWidth = 0;
    int32_t ImageHeight = 0;
    int32_t BmpColorMode = 0;
    int32_t ColorReduction = 0;
    int32_t DitherOnReduction = 0;
    int32_t ImageMonoThreshold = 0;
    int32_t GifInterlace = 0;
    int32_t GifTransparent = 0;
    int32_t JpegProgressive = 0;
    int32_t JpegQuality = 0;
    int32_t TiffCompression = 0;
    int32_t FpxMode = 0;
    int32_t FpxQuality = 0;
    int32_t MetafileFillBack = 0;
    int32_t ImagesToSubfolder = 0;
    std::string ImageSubfolder;
    int32_t QdxLock = 0;
    int32_t QdxBindBmp = 0;
    std::string QdxPassword; // clear text in memory only: never logged or shown
    int32_t IrregularColorJwc = 0;
    int32_t IrregularLineTypeJwc = 0;
    int32_t IrregularColorJww = 0;
    int32_t IrregularLineTypeJww = 0;
    int32_t ExpandRefStrings = 0;
    // False at show and on Cancel; true on OK once every field passed its range test.
    bool OkPressed = false;
};

} // namespace karvo
