/*
 * Builds the name in one pass: each byte either yields a piece or marks a gap, and a gap becomes
 * "_" only when a piece stands on both sides, so none leads or trails.
 */
#include "support/CaseName.h"

#include <cctype>
#include <cstdio>

namespace karvo::test {

std::string CaseName(std::string_view text) {
    std::string name;
    bool gap = false;
    const auto isDigit = [&](size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::string part;
        if (std::isalnum(c)) {
            part = static_cast<char>(c);
        } else if (c == '-' &&
                   (isDigit(i + 1) || (i + 2 < text.size() && text[i + 1] == '.' && isDigit(i + 2)))) {
            // "-1.5" gives "minus1p5" and "-.5" gives "minusp5", but "3-4" also gives "3minus4".
            part = "minus";
        } else if (c == '.' && isDigit(i + 1) && (i == 0 || isDigit(i - 1) || text[i - 1] == '-')) {
            part = "p";
        } else if (c >= 0x80) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", c);
            part = hex;
        }
        if (part.empty()) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        gap = false;
        name += part;
    }
    // gtest refuses an empty name.
    return name.empty() ? "empty" : name;
}

} // namespace karvo::test
