#pragma once
// The batch print window's transfer fields: its folders, the draw order, the documents it loads each
// listed file into (through the main window) and the print settings without the angle. They hold the
// edited values when it closes.

#include "dialogs/PrintFields.h"

#include <cstdint>
#include <string>

namespace karvo {

class TJwwData;

struct TForm7Fields : TPrintFields {
    std::string BatchInputFolder;
    std::string BatchListFolder;
    int32_t DrawOrder = 0;
    TJwwData* JwwDoc = nullptr; // lent: the document of ".JWW" and ".QDX" files
};

} // namespace karvo
