#pragma once
// Which files of a folder the thumbnail views list. A name mask has "*" (any run of characters) and
// "?" (one character) as wildcards and matches ASCII letters without case, as the system's file
// search did; it is matched against the plain files of the folder itself, so a "/" in a mask
// matches nothing. The search itself has no order, so the lists are sorted by name (ASCII letters
// without case, the bytes deciding ties) and a folder always lists the same way.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

// True when the Shift-JIS `name` matches `mask` as a whole.
bool MatchesNameMask(std::string_view mask, std::string_view name);

// Name order: ASCII letters without case, then the bytes.
bool NameLess(const std::string& a, const std::string& b);

// The plain files of `folder` (the process's current folder when empty) that match `mask`, sorted.
std::vector<std::string> ListMatchingFiles(const std::string& folder, std::string_view mask);

// Only the names whose upper-cased extension is one of `extensions` (".JWW" ...), in their order.
std::vector<std::string> KeepExtensions(const std::vector<std::string>& names,
                                        const std::vector<std::string_view>& extensions);

// The six drawing kinds, upper-cased: ".JWC", ".JWK", ".JWW", ".JWS", ".1", ".QDX".
const std::vector<std::string_view>& AllDrawingExtensions();

// The browser's list of kind 1..7: "*.jwc", "*.jwk", "*.jww", "*.jws", "*.1", "*.qdx", or "ALL",
// the six drawing kinds.
std::vector<std::string> ListBrowserFiles(int32_t kind, const std::string& folder);

// The thumbnail print's list of kind 1..9: `mask` (or "*" when empty) followed by the kind's
// extension (".jwc" ... ".qdx"; ".*" for 7 to 9), then for kind 7 the drawings (".JWC", ".JWW",
// ".QDX"), for 8 the symbols (".JWK", ".JWS"), for 9 the six drawing kinds.
std::vector<std::string> ListIndexPrintFiles(int32_t kind, const std::string& folder,
                                             const std::string& mask);

// A folder as the views start in it: `folder` with one "/" at its end when that folder exists,
// else the empty text.
std::string StartFolderOf(const std::string& folder);

} // namespace karvo
