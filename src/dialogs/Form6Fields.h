#pragma once
// The batch processing window's transfer fields. It opens each listed file through the main window
// and writes through the main window's workers; its folders hold the edited values when it closes.

#include <cstdint>
#include <string>

namespace karvo {

// What a batch run makes of each listed file.
enum TBatchKind : int32_t {
    BatchSaveV420 = 0,
    BatchSaveImages = 1,
    BatchSaveCoordinates = 2,
    BatchJwcJwkToJwwJws = 3,
    BatchJwcJwwToJws = 4,
    BatchRelativeImagePaths = 5,
};

struct TForm6Fields {
    int32_t BatchKind = BatchSaveV420;
    std::string BatchInputFolder;
    std::string BatchOutputFolder;
    std::string BatchListFolder;
    bool BatchToOutputFolder = false;
};

} // namespace karvo
