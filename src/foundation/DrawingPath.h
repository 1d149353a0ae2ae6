#pragma once
// Paths that drawings store (placed images, bound files, reference lists) are Windows paths: "\" is a
// separator, a relative path is taken from the drawing's folder, and a drive-letter or UNC path names
// a machine that is not this one. Inside the program paths are native (CP932 bytes, "/" separators).

#include <string>
#include <string_view>

namespace karvo {

// The native path of the existing regular file that a stored path names, or "" when there is none:
// - a path beginning with "/" is a native absolute path, used as it stands;
// - a drive-letter ("C:\...", "C:...") or UNC ("\\server\...") path is looked up by its file name in
//   the drawing's folder;
// - any other path is relative to the drawing's folder ("\" read as "/").
// Without a drawing folder only a native absolute path can be found.
std::string ResolveDrawingPath(std::string_view storedPath, std::string_view drawingFolder);

// The folder part of a native path, without the last "/" ("/" for the root, "" when there is none).
std::string FolderOfPath(std::string_view path);

// The extension of a native path with its dot, upper-cased; empty when the file name has none.
std::string UpperCaseExtension(std::string_view path);

// The file-name part of a stored path: what follows the last "/", "\" (outside a two-byte character)
// or ":".
std::string StoredFileName(std::string_view storedPath);

// The file-name part of a stored path without its extension ("plan" for "C:\\cad\\plan.jwc").
std::string FileNameWithoutExtension(std::string_view storedPath);

} // namespace karvo
