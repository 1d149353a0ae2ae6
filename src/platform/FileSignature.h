#pragma once
// The signature and layout tests of the document readers: the first bytes of a file.

#include <cstddef>
#include <string>
#include <string_view>

namespace karvo {

// True when `path` names a regular file whose first bytes are `signature`. Only a regular file is
// opened: a device or a pipe named like a drawing could block the read.
bool FileBeginsWith(const std::string& path, std::string_view signature);

// The first bytes of a regular file, at most `maxBytes` (fewer when the file is shorter); empty when
// `path` names no regular file or it cannot be read. For layout tests that look past a signature.
std::string ReadFileHead(const std::string& path, size_t maxBytes);

} // namespace karvo
