#pragma once
// The split print dialog's transfer fields: those of the print dialog without the angle.

#include "dialogs/PrintFields.h"

#include <cstdint>
#include <string>

namespace karvo {

class TJwwData;

struct TForm5Fields : TPrintFields {
    std::string CurrentFile;
    int32_t DrawOrder = 0;
    TJwwData* JwwDoc = nullptr; // lent: the document of ".JWW" and ".QDX" files
};

} // namespace karvo
