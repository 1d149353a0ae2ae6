#pragma once
// Layer states and scales of a JWW-family drawing turned into the display attributes of its 256
// layers (index = group x 16 + layer).

#include "foundation/jwwtype_records.h"

#include <cstdint>
#include <vector>

namespace karvo {

class TgraAttribute;

// 1 shown, 2 grey, 3 hidden, from the stored group and layer states: group 0 hides every layer;
// layer 0 is hidden in any group; group 1 greys the rest; otherwise layer 1 is grey, any other shown.
int32_t JwwDisplayState(int32_t groupState, int32_t layerState);

// The layer scale of a group of scale s: 1 / s; 1.0 when s is not above 0 or not finite, or when
// 1 / s is not a finite number (a damaged file must not give infinite or negative scales).
double JwwLayerScale(double groupScale);

// Resets the layers of `attributes`, then sets each of the 256 from the group and layer records.
// Missing records (a document without a header) count as state 0, scale 0 and an empty name.
void ApplyJwwLayerAttributes(const std::vector<TEntJwwLayerGroup>& groups,
                             const std::vector<TEntJwwLayer>& layers, TgraAttribute& attributes);

// The layers of a drawing that stores only its group scales (a symbol, a clipboard drawing): after
// the reset every layer is shown, with the default names and the layer scale of its group; a group
// the drawing does not hold has the scale 1.
void ApplyGroupScaleLayerAttributes(const std::vector<TEntJwwLayerGroup>& groups, TgraAttribute& attributes);

} // namespace karvo
