/*
 * Counts names in the shared NameTally table, using a map from name to entry index. The map is
 * filled once, on construction, so entries that other code adds or removes while an appender lives
 * are unknown to it.
 */
#include "foundation/NameTally.h"

#include "foundation/UnitGval.h"

#include <algorithm>
#include <limits>

namespace karvo {

NameTallyAppender::NameTallyAppender() {
    // The table holds as many entries as the count says (a shorter table grows with empty names).
    NameTallyCount = std::max(NameTallyCount, 0);
    if (NameTally.size() < static_cast<size_t>(NameTallyCount))
        NameTally.resize(static_cast<size_t>(NameTallyCount));
    index_.reserve(static_cast<size_t>(NameTallyCount));
    // try_emplace leaves a key it already has alone: of equal names at 2 and 5, the index keeps 2.
    for (int32_t i = 0; i < NameTallyCount; ++i)
        index_.try_emplace(NameTally[static_cast<size_t>(i)].Name, i);
}

void NameTallyAppender::Add(const std::string& name, int counter) {
    const auto [it, added] = index_.try_emplace(name, NameTallyCount);
    if (added) {
        ++NameTallyCount;
        // Also cuts off entries beyond the count, so back() is the new entry.
        NameTally.resize(static_cast<size_t>(NameTallyCount));
        NameTally.back() = TStrNList{name, 0, 0, 0, 0};
    }
    TStrNList& entry = NameTally[static_cast<size_t>(it->second)];
    int32_t& c = counter == 1   ? entry.Count1
                 : counter == 2 ? entry.Count2
                 : counter == 3 ? entry.Count3
                                : entry.Count4;
    if (c < std::numeric_limits<int32_t>::max()) ++c;
}

} // namespace karvo
