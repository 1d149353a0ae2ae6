#pragma once
// The section readers the JWC and JWK loaders share. Each reads `count` records of one kind and
// keeps the first `keep` of them (a capped read passes over the rest); it never allocates more than
// the bytes left can hold. Afterwards `count` is the number of records kept, and the result says
// whether the section was read as a whole.

#include "legacy/LegacyFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace karvo {

inline constexpr size_t kLegacyReadPieceBytes = size_t{256} * 1024;

template <typename Array, typename Parse>
bool ReadLegacyRecords(LegacyInput& in, int32_t& count, int32_t keep, size_t size, Array& out,
                       Parse&& parse) {
    out.clear();
    if (count < 0) {
        count = 0;
        return false;
    }
    const int32_t wanted = std::clamp(keep, 0, count);
    const size_t fit = RecordsThatFit(wanted, in.BytesLeft(), size);
    out.reserve(fit);
    // In pieces that stay in the cache while they are parsed.
    const size_t piece = std::max<size_t>(kLegacyReadPieceBytes / size, 1);
    size_t got = 0;
    while (got < fit) {
        const size_t asked = std::min(fit - got, piece);
        const std::string_view bytes = in.Take(asked * size);
        const size_t n = bytes.size() / size;
        for (size_t i = 0; i < n; ++i)
            out.push_back(parse(bytes.data() + i * size));
        got += n;
        if (n < asked) break; // the file ended early
    }
    const int32_t total = count;
    count = static_cast<int32_t>(got);
    if (got < static_cast<size_t>(wanted)) return false;
    return in.Skip(static_cast<uint64_t>(total - wanted) * size);
}

} // namespace karvo
