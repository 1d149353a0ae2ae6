/*
 * Takes the file-name part of a Shift-JIS path byte by byte and, for names read from files,
 * rejects results that are not plain file names.
 */
#include "jww/JwwText.h"

#include "foundation/Func_.h"
#include "platform/Files.h"

namespace karvo {

std::string FileNamePartSjis(std::string_view path) {
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (IsSjisLeadByte(c)) {
            ++i;
        } else if (c == '\\' || c == '/' || c == ':') {
            start = i + 1;
        }
    }
    // A path ending in a separator gives an empty name.
    return std::string(path.substr(start < path.size() ? start : path.size()));
}

std::string ReducedFileName(std::string_view name) {
    std::string plain = FileNamePartSjis(name);
    return IsPlainFileName(plain) ? plain : std::string();
}

} // namespace karvo
