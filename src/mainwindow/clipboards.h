#pragma once
// The JWW clipboard exchange: the list of (clipboard format, work file) pairs of one transfer and
// the operations that move bytes between the clipboard and those files. Jw_cad puts a drawing on the
// clipboard as "Jw_win" (the bytes of a ".1" clipboard file) with "DataObject" and "Ole Private
// Data"; each format's bytes live in a work file of its own.
//
// Everything on the clipboard comes from outside: the bytes are written to files as they stand
// and interpreted by nobody here.

#include "platform/Clipboard.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace karvo {

struct TClipbrdList {
    uint32_t Format = 0; // RegisterClipFormat's id
    std::string Path;    // the work file of that format
};

// The entries of one transfer, filled just before it and emptied right after it (and at close).
inline std::vector<TClipbrdList> ClipbrdList;
inline int32_t ClipbrdCount = 0;

// Fills the list with its ClipbrdCount entries, or empties it.
void SetClipbrdList(std::vector<TClipbrdList> entries);
void ClearClipbrdList();

// The number of formats the clipboard offers now.
int GetClipboardFormatCount();
// The id of a named format: non-zero, the same for the same name during the run.
uint32_t RegisterClipFormat(const std::string& name);
// The MIME type of a registered id (application/x-qt-windows-mime;value="NAME"); empty for an id
// that was never given.
std::string ClipFormatMime(uint32_t format);

// The file that receives a format's bytes before they replace its work file.
std::string PendingClipFile(const std::string& workFile);

// One look at the clipboard for every entry of the list: each format's bytes go to the pending
// file of its work file; a format without data leaves none. A failed write leaves none either;
// errors are not reported. The work files themselves stay as they are.
void SaveClipboardFormatsToFiles();
// The bytes of one format into `path`: no data removes the file; a failed write leaves none.
void SaveClipboardFormatToFile(const std::optional<std::string>& data, const std::string& path);
// The pending files replace the work files of the list; a format that had no data removes its
// work file.
void CommitClipboardFormatFiles();
// The pending files are removed; the work files stay as they were.
void DiscardClipboardFormatFiles();

// Every entry's file onto the clipboard, each format holding the file's bytes and one zero byte,
// with the plain text of the last entry's bytes up to their first zero byte (CP932). All files are
// read first: when one cannot be read, the clipboard is left as it was and the result is false.
bool LoadClipboardFormatsFromFiles();
// The clipboard entry of one file (its bytes and a zero byte); nothing when it cannot be read.
std::optional<TClipboardEntry> LoadFileToClipboardFormat(uint32_t format, const std::string& path);

// The fixed 32 bytes of "current.0" and 64 bytes of "current.2" that a copy writes when they are
// missing; false (and no file) when the file cannot be written.
bool WriteDefaultDataObjectFile(const std::string& path);
bool WriteDefaultOlePrivateDataFile(const std::string& path);

} // namespace karvo
