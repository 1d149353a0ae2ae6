#pragma once
// The texts and states behind the layer tree and the block tree beside the drawing: how a layer's
// display state steps on, the scale readout of a layer group, the table index that a block-tree
// node carries in its text, and the line that describes a clicked insert.

#include <cstdint>
#include <string>
#include <string_view>

namespace karvo {

// 1 shown -> 2 grey -> 3 hidden -> 1; anything above 3 after the step starts again at 1.
int32_t NextLayerState(int32_t state);

// A number in the general form: at most 15 significant digits, no trailing zeros, "." as the
// decimal point.
std::string GeneralNumberText(double value);

// "Scale:" and the scale rounded half up to 5 decimals.
std::string LayerScaleText(double scale);

// The index of the block-tree table that a node's text names: what follows the first "     _", at
// most 10 characters, read as an integer (0 when it is none); a text without "     _" names
// `absoluteIndex`, the node's place in the tree.
int32_t BlockIndexOfNodeText(std::string_view text, int32_t absoluteIndex);

// "No." index "：" name "　X:" x "　Y:" y (Shift-JIS), the numbers in the general form.
std::string BlockInsertText(int32_t index, const std::string& name, double x, double y);

} // namespace karvo
