#pragma once
// The time of day that the program shows as "now" (the current-time fields of texts). Everything
// reads it through WallClockNow, so that a test can fix the clock at a known moment.

#include <chrono>
#include <functional>
#include <utility>

namespace karvo {

using TWallClockSource = std::function<std::chrono::system_clock::time_point()>;

namespace detail {
inline TWallClockSource wallClockSource; // empty: the system clock
} // namespace detail

inline std::chrono::system_clock::time_point WallClockNow() {
    return detail::wallClockSource ? detail::wallClockSource() : std::chrono::system_clock::now();
}

// Replaces the clock; an empty source puts the system clock back.
inline void SetWallClockSource(TWallClockSource source) {
    detail::wallClockSource = std::move(source);
}

// Fixes the clock at one moment.
inline void SetWallClockFixed(std::chrono::system_clock::time_point moment) {
    detail::wallClockSource = [moment] { return moment; };
}

} // namespace karvo
