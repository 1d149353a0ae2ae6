#pragma once
// The thumbnail print dialog's transfer fields; it hands nothing back. It resets the shared drawing
// attributes for its thumbnails and puts them back after each one itself.

#include <cstdint>
#include <string>

namespace karvo {

struct TForm10Fields {
    std::string DrawingFolder; // the folder listed first
    int32_t BackgroundMode = 0;
};

} // namespace karvo
