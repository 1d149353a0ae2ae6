#pragma once
// The file-system boundary. Paths inside the program are Shift-JIS strings with native "/"
// separators; they become the system's bytes (UTF-8 names) only here, when the system is called.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace karvo {

// The system's names are any bytes; a path holds them losslessly. A character that Shift-JIS
// lacks, or that would not come back as itself, and every byte that is not UTF-8 is kept byte by
// byte: each byte 0x80-0xFF becomes one character of the first 128 of the user-defined row F0
// (F040-F07E, F080-F0C0). A name that uses those characters itself is kept byte by byte as well,
// so ToFsPath(FromFsPath(bytes)) == bytes for every name.
std::string FromFsPath(std::string_view fsPath); // the system's bytes -> a Shift-JIS path
std::string ToFsPath(std::string_view path);     // a Shift-JIS path -> the system's bytes

// A Shift-JIS text as the user sees it, with the names it holds shown by their real names: the
// kept bytes decode as UTF-8 (U+FFFD where they are not UTF-8), never as the characters that
// hold them.
QString ToShownText(std::string_view text);
// The other way: a text as the user typed it, as Shift-JIS with every character Shift-JIS lacks kept
// by its UTF-8 bytes, so FromShownText(ToShownText(t)) gives the typed text back.
std::string FromShownText(const QString& text);

bool FileExists(const std::string& path); // a regular file (symbolic links followed)
// A regular file this process may open for reading: its permissions allow it, whoever runs.
bool FileReadable(const std::string& path);
bool DirectoryExists(const std::string& path);
// Anything at all under that name, a dangling symbolic link included.
bool PathExists(const std::string& path);
bool RemoveFile(const std::string& path);
// Replaces an existing `to` (POSIX rename).
bool RenameFile(const std::string& from, const std::string& to);
// Moves `from` to `to` only when nothing is named `to`; never replaces anything.
bool MoveFileNoReplace(const std::string& from, const std::string& to);
// Creates one folder (not its parents); true when it exists afterwards.
bool CreateFolder(const std::string& path, unsigned mode = 0777);
// Creates the folder and the missing folders above it, each with `mode`; true when it exists afterwards.
bool CreateFolderPath(const std::string& path, unsigned mode = 0777);
// Removes an empty folder.
bool RemoveFolder(const std::string& path);
// Removes a folder and everything below it. Symbolic links are removed, never followed, so nothing
// outside the folder is touched. True when the folder is gone.
bool RemoveFolderTree(const std::string& path);
// Reads a whole regular file of at most maxBytes bytes; false when missing, not regular or too big.
bool ReadFileBytes(const std::string& path, std::string& bytes, uint64_t maxBytes);
// Size of a regular file, or -1.
int64_t FileSizeOf(const std::string& path);
// True when both are regular files of the same bytes.
bool FilesHaveSameContent(const std::string& a, const std::string& b);

// The names (Shift-JIS) of the plain files directly inside `folder`: regular files, or symbolic
// links to them, whose names do not begin with "." (hidden). In no particular order; empty when the
// folder cannot be read.
std::vector<std::string> ListPlainFiles(const std::string& folder);

// True when `path` is `folder` itself or lies below it, compared folder by folder after "." and ".."
// are resolved and, as far as the paths exist, symbolic links are followed ("/a/bc" is not below "/a/b").
bool IsInsideFolder(const std::string& path, const std::string& folder);

// True when both paths name one file: the same file where both exist (hard links and, on a file
// system that folds case, names in other letter case included), else the same absolute path after
// "." and ".." are resolved and, as far as the paths exist, symbolic links are followed.
bool IsSameFile(const std::string& a, const std::string& b);

// True for a Shift-JIS name that can only name a file directly inside a folder: not empty, not "."
// or "..", and no "/", "\" (outside a two-byte character), ":" (a drive) or control byte. Names
// taken from files must pass this before they are joined to a folder.
bool IsPlainFileName(std::string_view name);

} // namespace karvo
