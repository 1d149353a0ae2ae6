/*
 * Forms backup names by splitting a path into stem and tail, which leaves room for a number
 * between them. BackupPathFor looks on the disk for a free name, while PlainBackupPathFor and
 * KeepBackupWhenReplacing take the first name without looking.
 */
#include "foundation/BackupName.h"

#include "foundation/Func_.h"
#include "platform/Files.h"

namespace karvo {
namespace {

constexpr int kMaxBackupNumber = 9999;

// The path without its extension, and "._" with the old extension upper-cased.
struct TBackupParts {
    std::string Stem;
    std::string Tail;
};

TBackupParts BackupPartsOf(const std::string& path) {
    // "/" and "." never occur as the second byte of a two-byte character.
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot before the file name belongs to a folder: "/x.y/a" has no extension and gives
    // "/x.y/a._".
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    return {hasExtension ? path.substr(0, dot) : path,
            "._" + (hasExtension ? UpperCaseSjis(std::string_view(path).substr(dot + 1)) : "")};
}

} // namespace

std::string PlainBackupPathFor(const std::string& path) {
    const TBackupParts parts = BackupPartsOf(path);
    return parts.Stem + parts.Tail;
}

BackupOnCommit KeepBackupWhenReplacing(const std::string& path) {
    return {path, PlainBackupPathFor(path)};
}

std::string BackupPathFor(const std::string& path) {
    const auto [stem, tail] = BackupPartsOf(path);
    std::string candidate = stem + tail;
    // Each pass tests the name made by the pass before, so "~9999" is still tried before n reaches
    // 10000 and the search gives up.
    for (int n = 1; PathExists(candidate); ++n) {
        if (n > kMaxBackupNumber) return {};
        candidate = stem;
        candidate += '~';
        candidate += std::to_string(n);
        candidate += tail;
    }
    return candidate;
}

} // namespace karvo
