// Where the benchmarks put their files: one folder of the run's own under the temporary folder,
// removed with all it holds when the run ends, so a run leaves nothing behind (a picture export
// alone writes some 150 MB).
#pragma once

#include "support/ScratchFolder.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace karvo::bench {

// The run's folder, ending in "/", made at its first use.
inline const std::string& RunFolder() {
    static const test::ScratchFolder folder;
    return folder.Path();
}

// A file of the given name in the run's folder.
inline std::string TemporaryPath(const std::string& fileName) {
    return RunFolder() + fileName;
}

// A generated file removed as soon as its owner ends.
struct GeneratedFile {
    std::string Path;
    ~GeneratedFile() {
        std::error_code ignored;
        std::filesystem::remove(Path, ignored);
    }
};

} // namespace karvo::bench
