/*
 * Converts between file time stamps, the 64-bit nanosecond count and broken-down local time.
 * Reading clamps the count, so a present file does not yield one of the reserved values, while
 * setting a time and showing it share one split into seconds and nanoseconds.
 */
#include "platform/FileTime.h"

#include "platform/Files.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace karvo {
namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

// Seconds and nanoseconds with the nanoseconds in 0..999999999, also before 1970.
void SplitNanoseconds(int64_t nanoseconds, int64_t& seconds, int64_t& rest) {
    seconds = nanoseconds / kNanosPerSecond;
    rest = nanoseconds % kNanosPerSecond;
    // Division truncates toward zero, so -1 splits into 0 and -1; the correction makes it second
    // -1 with 999999999 nanoseconds.
    if (rest < 0) {
        rest += kNanosPerSecond;
        --seconds;
    }
}

} // namespace

int64_t FileAge(const std::string& path) {
    struct stat st {};
    if (::stat(ToFsPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kFileTimeMissing;
    const int64_t seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    // Beyond the year 2262 the count would overflow; such a time stamp is kept at the last value.
    if (seconds >= INT64_MAX / kNanosPerSecond) return INT64_MAX;
    // The largest second let through is 9223372035, whose product still leaves room for a full
    // nanosecond part.
    const int64_t time = seconds * kNanosPerSecond + static_cast<int64_t>(st.st_mtim.tv_nsec);
    return time < kEarliestFileTime ? kEarliestFileTime : time;
}

bool SetFileAge(const std::string& path, int64_t nanoseconds) {
    int64_t seconds = 0;
    int64_t rest = 0;
    SplitNanoseconds(nanoseconds, seconds, rest);
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = static_cast<long>(rest);
    // The system takes the access time first and the modification time second.
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, ToFsPath(path).c_str(), times, 0) == 0;
}

std::chrono::system_clock::time_point FileTimeToTimePoint(int64_t nanoseconds) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(nanoseconds)));
}

TLocalDateTime ToLocalDateTime(std::chrono::system_clock::time_point time) {
    const int64_t nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    int64_t seconds = 0;
    int64_t rest = 0;
    SplitNanoseconds(nanoseconds, seconds, rest);
    const time_t t = static_cast<time_t>(seconds);
    struct tm local {};
    TLocalDateTime result;
    // When the conversion fails, the caller gets the defaults of TLocalDateTime, 1970-01-01
    // 00:00:00.
    if (::localtime_r(&t, &local) == nullptr) return result;
    // The C library counts years from 1900 and months from 0.
    result.Year = local.tm_year + 1900;
    result.Month = local.tm_mon + 1;
    result.Day = local.tm_mday;
    result.Hour = local.tm_hour;
    result.Minute = local.tm_min;
    result.Second = local.tm_sec;
    result.DayOfWeek = local.tm_wday;
    result.Nanosecond = static_cast<int>(rest);
    return result;
}

} // namespace karvo
