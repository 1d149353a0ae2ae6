/*
 * Reads the leading bytes of regular files; the signature test compares that read with the wanted
 * bytes, so a file shorter than the signature does not match.
 */
#include "platform/FileSignature.h"

#include "platform/Files.h"

#include <fstream>

namespace karvo {

bool FileBeginsWith(const std::string& path, std::string_view signature) {
    return FileExists(path) && ReadFileHead(path, signature.size()) == signature;
}

std::string ReadFileHead(const std::string& path, size_t maxBytes) {
    if (!FileExists(path)) return {};
    std::ifstream file(ToFsPath(path), std::ios::binary);
    if (!file) return {};
    std::string head(maxBytes, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Drops the zero padding a short file leaves.
    head.resize(static_cast<size_t>(file.gcount()));
    return head;
}

} // namespace karvo
