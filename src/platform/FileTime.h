#pragma once
// File modification times. A time is a 64-bit count of nanoseconds since 1970-01-01 00:00 UTC, so a
// file rewritten within the same second is still seen to change, and nothing overflows in 2038
// (the count reaches to the year 2262).

#include <chrono>
#include <cstdint>
#include <string>

namespace karvo {

// Two values are never the time of a file: 0 stands for "no file", -1 for "file missing". A file
// dated at or before 1970-01-01 00:00 UTC reports kEarliestFileTime instead, so that it still
// counts as present.
constexpr int64_t kNoFileTime = 0;
constexpr int64_t kFileTimeMissing = -1;
constexpr int64_t kEarliestFileTime = 1;

// Last modification time of a regular file (symbolic links followed), or kFileTimeMissing.
int64_t FileAge(const std::string& path);
// Sets the file's modification time (and its access time to the same); false on failure.
bool SetFileAge(const std::string& path, int64_t nanoseconds);

// Broken-down local time of the machine's time zone.
struct TLocalDateTime {
    int Year = 1970;
    int Month = 1; // 1..12
    int Day = 1;   // 1..31
    int Hour = 0;  // 0..23
    int Minute = 0;
    int Second = 0;     // 0..60 (a leap second)
    int DayOfWeek = 4;  // 0 = Sunday
    int Nanosecond = 0; // 0..999999999
};

std::chrono::system_clock::time_point FileTimeToTimePoint(int64_t nanoseconds);
TLocalDateTime ToLocalDateTime(std::chrono::system_clock::time_point time);

} // namespace karvo
