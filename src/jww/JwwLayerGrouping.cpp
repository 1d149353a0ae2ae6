/*
 * Sorts element indexes by layer with a counting sort, once per kind in the constructor; On then
 * returns a slice without searching. The spans point into this object, so it must outlive them,
 * and the indexes hold only while the lists stay unchanged.
 */
#include "jww/JwwLayerGrouping.h"

#include "jww/JwwDrawers.h"

#include <algorithm>

namespace karvo {

template <typename T, typename A>
TJwwLayerGrouping::Kind TJwwLayerGrouping::Group(const std::vector<T, A>& items, int32_t count) {
    // A negative count becomes 0, and one above the array size is cut to it.
    const size_t n = std::min(items.size(), static_cast<size_t>(std::max(count, 0)));
    Kind kind;
    auto layerOf = [&](size_t i) { return JwwLayerIndex(items[i].Base); };
    std::array<uint32_t, kLayerIndexes + 1> fill{};
    for (size_t i = 0; i < n; ++i) {
        const int32_t l = layerOf(i);
        if (l >= 0 && l < kLayerIndexes) ++fill[static_cast<size_t>(l) + 1];
    }
    for (size_t l = 1; l <= kLayerIndexes; ++l)
        fill[l] += fill[l - 1];
    // Saved before the next loop advances fill. Layers 2, 0, 2 give starts 0, 1, 1, 3 and Indexes
    // 1, 0, 2.
    kind.Start = fill;
    kind.Indexes.resize(fill[kLayerIndexes]);
    for (size_t i = 0; i < n; ++i) {
        const int32_t l = layerOf(i);
        if (l >= 0 && l < kLayerIndexes)
            kind.Indexes[fill[static_cast<size_t>(l)]++] = static_cast<uint32_t>(i);
    }
    return kind;
}

// The order must match TJwwListKind, whose value On uses as the index.
TJwwLayerGrouping::TJwwLayerGrouping(const TEntJwwElementLists& lists)
    : kinds_{Group(lists.Texts, lists.TextCount),   Group(lists.Solids, lists.SolidCount),
             Group(lists.Lines, lists.LineCount),   Group(lists.Arcs, lists.ArcCount),
             Group(lists.Points, lists.PointCount), Group(lists.Dimensions, lists.DimensionCount)} {}

std::span<const uint32_t> TJwwLayerGrouping::On(TJwwListKind kind, int32_t layerIndex) const {
    if (layerIndex < 0 || layerIndex >= kLayerIndexes) return {};
    const Kind& k = kinds_[static_cast<size_t>(kind)];
    const size_t l = static_cast<size_t>(layerIndex);
    return std::span<const uint32_t>(k.Indexes).subspan(k.Start[l], k.Start[l + 1] - k.Start[l]);
}

} // namespace karvo
