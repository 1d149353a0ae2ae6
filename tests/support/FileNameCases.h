#pragma once
// File and folder names that Shift-JIS cannot hold, as the system's bytes, for the tests that take
// names from the system through every path of the program.

#include <string>
#include <vector>

namespace karvo::test {

struct FileNameCase {
    std::string label;
    std::string name; // the system's bytes
};

inline std::vector<FileNameCase> FileNameCases() {
    return {
        {"latin", "caf\xC3\xA9"},                                // café
        {"kanji_and_latin", "\xE5\x90\x8D\xE5\x89\x8D\xC3\xA9"}, // 名前é
        {"hangul", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},      // 한국어
        {"emoji", "\xF0\x9F\x98\x80"},                           // U+1F600
        {"latin1_byte", "\xE9"},                                 // not UTF-8
        {"shift_jis_bytes", "\x83\x41"},                         // ア in Shift-JIS, not UTF-8
        {"yen_and_wave_dash", "\xC2\xA5\xE3\x80\x9C"},           // ¥〜: Shift-JIS would give \ and ～
        {"kept_byte_range", "\xEE\x80\x80\xEE\x81\xBF"},         // U+E000 U+E07F
        {"blank_and_quote", "a b'\"c"},
    };
}

} // namespace karvo::test
