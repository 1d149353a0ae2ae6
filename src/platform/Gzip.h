#pragma once
// Unpacking gzip data (RFC 1952) with zlib. Every member of a multi-member stream is unpacked, in
// order, into one output; the data ends only at the end of a member, so a cut-off archive is an
// error and not a shorter file. Any output limit is checked while unpacking, so a small archive
// cannot fill the disk or the memory.

#include <cstdint>
#include <string>
#include <string_view>

namespace karvo {

enum class GunzipResult {
    Ok,
    Damaged,     // not gzip data, bad deflate data, wrong check value or length, bytes after the last member
    Truncated,   // the data ends inside a member
    TooLarge,    // more output than the limit allows
    ReadFailed,  // the archive cannot be opened or read
    WriteFailed, // the output cannot be created or written
};

// What the first member's header says about the packed file.
struct TGzipHeader {
    std::string Name;     // the stored file name, as stored (no conversion), empty when none
    uint32_t ModTime = 0; // seconds since 1970-01-01 00:00 UTC; 0 = none stored
};

// Unpacks `input` into `output` (emptied on failure).
GunzipResult GunzipBuffer(std::string_view input, uint64_t maxOutput, std::string& output,
                          TGzipHeader& header);

// Unpacks the file `source` into the file `target`. The data is written to a new temporary file
// beside the target (never through a symbolic link) and renamed to `target` only when the whole
// archive has been unpacked and checked, replacing what was there; on failure nothing is left behind.
GunzipResult GunzipFile(const std::string& source, const std::string& target, uint64_t maxOutput,
                        TGzipHeader& header);

} // namespace karvo
