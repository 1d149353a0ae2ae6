#pragma once
// The print dialog's transfer fields: the open drawing and the print settings. The dialog prints the
// open document itself; when it closes the print settings hold what its controls showed.

#include "dialogs/PrintFields.h"

#include <cstdint>
#include <string>

namespace karvo {

class TJwwData;

struct TForm3Fields : TPrintFields {
    std::string CurrentFile;
    int32_t DrawOrder = 0;
    TJwwData* JwwDoc = nullptr; // lent: the document of ".JWW" and ".QDX" files
    double PrintAngle = 0;      // degrees
};

} // namespace karvo
