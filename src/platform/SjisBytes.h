#pragma once
// The program's split of Shift-JIS (CP932) byte strings into characters: a byte 0x80-0x9F or
// 0xE0-0xFD begins a two-byte character, every other byte is a character of its own. Every rule
// that walks a text by characters uses this split, so all of them agree where a damaged text's
// characters begin.

#include <string>
#include <string_view>

namespace karvo {

constexpr bool IsSjisLeadByte(unsigned char c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFD);
}

// One-byte letters a-z upper-cased; a trail byte in that range belongs to its two-byte character.
inline std::string UpperCaseSjis(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (IsSjisLeadByte(c))
            ++i;
        else if (c >= 'a' && c <= 'z')
            out[i] = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

} // namespace karvo
