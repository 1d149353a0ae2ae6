// Number texts of the reports: a fixed number of decimals, with or without thousands separators.
// The separators are "," and "." whatever the locale, as on the Japanese system the reports are
// written for.
#include "foundation/Func_.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace karvo {

namespace {

// More decimals than a report ever asks for; keeps the texts bounded.
constexpr int kMaxDecimals = 18;

// The text of x with `decimals` decimals. The exact decimal value of the double is rounded half away
// from zero, so 0.125 with 2 decimals gives "0.13" and 1/512 with 8 gives "0.00195313". A value
// that rounds to zero, negative zero included, has no sign. NaN and infinities give "NAN", "INF" and
// "-INF"; huge values are written with all their integer digits.
std::string FormatDecimal(double x, int decimals, bool separators) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    decimals = std::clamp(decimals, 0, kMaxDecimals);

    // A double is m * 2^(e - 53) with an integer m, so it has at most 53 - e decimals: printed with
    // that many (or one more than asked for), the digits are exact and nothing is rounded yet.
    const double a = std::fabs(x);
    int e = 0;
    std::frexp(a, &e);
    const int precision = std::max(decimals + 1, std::min(53 - e, 1100));
    std::string text(320 + static_cast<size_t>(precision), '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), a, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return "NAN"; // the buffer above always has room; never reached
    text.resize(static_cast<size_t>(result.ptr - text.data()));

    const size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<size_t>(decimals));
    const bool roundUp = text[point + 1 + static_cast<size_t>(decimals)] >= '5';
    if (roundUp) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }

    const size_t integerLength = digits.size() - static_cast<size_t>(decimals);
    std::string integer = digits.substr(0, integerLength);
    if (separators)
        for (size_t pos = integer.size(); pos > 3; pos -= 3)
            integer.insert(pos - 3, 1, ',');

    std::string out;
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (x < 0 && !zero) out += '-';
    out += integer;
    if (decimals > 0) {
        out += '.';
        out.append(digits, integerLength, std::string::npos);
    }
    return out;
}

} // namespace

std::string FormatNumber17(double x) {
    std::string text = FormatDecimal(x, 8, true);
    if (text.size() < 17) text.insert(0, 17 - text.size(), ' ');
    return text;
}

std::string FormatSeparated(int n, double x) {
    return FormatDecimal(x, n, true);
}

std::string FormatFixed(int n, double x) {
    return FormatDecimal(x, n, false);
}

void AppendGeneral15(std::string& out, double value, int lowestFixedExponent) {
    if (value == 0) {
        out.push_back('0');
        return;
    }
    if (std::isnan(value)) {
        out.append("NAN");
        return;
    }
    if (std::isinf(value)) {
        out.append(value > 0 ? "INF" : "-INF");
        return;
    }
    char text[40];
    // Whole numbers below 1e15 are their integer digits.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        const auto end = std::to_chars(text, text + sizeof text, static_cast<int64_t>(value)).ptr;
        out.append(text, end);
        return;
    }
    // The shortest digits that read back as the value: when there are at most 15 of them they are
    // also the value rounded to 15 significant digits (a double of full precision lies far closer
    // to them than half a step of the 15th digit). Otherwise, and for the less precise subnormal
    // numbers, the value is rounded to 15 digits.
    const bool subnormal = std::fabs(value) < std::numeric_limits<double>::min();
    auto end = subnormal
                   ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14).ptr
                   : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    std::string_view s(text, static_cast<size_t>(end - text));
    const bool negative = s.front() == '-';
    const size_t mantissa = s.find('e') - (negative ? 1 : 0); // digits, and the point when more than one
    if (mantissa > 16) {
        end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14).ptr;
        s = std::string_view(text, static_cast<size_t>(end - text));
    }
    const size_t e = s.find('e');
    // The significant digits without the point and without trailing zeros.
    char digits[24];
    size_t n = 0;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (s[i] != '.') digits[n++] = s[i];
    while (n > 1 && digits[n - 1] == '0')
        --n;
    int exponent = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);

    if (negative) out.push_back('-');
    if (exponent < lowestFixedExponent || exponent >= 15) {
        out.push_back(digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(digits + 1, n - 1);
        }
        out.push_back('E');
        char exponentText[8];
        out.append(exponentText,
                   std::to_chars(exponentText, exponentText + sizeof exponentText, exponent).ptr);
    } else if (exponent < 0) {
        out.append("0.");
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(digits, n);
    } else {
        const auto whole = static_cast<size_t>(exponent) + 1;
        if (n <= whole) {
            out.append(digits, n);
            out.append(whole - n, '0');
        } else {
            out.append(digits, whole);
            out.push_back('.');
            out.append(digits + whole, n - whole);
        }
    }
}

std::string FormatGeneral15(double value, int lowestFixedExponent) {
    std::string out;
    AppendGeneral15(out, value, lowestFixedExponent);
    return out;
}

} // namespace karvo
