/*
 * Feeds gzip data built by MakeGzipMember to GunzipBuffer and GunzipFile, whole or after cutting,
 * joining or damaging it, and checks the result code, the unpacked bytes and the header fields.
 * The buffer tests reuse one output string and one header over several calls, so a value left by
 * an earlier call would show. The file test works in a scratch folder and also checks which names
 * remain there at the end.
 */
#include "platform/Gzip.h"

#include "platform/Files.h"
#include "support/GzipFixture.h"
#include "support/ScratchFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace karvo {
namespace {

using test::MakeGzipMember;
using test::ReadBytes;
using test::SampleImageBytes;
using test::ScratchFolder;
using test::WriteBytes;

// 1048576 bytes, more than the largest payload used here (300000), so the limit does not decide
// the result where this value is passed.
constexpr uint64_t kLimit = 1 << 20;

TEST(Gzip, UnpacksAnIntactMemberWithItsHeader) {
    const std::string data = SampleImageBytes(200000); // more than one output chunk
    std::string out;
    TGzipHeader header;
    ASSERT_EQ(GunzipBuffer(MakeGzipMember(data, "photo.png", 1715000000), kLimit, out, header),
              GunzipResult::Ok);
    EXPECT_EQ(out, data);
    EXPECT_EQ(header.Name, "photo.png");
    EXPECT_EQ(header.ModTime, 1715000000u);

    // Both outputs still hold the values of the first call, so the empty text, empty name and zero
    // time show that a success replaces them.
    ASSERT_EQ(GunzipBuffer(MakeGzipMember(""), kLimit, out, header), GunzipResult::Ok);
    EXPECT_EQ(out, "");
    EXPECT_EQ(header.Name, "");
    EXPECT_EQ(header.ModTime, 0u);
}

TEST(Gzip, JoinsEveryMemberAndKeepsTheFirstHeader) {
    // Gzip members laid end to end form one valid archive, which unpacks to the joined contents.
    const std::string archive =
        MakeGzipMember("first part,", "a.bmp", 100) + MakeGzipMember("second", "b.bmp", 200);
    std::string out;
    TGzipHeader header;
    ASSERT_EQ(GunzipBuffer(archive, kLimit, out, header), GunzipResult::Ok);
    EXPECT_EQ(out, "first part,second");
    EXPECT_EQ(header.Name, "a.bmp");
    EXPECT_EQ(header.ModTime, 100u);
}

TEST(Gzip, ACutOffArchiveIsAnErrorAtEveryLength) {
    const std::string archive = MakeGzipMember(SampleImageBytes(5000), "x.png");
    std::string out;
    TGzipHeader header;
    // Starts at 1 because empty input is checked with the damage cases, and stops one byte short
    // of the whole archive. Either error code will do, but no length may leave partial output.
    for (size_t length = 1; length < archive.size(); ++length) {
        const GunzipResult result = GunzipBuffer(archive.substr(0, length), kLimit, out, header);
        EXPECT_TRUE(result == GunzipResult::Truncated || result == GunzipResult::Damaged) << length;
        EXPECT_TRUE(out.empty());
    }
}

TEST(Gzip, DamageIsReported) {
    const std::string good = MakeGzipMember(SampleImageBytes(5000));
    std::string out;
    TGzipHeader header;

    std::string badCrc = good;
    // A member ends with its CRC-32 and then its length, four bytes each, low byte first. size - 6
    // lies in the CRC; size - 1, used below, is the top byte of the length, where the flipped bit
    // turns 5000 into 16782216.
    badCrc[badCrc.size() - 6] ^= 0x01; // CRC-32 trailer
    EXPECT_EQ(GunzipBuffer(badCrc, kLimit, out, header), GunzipResult::Damaged);
    EXPECT_TRUE(out.empty());

    std::string badLength = good;
    badLength[badLength.size() - 1] ^= 0x01; // ISIZE trailer
    EXPECT_EQ(GunzipBuffer(badLength, kLimit, out, header), GunzipResult::Damaged);

    EXPECT_EQ(GunzipBuffer("not gzip at all", kLimit, out, header), GunzipResult::Damaged);
    EXPECT_EQ(GunzipBuffer("", kLimit, out, header), GunzipResult::Damaged);
    // The member itself is intact here; the bytes after it alone make the archive damaged.
    EXPECT_EQ(GunzipBuffer(good + "junk", kLimit, out, header), GunzipResult::Damaged);
}

TEST(Gzip, StopsAtTheOutputLimit) {
    const std::string archive = MakeGzipMember(std::string(300000, 'z'));
    std::string out;
    TGzipHeader header;
    EXPECT_EQ(GunzipBuffer(archive, 300000, out, header), GunzipResult::Ok);
    // The limit is inclusive: 300000 bytes fit a limit of 300000 and fail at 299999. The call
    // before succeeded with the same string, so the empty output shows that the failure cleared
    // it.
    EXPECT_EQ(GunzipBuffer(archive, 299999, out, header), GunzipResult::TooLarge);
    EXPECT_TRUE(out.empty());
}

TEST(Gzip, FileOutputAppearsOnlyWhenComplete) {
    ScratchFolder dir;
    const std::string data = SampleImageBytes(100000);
    const std::string good = MakeGzipMember(data, "renamed.png", 1000);
    WriteBytes(dir / "a.png.gz", good);
    WriteBytes(dir / "cut.png.gz", good.substr(0, good.size() / 2));
    // The target exists already, so the success below has to replace it.
    WriteBytes(dir / "a.png", "older copy of this run");

    TGzipHeader header;
    ASSERT_EQ(GunzipFile(dir / "a.png.gz", dir / "a.png", kLimit, header), GunzipResult::Ok);
    EXPECT_EQ(ReadBytes(dir / "a.png"), data);
    // The name stored in the header is only reported; the output goes to the path the caller gave.
    EXPECT_EQ(header.Name, "renamed.png");

    EXPECT_EQ(GunzipFile(dir / "cut.png.gz", dir / "cut.png", kLimit, header), GunzipResult::Truncated);
    EXPECT_EQ(GunzipFile(dir / "a.png.gz", dir / "big.png", 1000, header), GunzipResult::TooLarge);
    EXPECT_EQ(GunzipFile(dir / "missing.gz", dir / "m.png", kLimit, header), GunzipResult::ReadFailed);
    EXPECT_EQ(GunzipFile(dir / "a.png.gz", dir / "no-such-folder/x.png", kLimit, header),
              GunzipResult::WriteFailed);

    // Nothing else was left in the folder: no partial output, no temporary file.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "a.png.gz", "cut.png.gz"}));
}

} // namespace
} // namespace karvo
