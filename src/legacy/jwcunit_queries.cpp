// The layer states, scales and names of a JWC drawing.
#include "legacy/jwcunit.h"

#include "foundation/UnitGraAtt.h"
#include "legacy/LegacyAnalysis.h"

namespace karvo {

namespace {

// Hidden when the group or the layer is not shown; shown in the grey colour unless both are
// editable.
int32_t JwcLayerState(const TEntJwcLayerGroup& group, const TEntJwcLayer& layer) {
    if ((group.ShowFlags & 1) == 0 || (layer.ShowFlags & 1) == 0) return 3;
    return (group.EditFlags & 1) != 0 && (layer.EditFlags & 1) != 0 ? 1 : 2;
}

} // namespace

void TJwcData::ApplyLayerAttributes() const {
    static const TEntJwcLayerGroup kNoGroup{};
    static const TEntJwcLayer kNoLayer{};
    GraAttribute->ResetLayers();
    for (int32_t i = 0; i < 256; ++i) {
        const auto g = static_cast<size_t>(i / 16);
        const TEntJwcLayerGroup& group = g < LayerGroups.size() ? LayerGroups[g] : kNoGroup;
        const TEntJwcLayer& layer =
            static_cast<size_t>(i) < Layers.size() ? Layers[static_cast<size_t>(i)] : kNoLayer;
        GraAttribute->SetLayer(i, JwcLayerState(group, layer), LegacyLayerScale(group.Scale), group.Name,
                               layer.Name);
    }
}

} // namespace karvo
