#pragma once
// The elements of one element list grouped by layer index (group x 16 + layer, 0 to 255), kind by
// kind, for the passes that draw layer by layer: one counting sort instead of a walk over the whole
// list for every layer. The sort is stable, so within a layer the elements keep their stored order;
// an element whose layer index lies outside 0 to 255 belongs to no layer.

#include "foundation/jwwtype_records.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace karvo {

enum class TJwwListKind : uint8_t { Texts, Solids, Lines, Arcs, Points, Dimensions };

class TJwwLayerGrouping {
public:
    static constexpr int32_t kLayerIndexes = 256;

    explicit TJwwLayerGrouping(const TEntJwwElementLists& lists);
    // Ascending indexes into the kind's array (within its count) of the elements on `layerIndex`.
    std::span<const uint32_t> On(TJwwListKind kind, int32_t layerIndex) const;

private:
    struct Kind {
        std::vector<uint32_t> Indexes;
        std::array<uint32_t, kLayerIndexes + 1> Start{};
    };
    template <typename T, typename A> static Kind Group(const std::vector<T, A>& items, int32_t count);

    std::array<Kind, 6> kinds_;
};

} // namespace karvo
