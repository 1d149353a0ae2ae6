/*
 * Replaces reference names by their values and looks after the bound images in TempFolder:
 * unpacking, copying beside a saved drawing and deleting. The functions share the program-wide
 * tables and walk only the entries in use. Expansion has to precede both the copying, which looks
 * for unpacked names, and the deletion of the archives. The table may be cleared only after the
 * deletions, which find their files through it.
 */
#include "foundation/jwwtype.h"

#include "foundation/Func_.h"
#include "foundation/UFCopy.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "platform/Gzip.h"

#include <algorithm>

namespace karvo {
namespace {

constexpr size_t kMaxSavedTextBytes = 255;
constexpr int64_t kNanosPerSecond = 1'000'000'000;

// The entries in use: never more than the table holds.
template <typename T, typename A> size_t EntriesInUse(const std::vector<T, A>& table, int32_t count) {
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    return std::min(static_cast<size_t>(std::max<int32_t>(count, 0)), table.size());
}

// The extension is the part of the name from the last "." on, compared in lower case.
bool HasGzExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    // In "plan.bmp.gz" the last dot is at 8 and the length is 11, so the difference is 3 and
    // UnpackedName yields "plan.bmp".
    if (dot == std::string::npos || name.size() - dot != 3) return false;
    return (name[dot + 1] == 'g' || name[dot + 1] == 'G') && (name[dot + 2] == 'z' || name[dot + 2] == 'Z');
}

std::string UnpackedName(const std::string& name) {
    return HasGzExtension(name) ? name.substr(0, name.size() - 3) : name;
}

} // namespace

void ResolveRefString(std::string& text) {
    if (RefStringsEnabled != 1 || text.compare(0, 2, "%%") != 0) return;
    const size_t count = EntriesInUse(RefStrings, RefStringCount);
    for (size_t i = 0; i < count; ++i) {
        const TRefStrList& entry = RefStrings[i];
        if (entry.Name != text) continue;
        text = entry.Value.size() > kMaxSavedTextBytes
                   ? CopyBytesSjis(entry.Value, 1, static_cast<int>(kMaxSavedTextBytes))
                   : entry.Value;
        // The value is not looked up again, even if it begins with "%%" itself.
        return;
    }
}

void ClearBoundImages() {
    BoundImages.clear();
    BoundImageCount = 0;
}

void ExpandBoundImages() {
    if (TempFolder.empty()) return;
    const size_t count = EntriesInUse(BoundImages, BoundImageCount);
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = BoundImages[i].Name;
        const std::string unpacked = UnpackedName(name);
        // Both names need the test, since cutting can spoil a name: "...gz" becomes "..".
        if (!HasGzExtension(name) || !IsPlainFileName(name) || !IsPlainFileName(unpacked)) continue;
        const std::string archive = TempFolder + name;
        if (!FileExists(archive)) continue;
        // The name stored in the gzip header is not used: the drawing's image texts name the archive's
        // name without ".gz", and a file under another name would be neither drawn, copied nor deleted.
        TGzipHeader header;
        const std::string target = TempFolder + unpacked;
        if (GunzipFile(archive, target, kMaxUnpackedImageBytes, header) != GunzipResult::Ok) continue;
        // A zero time in a gzip header means that none was stored, so the file keeps the time of
        // unpacking.
        if (header.ModTime != 0) SetFileAge(target, static_cast<int64_t>(header.ModTime) * kNanosPerSecond);
    }
}

int CopyBoundImagesTo(const std::string& folder) {
    if (TempFolder.empty()) return 0;
    std::string target = folder;
    if (RightBytesSjis(target, 1) != "/") target += "/";
    int failures = 0;
    const size_t count = EntriesInUse(BoundImages, BoundImageCount);
    for (size_t i = 0; i < count; ++i) {
        const std::string name = UnpackedName(BoundImages[i].Name);
        if (!IsPlainFileName(name)) continue;
        const std::string source = TempFolder + name;
        if (!FileExists(source)) continue;
        // Each image that exists counts as a failure here. Without this check the target would be
        // "/" and the copy would go to the root folder.
        if (folder.empty()) { // no folder to save beside
            ++failures;
            continue;
        }
        if (!CopyBesideDrawing(source, target + name)) ++failures;
    }
    return failures;
}

void DeleteBoundImageArchives() {
    if (TempFolder.empty()) return;
    const size_t count = EntriesInUse(BoundImages, BoundImageCount);
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = BoundImages[i].Name;
        // An image stored without ".gz" is passed over, because it is the picture itself and not
        // an archive.
        if (HasGzExtension(name) && IsPlainFileName(name)) RemoveFile(TempFolder + name);
    }
}

void DeleteExpandedBoundImages() {
    if (TempFolder.empty()) return;
    const size_t count = EntriesInUse(BoundImages, BoundImageCount);
    for (size_t i = 0; i < count; ++i) {
        const std::string name = UnpackedName(BoundImages[i].Name);
        if (IsPlainFileName(name)) RemoveFile(TempFolder + name);
    }
}

} // namespace karvo
