#include "platform/FileSignature.h"

#include "platform/Files.h"

#include <fstream>

namespace karvo {

bool FileBeginsWith(const std::string& path, std::string_view signature) {
    if (!FileExists(path)) return false;
    std::ifstream file(ToFsPath(path), std::ios::binary);
    if (!file) return false;
    std::string head(signature.size(), '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    return file.gcount() == static_cast<std::streamsize>(signature.size()) && head == signature;
}

} // namespace karvo
