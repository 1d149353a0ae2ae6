#pragma once
// Shift-JIS text rules of the JWW writers and readers that no other unit needs.

#include "platform/SjisBytes.h"

#include <string>
#include <string_view>

namespace karvo {

// What follows the last "\", "/" or ":" (a "\" inside a two-byte character does not count).
std::string FileNamePartSjis(std::string_view path);
// The plain file name a name read from a file stands for (its file-name part), or empty when that
// is no plain file name (empty, "." or "..", or with control characters).
std::string ReducedFileName(std::string_view name);

} // namespace karvo
