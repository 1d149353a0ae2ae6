#pragma once
// Reading one value from a settings file.

#include <string>

namespace karvo {

// value = at most bufferSize - 1 bytes of the value text (cut on a character boundary); true when at
// least one byte was read, so an empty value counts as not found.
bool ReadIniString(const std::string& section, const std::string& key, std::string& value,
                   const std::string& path, int bufferSize);

} // namespace karvo
