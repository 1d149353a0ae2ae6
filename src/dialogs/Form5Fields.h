#pragma once
// The split print dialog's transfer fields: those of the print dialog without the angle.

#include "dialogs/PrintFields.h"

#include <cstdint>
#include <string>

namespace karvo {

class TJcfData;
class TJwcData;
class TJwkData;
class TJwsData;
class TJwwData;

struct TForm5Fields : TPrintFields {
    std::string CurrentFile;
    int32_t DrawOrder = 0;
    // Lent: the document of the open file's kind prints.
    TJwwData* JwwDoc = nullptr; // ".JWW" and ".QDX"
    TJwsData* JwsDoc = nullptr; // ".JWS"
    TJwcData* JwcDoc = nullptr; // ".JWC"
    TJwkData* JwkDoc = nullptr; // ".JWK"
    TJcfData* JcfDoc = nullptr; // ".1"
};

} // namespace karvo
