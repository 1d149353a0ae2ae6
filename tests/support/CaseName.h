#pragma once
// Readable names for parameterised tests ("Table/PenIndexRule.Maps/pen_101" rather than ".../7").
// gtest takes letters, digits and "_" only: a case's text keeps its letters and digits, "-" and "."
// inside numbers become "minus" and "p", a byte outside ASCII shows as "xHH", and every other run
// becomes one "_".

#include <gtest/gtest.h>

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace karvo::test {

std::string CaseName(std::string_view text);

inline std::string Word(std::string_view s) {
    return std::string(s);
}
inline std::string Word(const char* s) {
    return s;
}
inline std::string Word(const std::string& s) {
    return s;
}
inline std::string Word(bool b) {
    return b ? "yes" : "no";
}
template <std::integral T> std::string Word(T value) {
    return std::to_string(value);
}
inline std::string Word(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The parts of a case's label, joined by blanks.
template <typename... Parts> std::string Words(const Parts&... parts) {
    std::string text;
    ((text += (text.empty() ? "" : " ") + Word(parts)), ...);
    return text;
}

// A name generator for INSTANTIATE_TEST_SUITE_P from the label `label` gives each case.
template <typename Label> auto NamedBy(Label label) {
    return [label](const auto& info) { return CaseName(label(info.param)); };
}

// The same, led by the case's number, for tables whose labels may repeat or be all punctuation.
template <typename Label> auto NumberedBy(Label label) {
    return
        [label](const auto& info) { return std::to_string(info.index) + "_" + CaseName(label(info.param)); };
}

} // namespace karvo::test
