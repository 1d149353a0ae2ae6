/*
 * Checks how a backup path is made from a file's path: the last extension is put in capitals with
 * an underscore before it. BackupPathFor also looks into the folder and counts up until a name is
 * free, while PlainBackupPathFor gives the first form whatever is there. Names count as taken only
 * if they are on disk, so those tests put files into a scratch folder of their own.
 */
#include "foundation/BackupName.h"

#include "platform/Cp932.h"
#include "support/CaseName.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace karvo {
namespace {

using test::NumberedBy;

using namespace literals;
using test::ScratchFolder;
using test::WriteBytes;

struct BackupCase {
    std::string name;
    std::string backup;
};

class BackupNameFree : public testing::TestWithParam<BackupCase> {};

TEST_P(BackupNameFree, ReplacesTheExtension) {
    ScratchFolder dir;
    EXPECT_EQ(BackupPathFor(dir.Path() + GetParam().name), dir.Path() + GetParam().backup);
}

// In the last row the byte 0x61 would be the letter "a" on its own. Capitalising byte by byte
// would make it 0x41 and so turn the character into another one.
INSTANTIATE_TEST_SUITE_P(Table, BackupNameFree,
                         testing::Values(BackupCase{"a.jww", "a._JWW"}, BackupCase{"photo.Png", "photo._PNG"},
                                         BackupCase{"a.tar.gz", "a.tar._GZ"}, BackupCase{"noext", "noext._"},
                                         BackupCase{"a.", "a._"},
                                         // ア (0x83 0x41) and ぁ (0x82 0x9F): second bytes are not letters
                                         BackupCase{"x.\x83\x61\x82\x9F", "x._\x83\x61\x82\x9F"}),
                         NumberedBy([](const BackupCase& c) { return c.name; }));

TEST(BackupName, AFolderWithADotIsNotAnExtension) {
    EXPECT_EQ(BackupPathFor("/nonexistent/v1.2/readme"), "/nonexistent/v1.2/readme._");
}

TEST(BackupName, TakenNamesGetANumberBeforeTheExtension) {
    ScratchFolder dir;
    const std::string path = dir.Path() + "a.jww";
    WriteBytes(dir / "a._JWW", "");
    EXPECT_EQ(BackupPathFor(path), dir.Path() + "a~1._JWW");
    WriteBytes(dir / "a~1._JWW", "");
    // An ordinary existence test follows the link and finds nothing, so the link itself has to be
    // looked at.
    std::filesystem::create_symlink(dir / "nowhere", dir / "a~2._JWW"); // a dangling link takes a name too
    EXPECT_EQ(BackupPathFor(path), dir.Path() + "a~3._JWW");
}

TEST(BackupName, ThePlainNameIgnoresWhatIsTaken) {
    ScratchFolder dir;
    WriteBytes(dir / "a._JWW", "");
    EXPECT_EQ(PlainBackupPathFor(dir.Path() + "a.jww"), dir.Path() + "a._JWW");
    EXPECT_EQ(PlainBackupPathFor(dir.Path() + "plan"), dir.Path() + "plan._");
}

TEST(BackupName, ShiftJisNames) {
    ScratchFolder dir;
    WriteBytes(dir / "図面._JWW", "");
    // The path is passed in Shift-JIS, but the file was made from an ordinary literal. Getting ~1
    // shows that the name is converted before the folder is searched.
    EXPECT_EQ(BackupPathFor(dir.Path() + "図面.jww"_sjis), dir.Path() + "図面~1._JWW"_sjis);
}

} // namespace
} // namespace karvo
