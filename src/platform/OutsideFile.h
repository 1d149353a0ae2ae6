#pragma once
// Reading files that come from outside the program (images named by drawings, images unpacked from
// them). Such a name may lead anywhere: to a FIFO that would block the open, to a device, to a huge
// file. Only a regular file below the size limit is opened, checked with stat before the open (so no
// device is ever opened) and again on the open descriptor (so nothing swapped in between is read).

#include <cstdint>
#include <optional>
#include <string>

namespace karvo {

// What identifies one state of a file: a rewrite, even within the same second, changes it.
struct TFileStamp {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedNs = 0; // nanoseconds since 1970
    bool operator==(const TFileStamp&) const = default;
};

// The stamp of a regular file smaller than maxBytes (symbolic links followed), else nothing.
std::optional<TFileStamp> StatOutsideFile(const std::string& path, uint64_t maxBytes);

// Reads the whole regular file smaller than maxBytes. False when it is missing, not a regular file,
// too big (also when it grows past the limit while read), or cannot be read. `stamp` receives the
// state of the file that was read.
bool ReadOutsideFile(const std::string& path, uint64_t maxBytes, std::string& bytes, TFileStamp& stamp);

} // namespace karvo
