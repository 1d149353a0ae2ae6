/*
 * Brings colour and line type values into their accepted ranges in place: a value outside them is
 * replaced by the program-wide setting, or by 1 when the setting is itself out of range.
 */
#include "legacy/jwctype.h"

namespace karvo {

namespace {

bool IsJwcColor(int32_t color) {
    return color >= 1 && color <= 6;
}

bool IsJwcLineType(int32_t lineType) {
    return (lineType >= 1 && lineType <= 9) || (lineType >= 11 && lineType <= 18);
}

uint8_t ReplacementColor() {
    return IsJwcColor(JwcDefaultColor) ? static_cast<uint8_t>(JwcDefaultColor) : 1;
}

} // namespace

void FixJwcColor(uint8_t& color) {
    if (!IsJwcColor(color)) color = ReplacementColor();
}

// The test sees the whole word before it is narrowed, so 257 is replaced and not mistaken for 1.
void FixJwcColorWord(uint16_t& color) {
    if (!IsJwcColor(color)) color = ReplacementColor();
}

void FixJwcAttributes(uint8_t& color, uint8_t& lineType) {
    FixJwcColor(color);
    if (!IsJwcLineType(lineType))
        lineType = IsJwcLineType(JwcDefaultLineType) ? static_cast<uint8_t>(JwcDefaultLineType) : 1;
}

} // namespace karvo
