/*
 * File times are written to real files, read back as nanoseconds since 1970 and split into local
 * date fields. Two reserved values bound the range: one reports that there is no such file, the
 * other stands for times at or before the epoch. The date test depends on the time zone of the
 * process, which a guard object sets and puts back.
 */
#include "platform/FileTime.h"

#include "support/ScratchFolder.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace karvo {
namespace {

using test::ScratchFolder;
using test::WriteBytes;

constexpr int64_t kSecond = 1'000'000'000;

TEST(FileTime, AChangeWithinOneSecondIsSeen) {
    ScratchFolder dir;
    const std::string path = dir / "a.jww";
    WriteBytes(path, "x");
    const int64_t base = 1'700'000'000 * kSecond; // 2023-11-14
    ASSERT_TRUE(SetFileAge(path, base + 100));
    EXPECT_EQ(FileAge(path), base + 100);
    ASSERT_TRUE(SetFileAge(path, base + 200'000'000));
    // Both times lie in the same whole second, so a clock of seconds would call them equal and
    // miss the change.
    EXPECT_GT(FileAge(path), base + 100);
    EXPECT_EQ(FileAge(path), base + 200'000'000);
}

TEST(FileTime, MissingFileAndFolderGiveMinusOne) {
    ScratchFolder dir;
    EXPECT_EQ(FileAge(dir / "missing.jww"), kFileTimeMissing);
    // A folder exists but is not a file, so it gives the same answer as a missing path.
    EXPECT_EQ(FileAge(dir.Path()), kFileTimeMissing);
    EXPECT_FALSE(SetFileAge(dir / "missing.jww", kSecond));
}

TEST(FileTime, TimesPast2038AndBefore1970) {
    ScratchFolder dir;
    const std::string path = dir / "a";
    WriteBytes(path, "x");
    // The seconds exceed the signed 32-bit limit of 2,147,483,647, while the nanoseconds, about
    // 4.1e18, still fit in 64 bits. The extra 5 shows that the last digits survive.
    const int64_t in2100 = 4'102'444'800 * kSecond + 5; // 2100-01-01 00:00:00 UTC
    ASSERT_TRUE(SetFileAge(path, in2100));
    EXPECT_EQ(FileAge(path), in2100);
    // 0 and -1 keep their roles: a file dated at or before the epoch still counts as present.
    ASSERT_TRUE(SetFileAge(path, 0));
    EXPECT_EQ(FileAge(path), kEarliestFileTime);
    ASSERT_TRUE(SetFileAge(path, -kSecond / 2));
    EXPECT_EQ(FileAge(path), kEarliestFileTime);
}

// Holds TZ at a given zone for its lifetime. The variable belongs to the whole process, so no
// other thread may use local time meanwhile. tzset() follows each change to make the C library
// take up the new zone.
class LocalTimeZone {
public:
    explicit LocalTimeZone(const char* tz) {
        // The value is copied before setenv() can invalidate the pointer. The flag tells an unset
        // variable from an empty one, so the destructor can restore either state.
        if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~LocalTimeZone() {
        if (hadOld_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

TEST(FileTime, LocalDateTimeUsesTheTimeZone) {
    // POSIX counts the offset westward, so "JST-9" is nine hours ahead of UTC.
    LocalTimeZone japan("JST-9");
    // 2100-01-01 00:00:00.5 UTC is 09:00:00.5 in Japan, a Friday.
    const TLocalDateTime t = ToLocalDateTime(FileTimeToTimePoint(4'102'444'800 * kSecond + 500'000'000));
    EXPECT_EQ(t.Year, 2100);
    EXPECT_EQ(t.Month, 1);
    EXPECT_EQ(t.Day, 1);
    EXPECT_EQ(t.Hour, 9);
    EXPECT_EQ(t.Minute, 0);
    EXPECT_EQ(t.Second, 0);
    EXPECT_EQ(t.Nanosecond, 500'000'000);
    EXPECT_EQ(t.DayOfWeek, 5);

    // Half a second before the epoch is 1970-01-01 08:59:59.5.
    const TLocalDateTime before = ToLocalDateTime(FileTimeToTimePoint(-kSecond / 2));
    EXPECT_EQ(before.Year, 1970);
    EXPECT_EQ(before.Hour, 8);
    EXPECT_EQ(before.Second, 59);
    // The time is rounded down to second -1 with 500,000,000 ns left over. Cutting toward zero
    // would give 09:00:00 and a negative fraction.
    EXPECT_EQ(before.Nanosecond, 500'000'000);
}

} // namespace
} // namespace karvo
