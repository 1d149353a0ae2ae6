/*
 * Takes stored and native paths apart and finds the file a stored path names. ResolveDrawingPath
 * sorts the path by its beginning, builds one candidate in the drawing's folder with Join, and
 * returns it only if the file exists. Stored paths are scanned from the first byte, since a
 * backslash byte may be half of a character; native ones are simply searched backwards for "/".
 */
#include "foundation/DrawingPath.h"

#include "foundation/Func_.h"
#include "platform/Files.h"

namespace karvo {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "\" as "/", except where it is the second byte of a two-byte character (0x5C is a trail byte).
std::string WithNativeSeparators(std::string_view path) {
    std::string result(path);
    for (size_t i = 0; i < result.size(); ++i) {
        // Skips the trail byte too: "表" is 0x95 0x5C, and changing its second byte would spoil the
        // name. A lead byte at the very end has no partner and is kept as it is.
        if (IsSjisLeadByte(static_cast<unsigned char>(result[i])) && i + 1 < result.size()) {
            ++i;
        } else if (result[i] == '\\') {
            result[i] = '/';
        }
    }
    return result;
}

std::string Join(std::string_view folder, std::string_view relative) {
    std::string result(folder);
    // An empty folder gets no "/", which would make the relative path an absolute one.
    if (!result.empty() && result.back() != '/') result += '/';
    result += relative;
    return result;
}

} // namespace

std::string StoredFileName(std::string_view storedPath) {
    size_t start = 0;
    for (size_t i = 0; i < storedPath.size(); ++i) {
        const char c = storedPath[i];
        if (IsSjisLeadByte(static_cast<unsigned char>(c)) && i + 1 < storedPath.size()) {
            ++i;
        } else if (c == '/' || c == '\\' || c == ':') {
            // The last separator wins: in "C:\cad\plan.jwc" start goes to 2, 3 and then 7, leaving
            // "plan.jwc". A path that ends in a separator gives an empty name.
            start = i + 1;
        }
    }
    return std::string(storedPath.substr(start));
}

std::string FileNameWithoutExtension(std::string_view storedPath) {
    std::string name = StoredFileName(storedPath);
    const size_t dot = name.rfind('.');
    // Only the last extension goes, so "a.b.jww" gives "a.b".
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string FolderOfPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

std::string UpperCaseExtension(std::string_view path) {
    const size_t slash = path.rfind('/');
    // The folders are cut off first, so that a dot in a folder's name is not taken for the
    // extension.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : UpperCaseSjis(name.substr(dot));
}

std::string ResolveDrawingPath(std::string_view storedPath, std::string_view drawingFolder) {
    if (storedPath.empty()) return {};
    // Tested before the drawing folder, because an absolute path is found without one.
    if (storedPath.front() == '/') {
        const std::string native(storedPath);
        return FileExists(native) ? native : std::string();
    }
    if (drawingFolder.empty()) return {};
    const bool driveLetter = storedPath.size() >= 2 && IsAsciiLetter(storedPath[0]) && storedPath[1] == ':';
    const bool unc = storedPath.starts_with("\\\\");
    std::string candidate;
    if (driveLetter || unc) {
        const std::string name = StoredFileName(storedPath);
        // A path such as "C:\cad\" names no file, and joining nothing would give the folder
        // itself.
        if (name.empty()) return {};
        candidate = Join(drawingFolder, name);
    } else {
        candidate = Join(drawingFolder, WithNativeSeparators(storedPath));
    }
    return FileExists(candidate) ? candidate : std::string();
}

} // namespace karvo
