/*
 * Moves the formats of one transfer between the clipboard and their work files, driven by the
 * shared ClipbrdList. Saving has two stages: SaveClipboardFormatsToFiles fills pending files, then
 * CommitClipboardFormatFiles moves them over the work files or DiscardClipboardFormatFiles deletes
 * them. The list must stay the same between the stages, because the pending names are derived from
 * its paths. Loading builds all entries in memory before it touches the clipboard.
 */
#include "mainwindow/clipboards.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Files.h"

#include <QString>

#include <algorithm>

namespace karvo {

namespace {

// No drawing on the clipboard comes near this; anything larger is not read.
constexpr uint64_t kMaxFormatBytes = uint64_t{1} << 30;
// Registered ids start where the original platform starts them.
constexpr uint32_t kFirstFormatId = 0xC000;

std::vector<std::string>& RegisteredNames() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

void SetClipbrdList(std::vector<TClipbrdList> entries) {
    ClipbrdList = std::move(entries);
    // The loops below run on this count and index the list unchecked, so both must change
    // together.
    ClipbrdCount = static_cast<int32_t>(ClipbrdList.size());
}

void ClearClipbrdList() {
    ClipbrdList.clear();
    ClipbrdCount = 0;
}

int GetClipboardFormatCount() {
    return ReadClipboard({}).FormatCount;
}

// An id is the name's index plus kFirstFormatId: the first name gets 0xC000, the second 0xC001,
// and asking for the first again gives 0xC000. Names must therefore never be removed or reordered.
uint32_t RegisterClipFormat(const std::string& name) {
    std::vector<std::string>& names = RegisteredNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return kFirstFormatId + static_cast<uint32_t>(i);
    names.push_back(name);
    return kFirstFormatId + static_cast<uint32_t>(names.size() - 1);
}

std::string ClipFormatMime(uint32_t format) {
    const std::vector<std::string>& names = RegisteredNames();
    if (format < kFirstFormatId || format - kFirstFormatId >= names.size()) return {};
    return WindowsClipboardMime(names[format - kFirstFormatId]);
}

std::string PendingClipFile(const std::string& workFile) {
    return workFile + ".new";
}

void SaveClipboardFormatToFile(const std::optional<std::string>& data, const std::string& path) {
    if (!data) {
        if (PathExists(path)) RemoveFile(path);
        return;
    }
    // An older file left at `path` after a failed write would pass for the new data, and a commit
    // would then move it into place.
    if (!WriteFileAtomically(path, *data) && PathExists(path)) RemoveFile(path);
}

void SaveClipboardFormatsToFiles() {
    std::vector<std::string> mimeTypes;
    mimeTypes.reserve(static_cast<size_t>(std::max(ClipbrdCount, 0)));
    for (int32_t i = 0; i < ClipbrdCount; ++i)
        mimeTypes.push_back(ClipFormatMime(ClipbrdList[static_cast<size_t>(i)].Format));
    // One snapshot serves all formats, so they belong to the same clipboard content. Its data is
    // matched by position, which is why an unknown format still keeps its slot with an empty MIME
    // type.
    const TClipboardSnapshot snapshot = ReadClipboard(mimeTypes);
    for (int32_t i = 0; i < ClipbrdCount; ++i) {
        const auto at = static_cast<size_t>(i);
        SaveClipboardFormatToFile(snapshot.Data[at], PendingClipFile(ClipbrdList[at].Path));
    }
}

void CommitClipboardFormatFiles() {
    for (int32_t i = 0; i < ClipbrdCount; ++i) {
        const std::string& path = ClipbrdList[static_cast<size_t>(i)].Path;
        const std::string pending = PendingClipFile(path);
        // No pending file means no data or a failed write. The old work file then goes too, so
        // that formats of two transfers are not mixed.
        if (FileExists(pending))
            RenameFile(pending, path);
        else if (PathExists(path))
            RemoveFile(path);
    }
}

void DiscardClipboardFormatFiles() {
    for (int32_t i = 0; i < ClipbrdCount; ++i) {
        const std::string pending = PendingClipFile(ClipbrdList[static_cast<size_t>(i)].Path);
        if (PathExists(pending)) RemoveFile(pending);
    }
}

std::optional<TClipboardEntry> LoadFileToClipboardFormat(uint32_t format, const std::string& path) {
    const std::string mime = ClipFormatMime(format);
    std::string bytes;
    if (mime.empty() || !ReadFileBytes(path, bytes, kMaxFormatBytes)) return std::nullopt;
    bytes.push_back('\0');
    return TClipboardEntry{mime, std::move(bytes)};
}

bool LoadClipboardFormatsFromFiles() {
    std::vector<TClipboardEntry> entries;
    for (int32_t i = 0; i < ClipbrdCount; ++i) {
        const TClipbrdList& item = ClipbrdList[static_cast<size_t>(i)];
        std::optional<TClipboardEntry> entry = LoadFileToClipboardFormat(item.Format, item.Path);
        if (!entry) return false;
        entries.push_back(std::move(*entry));
    }
    std::optional<QString> text;
    if (!entries.empty()) {
        const std::string& last = entries.back().Bytes;
        // The loader's appended zero guarantees that the search finds one. File bytes "AB", zero,
        // "C" give the text "AB".
        text = Cp932ToQString(std::string_view(last).substr(0, last.find('\0')));
    }
    return WriteClipboard(entries, text);
}

bool WriteDefaultDataObjectFile(const std::string& path) {
    // The length is passed explicitly because the literal contains zero bytes, at which a plain C
    // string would end.
    std::string bytes("\x88\x09\x00\x00\x00\x00\x00\x00\xE0\x0F\x73\x00", 12);
    bytes.append(20, '\0');
    return WriteFileAtomically(path, bytes);
}

bool WriteDefaultOlePrivateDataFile(const std::string& path) {
    std::string bytes("\x47\xDA\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00", 20);
    bytes.append(44, '\0');
    return WriteFileAtomically(path, bytes);
}

} // namespace karvo
