#pragma once
// File copy for image files and bound images. Paths are Shift-JIS strings with native separators.

#include <string>

namespace karvo {

// Copies the whole file in 2048-byte blocks; a failure while copying (a short write included)
// removes the target and returns false. A source and target that are the same file (one name, or two names of
// it) are refused and left alone, and so is anything that is not a regular file. The target keeps the mode it
// is created with (0666 less the umask).
bool CopyFileBlocks(const std::string& source, const std::string& target);
// CopyFileBlocks, then the target gets the source's modification time (a failure there is ignored).
bool CopyFileKeepDate(const std::string& source, const std::string& target);

} // namespace karvo
