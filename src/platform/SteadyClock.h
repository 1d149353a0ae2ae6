#pragma once
// A millisecond count that only moves forward, for waits and throttles (not a time of day).

#include <chrono>
#include <cstdint>

namespace karvo {

inline uint64_t SteadyMilliseconds() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

} // namespace karvo
