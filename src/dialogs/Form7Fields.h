#pragma once
// The batch print window's transfer fields: its folders, the draw order, the documents it loads each
// listed file into (through the main window) and the print settings without the angle. They hold the
// edited values when it closes.

#include "dialogs/PrintFields.h"

#include <cstdint>
#include <string>

namespace karvo {

class TJcfData;
class TJwcData;
class TJwkData;
class TJwsData;
class TJwwData;

struct TForm7Fields : TPrintFields {
    std::string BatchInputFolder;
    std::string BatchListFolder;
    int32_t DrawOrder = 0;
    // The documents, lent: only the one of the open kind holds a drawing. A kind the main window
    // does not open yet lends none.
    TJwcData* JwcDoc = nullptr;
    TJwkData* JwkDoc = nullptr;
    TJwwData* JwwDoc = nullptr; // ".JWW" and ".QDX"
    TJwsData* JwsDoc = nullptr;
    TJcfData* JcfDoc = nullptr; // ".1"
};

} // namespace karvo
