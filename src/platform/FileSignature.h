#pragma once
// The signature test of the document readers: does a file begin with given bytes?

#include <string>
#include <string_view>

namespace karvo {

// True when `path` names a regular file whose first bytes are `signature`. Only a regular file is
// opened: a device or a pipe named like a drawing could block the read.
bool FileBeginsWith(const std::string& path, std::string_view signature);

} // namespace karvo
