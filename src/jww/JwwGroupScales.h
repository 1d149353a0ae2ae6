#pragma once
// The scales of the 16 layer groups of a JWW-family drawing, as the text tokens and the dimension
// values of block contents read them. A group number outside 0..15 (a damaged element or insert)
// and a drawing without layer-group records have the scale 1.0.

#include "foundation/jwwtype_records.h"

#include <array>
#include <cstdint>
#include <vector>

namespace karvo {

class TJwwGroupScales {
public:
    static constexpr int32_t GroupCount = 16;

    TJwwGroupScales() { scales_.fill(1.0); }
    explicit TJwwGroupScales(const std::vector<TEntJwwLayerGroup>& groups) {
        scales_.fill(1.0);
        for (size_t g = 0; g < groups.size() && g < scales_.size(); ++g)
            scales_[g] = groups[g].Scale;
    }
    explicit TJwwGroupScales(const std::array<double, GroupCount>& scales) : scales_(scales) {}

    double Of(int32_t group) const {
        return group >= 0 && group < GroupCount ? scales_[static_cast<size_t>(group)] : 1.0;
    }

private:
    std::array<double, GroupCount> scales_{};
};

} // namespace karvo
