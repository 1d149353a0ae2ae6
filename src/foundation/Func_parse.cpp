// Lenient parsing of numbers and switches typed by the user or read from settings files. Parsing
// never fails: text that is not a number gives 0 (or false), and the caller checks the range.
#include "foundation/Func_.h"

#include "platform/Cp932.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace karvo {

namespace {

using namespace literals;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view SkipLeadingBlanks(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

} // namespace

bool StrToBoolLoose(std::string_view s) {
    static const std::array<std::string, 10> kTrue = {"T",       "TR",     "TRU", "TRUE",    "1",
                                                      "１"_sjis, "○"_sjis, "ON",  "真"_sjis, "正"_sjis};
    const std::string word = UpperCaseSjis(StripBlanks(s));
    for (const std::string& t : kTrue)
        if (word == t) return true;
    return false;
}

std::string BoolToDigit(bool flag) {
    return flag ? "1" : "0";
}

int32_t StrToIntZero(std::string_view s) {
    s = SkipLeadingBlanks(s);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    size_t prefix = 0;
    if (s.starts_with("0x") || s.starts_with("0X"))
        prefix = 2;
    else if (s.starts_with('$') || s.starts_with('x') || s.starts_with('X'))
        prefix = 1;

    if (prefix > 0) {
        // Hexadecimal: the 32 bits as written, so a set top bit gives a negative value; a sign
        // before the prefix does not count.
        s.remove_prefix(prefix);
        if (s.empty()) return 0;
        uint64_t value = 0;
        for (char c : s) {
            const int digit = HexValue(c);
            if (digit < 0) return 0;
            value = value * 16 + static_cast<uint64_t>(digit);
            if (value > 0xFFFFFFFFu) return 0;
        }
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    }

    if (s.empty()) return 0;
    int64_t value = 0;
    for (char c : s) {
        if (!IsDigit(c)) return 0;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return 0;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return 0;
    return static_cast<int32_t>(value);
}

double StrToFloatZero(std::string_view s) {
    s = SkipLeadingBlanks(s);
    // The grammar is checked here; from_chars then converts with "." as the decimal point whatever
    // the locale.
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const size_t numberStart = i;
    size_t mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return 0;
    }
    if (i != s.size()) return 0;

    double value = 0;
    const auto result = std::from_chars(s.data() + numberStart, s.data() + s.size(), value);
    // A number beyond the range of a double (or too small for one) counts as invalid.
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) return 0;
    return negative ? -value : value;
}

float StrToSingleZero(std::string_view s) {
    const double value = StrToFloatZero(s);
    // Converting a double beyond the float range is undefined; such a value counts as invalid.
    if (std::fabs(value) > FLT_MAX) return 0;
    return static_cast<float>(value);
}

} // namespace karvo
