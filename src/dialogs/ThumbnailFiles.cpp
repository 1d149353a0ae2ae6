/*
 * Lists the files of a folder by drawing kind. A kind is turned into a name mask, the folder's
 * plain files are matched against it and sorted, and the kinds that cover several extensions are
 * then narrowed by an extension filter that keeps the order. Matching works on whole Shift-JIS
 * characters of upper-cased copies, so a two-byte character counts as one for the wildcards.
 */
#include "dialogs/ThumbnailFiles.h"

#include "foundation/DrawingPath.h"
#include "platform/Files.h"
#include "platform/SjisBytes.h"

#include <algorithm>

namespace karvo {

namespace {

// The characters of a Shift-JIS text, ASCII letters upper-cased.
std::vector<std::string_view> CharactersOf(const std::string& folded) {
    // The views point into the string passed in, which must outlive them; the caller therefore
    // keeps its upper-cased copies in named variables. A lead byte at the very end of the text
    // counts as a character of its own.
    std::vector<std::string_view> chars;
    const std::string_view text(folded);
    for (size_t i = 0; i < text.size();) {
        const size_t length =
            IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        chars.push_back(text.substr(i, length));
        i += length;
    }
    return chars;
}

std::string_view PrintKindExtension(int32_t kind) {
    static constexpr std::string_view kExtensions[] = {".jwc", ".jwk", ".jww", ".jws", ".1", ".qdx"};
    return kind >= 1 && kind <= 6 ? kExtensions[kind - 1] : ".*";
}

} // namespace

bool MatchesNameMask(std::string_view mask, std::string_view name) {
    if (mask.find('/') != std::string_view::npos) return false;
    const std::string foldedMask = UpperCaseSjis(mask);
    const std::string foldedName = UpperCaseSjis(name);
    const std::vector<std::string_view> m = CharactersOf(foldedMask);
    const std::vector<std::string_view> n = CharactersOf(foldedName);
    // Greedy matching with one step back to the last "*": linear for masks like "*.jww".
    size_t mi = 0, ni = 0, star = m.size(), resume = 0;
    while (ni < n.size()) {
        if (mi < m.size() && m[mi] == "*") {
            // The star first takes no characters at all; its place and the name position are kept
            // for a later retry.
            star = mi++;
            resume = ni;
        } else if (mi < m.size() && (m[mi] == "?" || m[mi] == n[ni])) {
            ++mi;
            ++ni;
        } else if (star != m.size()) {
            // On a mismatch the last star takes one more character and matching restarts behind
            // it. With "*.1" and "A.B.1" the first dot fails at "B", and the star grows until it
            // covers "A.B".
            mi = star + 1;
            ni = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest, so "ABC*" accepts "ABC"; anything else left in the
    // mask means no match.
    while (mi < m.size() && m[mi] == "*")
        ++mi;
    return mi == m.size();
}

// The byte comparison settles names that differ only in case, such as "A.jww" before "a.jww", so
// only identical names compare as equal.
bool NameLess(const std::string& a, const std::string& b) {
    const std::string fa = UpperCaseSjis(a);
    const std::string fb = UpperCaseSjis(b);
    return fa != fb ? fa < fb : a < b;
}

std::vector<std::string> ListMatchingFiles(const std::string& folder, std::string_view mask) {
    std::vector<std::string> names;
    for (std::string& name : ListPlainFiles(folder))
        if (MatchesNameMask(mask, name)) names.push_back(std::move(name));
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}

// The entries of the extension list must be upper case already, since only the name's extension is
// folded before the comparison.
std::vector<std::string> KeepExtensions(const std::vector<std::string>& names,
                                        const std::vector<std::string_view>& extensions) {
    std::vector<std::string> kept;
    for (const std::string& name : names) {
        const std::string extension = UpperCaseExtension(name);
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            kept.push_back(name);
    }
    return kept;
}

const std::vector<std::string_view>& AllDrawingExtensions() {
    static const std::vector<std::string_view> kAll{".JWC", ".JWK", ".JWW", ".JWS", ".1", ".QDX"};
    return kAll;
}

std::vector<std::string> ListBrowserFiles(int32_t kind, const std::string& folder) {
    if (kind >= 1 && kind <= 6) return ListMatchingFiles(folder, "*" + std::string(PrintKindExtension(kind)));
    // The mask "*.*" needs a dot in the name, so files without one drop out before the filter.
    return KeepExtensions(ListMatchingFiles(folder, "*.*"), AllDrawingExtensions());
}

std::vector<std::string> ListIndexPrintFiles(int32_t kind, const std::string& folder,
                                             const std::string& mask) {
    // Mask "PLAN*" with kind 3 gives "PLAN*.jww"; an empty mask with kind 7 gives "*.*", which the
    // switch then narrows.
    const std::string pattern =
        (mask.empty() ? std::string("*") : mask) + std::string(PrintKindExtension(kind));
    std::vector<std::string> names = ListMatchingFiles(folder, pattern);
    switch (kind) {
    case 7:
        return KeepExtensions(names, {".JWC", ".JWW", ".QDX"});
    case 8:
        return KeepExtensions(names, {".JWK", ".JWS"});
    case 9:
        return KeepExtensions(names, AllDrawingExtensions());
    default:
        return names;
    }
}

std::string StartFolderOf(const std::string& folder) {
    std::string trimmed = folder;
    // Stopping at one character keeps the root folder "/" intact, while "/a//" is cut to "/a" and
    // returned as "/a/".
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    if (trimmed.empty() || !DirectoryExists(trimmed)) return {};
    return trimmed == "/" ? trimmed : trimmed + "/";
}

} // namespace karvo
