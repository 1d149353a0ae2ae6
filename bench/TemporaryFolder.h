// Where the benchmarks put their files: one folder of the run's own under the temporary folder,
// removed with all it holds when the run ends, so a run leaves nothing behind (a picture export
// alone writes some 150 MB).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace karvo::bench {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "karvo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("cannot make the benchmark's folder");
            std::abort();
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The run's folder, made at its first use.
inline const std::string& RunFolder() {
    static const TemporaryFolder folder;
    return folder.Path();
}

// A file of the given name in the run's folder.
inline std::string TemporaryPath(const std::string& fileName) {
    return RunFolder() + "/" + fileName;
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
