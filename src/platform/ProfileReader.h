#pragma once
// Reading values from a settings file ("key=value" lines under "[section]" headers) by the rules of
// the Windows private-profile reader. The file is Shift-JIS text, read as bytes; CR LF or LF ends a
// line; lines beginning with ";" are comments. The parsed file is kept by path and checked against
// the file's identity and modification time on every call, so the many keys read at start cost one
// parse, and a file that changes is read again.

#include <cstddef>
#include <string>
#include <string_view>

namespace karvo {

// The value of `key` in the first section named `section` (both compared without regard to ASCII
// case; the first matching key wins), trimmed of blanks and tabs, with one pair of surrounding
// quotes (" or ') removed, cut to at most bufferSize - 1 bytes without splitting a two-byte
// character. Returns false with an empty value when the file, the section or the key is missing; a
// key whose value is empty is found.
bool ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                       std::string& value, size_t bufferSize);

} // namespace karvo
