/*
 * Stateless helpers that turn tree values into text and back; both number readouts go through
 * GeneralNumberText, so they share one format.
 */
#include "mainwindow/TreeNodeRules.h"

#include "foundation/Func_.h"
#include "jww/JwwCoordText.h"
#include "platform/Cp932.h"

#include <cmath>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr std::string_view kIndexSeparator = "     _";
constexpr size_t kIndexDigits = 10;

} // namespace

int32_t NextLayerState(int32_t state) {
    const int32_t next = state + 1;
    return next > 3 ? 1 : next;
}

std::string GeneralNumberText(double value) {
    std::string text;
    AppendCoordReal(text, value);
    return text;
}

std::string LayerScaleText(double scale) {
    // Adding 0.5 before trunc rounds a positive scale: 0.033336 gives 3334.1, then 3334, then
    // 0.03334.
    return "Scale:" + GeneralNumberText(std::trunc(scale * 100000 + 0.5) / 100000);
}

int32_t BlockIndexOfNodeText(std::string_view text, int32_t absoluteIndex) {
    const size_t at = text.find(kIndexSeparator);
    if (at == std::string_view::npos) return absoluteIndex;
    // With the separator at the very end, substr yields an empty view rather than throwing.
    return StrToIntZero(text.substr(at + kIndexSeparator.size(), kIndexDigits));
}

std::string BlockInsertText(int32_t index, const std::string& name, double x, double y) {
    // The name's bytes are joined unconverted, so it must already be Shift-JIS.
    return "No." + std::to_string(index) + "："_sjis + name + "　X:"_sjis + GeneralNumberText(x) +
           "　Y:"_sjis + GeneralNumberText(y);
}

} // namespace karvo
