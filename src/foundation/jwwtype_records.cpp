/*
 * Empties, trims and adds up the element arrays of an object list, keeping each array in step with
 * its separate count.
 */
#include "foundation/jwwtype_records.h"

namespace karvo {

namespace {

template <typename T, typename A> void Release(std::vector<T, A>& v, int32_t& count) {
    // Swapping with a temporary frees the memory; clear() would keep the capacity.
    std::vector<T, A>().swap(v);
    count = 0;
}

template <typename T, typename A> void Trim(std::vector<T, A>& v, int32_t count) {
    if (count < 0) count = 0;
    // Only ever shortens: a count above the size leaves the array as it is. Below, 800 entries may
    // keep up to 800 / 8 + 16 = 116 spare places.
    if (v.size() > static_cast<size_t>(count)) v.resize(static_cast<size_t>(count));
    // Geometric growth leaves at most twice the count; a small slack is not worth a copy of the array.
    if (v.capacity() - v.size() > v.size() / 8 + 16) v.shrink_to_fit();
}

} // namespace

void TEntJwwElementLists::ClearElementLists() {
    TElementArray<TEntJwwOrderItem>().swap(OrderList);
    Release(Lines, LineCount);
    Release(Arcs, ArcCount);
    Release(Points, PointCount);
    Release(Texts, TextCount);
    Release(Dimensions, DimensionCount);
    Release(Solids, SolidCount);
    Release(BlockInserts, BlockInsertCount);
}

void TEntJwwElementLists::TrimToCounts() {
    Trim(Lines, LineCount);
    Trim(Arcs, ArcCount);
    Trim(Points, PointCount);
    Trim(Texts, TextCount);
    Trim(Dimensions, DimensionCount);
    Trim(Solids, SolidCount);
    Trim(BlockInserts, BlockInsertCount);
}

int64_t TEntJwwElementLists::ElementCountSum() const {
    // Widening the first term makes the whole sum 64-bit, so large counts cannot overflow.
    return int64_t{LineCount} + ArcCount + PointCount + TextCount + DimensionCount + SolidCount +
           BlockInsertCount;
}

} // namespace karvo
