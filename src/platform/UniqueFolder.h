#pragma once
// A new folder with a name nobody else has.

#include <string>

namespace karvo {

// Creates parent + prefix + six random characters + "/" (mkdtemp, mode 0700); `parent` ends in
// "/". Returns the new folder's path, or empty when it cannot be made.
std::string CreateUniqueFolder(const std::string& parent, const std::string& prefix);

} // namespace karvo
