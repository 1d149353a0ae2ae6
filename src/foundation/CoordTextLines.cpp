/*
 * Appends number and text fields to the line being built; Field() writes the separator first, so a
 * keyword has to open the line.
 */
#include "foundation/CoordTextLines.h"

#include "foundation/Func_.h"

#include <charconv>

namespace karvo {

void CoordTextLines::Int(int64_t value) {
    std::string& line = Field();
    // The longest int64_t takes 20 characters with its sign, so to_chars has room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

void CoordTextLines::Text(std::string_view text, bool strip) {
    std::string& line = Field();
    if (quote_) line.push_back('"');
    if (strip)
        line.append(StripControlChars(text));
    else
        line.append(text);
    if (quote_) line.push_back('"');
}

} // namespace karvo
