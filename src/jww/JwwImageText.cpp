/*
 * Recognises image texts, splits them into path and numbers, and turns a stored path into a usable
 * one. Both readers reset the result first and share one splitter, then differ in how they treat
 * the last field and a missing height.
 */
#include "jww/JwwImageText.h"

#include "foundation/Func_.h"
#include "foundation/jwwtype.h"

#include <algorithm>
#include <cctype>

namespace karvo {

namespace {

constexpr std::string_view kImagePrefix = "^@BM";
constexpr std::string_view kTempToken = "%temp%";

// The path, and the text after the first "," in `rest`; false when there is no image text.
bool SplitImageText(std::string_view text, std::string& path, std::string_view& rest) {
    // On a text shorter than the prefix, substr returns what there is, so the comparison fails
    // without reading past the end.
    if (text.substr(0, kImagePrefix.size()) != kImagePrefix) return false;
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    path.assign(text.substr(kImagePrefix.size(), comma - kImagePrefix.size()));
    rest = text.substr(comma + 1);
    return true;
}

} // namespace

bool IsJwwImageText(std::string_view text) {
    return text.substr(0, kImagePrefix.size()) == kImagePrefix && text.find(',') != std::string_view::npos;
}

bool ReadJwwImageText(std::string_view text, TJwwImageNumbers& image) {
    image = TJwwImageNumbers{};
    std::string_view rest;
    if (!SplitImageText(text, image.Path, rest)) return false;
    // Counts every field, even beyond six: "1,2,3,4,5,6,7" gives 7. An empty rest still counts as
    // 1.
    image.Given = 1 + static_cast<int32_t>(std::count(rest.begin(), rest.end(), ','));
    for (size_t i = 0; i < image.Values.size(); ++i) {
        const size_t comma = rest.find(',');
        const bool last = i + 1 == image.Values.size() || comma == std::string_view::npos;
        image.Values[i] = StrToFloatZero(last ? rest : rest.substr(0, comma));
        if (last) break;
        rest.remove_prefix(comma + 1);
    }
    // With "^@BMa.bmp,100" Given is 1, so the height becomes 100 as well.
    if (image.Given < 2) image.Values[1] = image.Values[0];
    return true;
}

bool ReadJwwImageFields(std::string_view text, TJwwImageNumbers& image) {
    image = TJwwImageNumbers{};
    std::string_view rest;
    if (!SplitImageText(text, image.Path, rest)) return false;
    for (size_t i = 0; i < image.Values.size(); ++i) {
        const size_t comma = rest.find(',');
        // Without a further comma substr takes the remainder; with seven fields the sixth stays
        // "6" and Given stops at 6.
        image.Values[i] = StrToFloatZero(rest.substr(0, comma));
        image.Given = static_cast<int32_t>(i + 1);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return true;
}

std::string ResolveJwwImagePath(const std::string& path) {
    if (path.size() < kTempToken.size()) return path;
    // Only the path is lowered for the comparison, so kTempToken must stay in lower case.
    for (size_t i = 0; i < kTempToken.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[i])) != kTempToken[i]) return path;
    return TempFolder + path.substr(kTempToken.size());
}

} // namespace karvo
