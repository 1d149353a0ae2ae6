#pragma once
// The print settings that the print, split print and batch print dialogs share ([Prnt]); only the
// print dialog adds the angle. The dialogs hand them back whatever closed them.

#include <cstdint>

namespace karvo {

struct TPrintFields {
    int32_t PrintStyle = 0;
    double PrintScale = 0;
    double PrintOffsetX = 0; // mm
    double PrintOffsetY = 0; // mm
    int32_t PrintMono = 0;
    int32_t MonoThreshold = 0;
    int32_t WhiteToBlack = 0;
    int32_t WhiteThreshold = 0;
    int32_t SxfWhiteToBlack = 0;
    int32_t SxfWhiteThreshold = 0;
    int32_t PrintPerLayerGroup = 0;
    int32_t PrintAsOneDocument = 0;
};

} // namespace karvo
