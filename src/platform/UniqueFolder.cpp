/*
 * Converts the path to its file-system form for mkdtemp, then converts the created name back.
 */
#include "platform/UniqueFolder.h"

#include "platform/Files.h"

#include <cstdlib>
#include <vector>

namespace karvo {

std::string CreateUniqueFolder(const std::string& parent, const std::string& prefix) {
    const std::string pattern = ToFsPath(parent + prefix) + "XXXXXX";
    // mkdtemp overwrites the six X in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return {};
    return FromFsPath(name.data()) + "/";
}

} // namespace karvo
