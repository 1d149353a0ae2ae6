#pragma once
// The print dialog's transfer fields: the open drawing and the print settings. The dialog prints the
// open document itself; when it closes the print settings hold what its controls showed.

#include "dialogs/PrintFields.h"

#include <cstdint>
#include <string>

namespace karvo {

class TJcfData;
class TJwcData;
class TJwkData;
class TJwsData;
class TJwwData;

struct TForm3Fields : TPrintFields {
    std::string CurrentFile;
    int32_t DrawOrder = 0;
    // Lent: the document of the open file's kind prints.
    TJwwData* JwwDoc = nullptr; // ".JWW" and ".QDX"
    TJwsData* JwsDoc = nullptr; // ".JWS"
    TJwcData* JwcDoc = nullptr; // ".JWC"
    TJwkData* JwkDoc = nullptr; // ".JWK"
    TJcfData* JcfDoc = nullptr; // ".1"
    double PrintAngle = 0;      // degrees
};

} // namespace karvo
