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

// Copies an image beside a drawing the user saves without losing anything of the user's: a file
// already at `copy` with the same content is left alone (true); one with other content moves to its
// backup name (BackupPathFor: "pic._JPG", "pic~1._JPG" when that is taken) once the copy is complete.
// False, with whatever is at `copy` left as it was, when the copy could not be made, or whatever is
// at `copy` (a folder included) could not be moved away.
bool CopyBesideDrawing(const std::string& source, const std::string& copy);

} // namespace karvo
