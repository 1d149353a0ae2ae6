#pragma once
// A fresh folder below the system's temporary folder for one test, removed with everything in it
// when the test ends; and small file helpers for tests. Paths are native and ASCII unless a test
// builds a Shift-JIS one on purpose.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace karvo::test {

class ScratchFolder {
public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/karvo-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern + "/";
    }
    ~ScratchFolder() {
        std::error_code ec;
        // Tests may leave read-only folders behind; make them writable before removing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, ending in "/".
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Writes the bytes to a UTF-8 (system) path.
inline void WriteBytes(const std::string& fsPath, const std::string& bytes) {
    std::ofstream out(fsPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + fsPath);
}

// The bytes of a UTF-8 (system) path; empty when it cannot be read.
inline std::string ReadBytes(const std::string& fsPath) {
    std::ifstream in(fsPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names in a (system) folder, sorted.
inline std::vector<std::string> NamesIn(const std::string& fsFolder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fsFolder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace karvo::test
