/*
 * Derives display state and scale per layer from stored records and writes them into a
 * TgraAttribute. Both Apply functions reset the table first, then fill each entry, so nothing from
 * an earlier drawing remains.
 */
#include "jww/JwwLayers.h"

#include "foundation/UnitGraAtt.h"

#include <cmath>

namespace karvo {

int32_t JwwDisplayState(int32_t groupState, int32_t layerState) {
    // Hidden is tested before grey: group 1 with layer 0 gives 3, not 2.
    if (groupState == 0 || layerState == 0) return 3;
    if (groupState == 1 || layerState == 1) return 2;
    return 1;
}

double JwwLayerScale(double groupScale) {
    // The negated comparison also catches NaN, which a plain <= 0 would let through.
    if (!(groupScale > 0) || !std::isfinite(groupScale)) return 1.0;
    const double scale = 1.0 / groupScale;
    // A tiny scale such as 1e-310 passes the first test, but its reciprocal overflows to infinity.
    return std::isfinite(scale) ? scale : 1.0;
}

void ApplyJwwLayerAttributes(const std::vector<TEntJwwLayerGroup>& groups,
                             const std::vector<TEntJwwLayer>& layers, TgraAttribute& attributes) {
    static const TEntJwwLayerGroup kNoGroup{};
    static const TEntJwwLayer kNoLayer{};
    attributes.ResetLayers();
    for (int32_t i = 0; i < TgraAttribute::LayerTableSize; ++i) {
        // Sixteen layers share a group: index 37 is layer 5 of group 2.
        const auto g = static_cast<size_t>(i / 16);
        const TEntJwwLayerGroup& group = g < groups.size() ? groups[g] : kNoGroup;
        const TEntJwwLayer& layer =
            static_cast<size_t>(i) < layers.size() ? layers[static_cast<size_t>(i)] : kNoLayer;
        attributes.SetLayer(i, JwwDisplayState(group.State, layer.State), JwwLayerScale(group.Scale),
                            group.Name, layer.Name);
    }
}

void ApplyGroupScaleLayerAttributes(const std::vector<TEntJwwLayerGroup>& groups, TgraAttribute& attributes) {
    attributes.ResetLayers();
    for (int32_t i = 0; i < TgraAttribute::LayerTableSize; ++i) {
        const auto g = static_cast<size_t>(i / 16);
        attributes.SetLayerStateScale(i, 1, g < groups.size() ? JwwLayerScale(groups[g].Scale) : 1.0);
    }
}

} // namespace karvo
