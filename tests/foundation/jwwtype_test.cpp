/*
 * Checks two services that work on global state: replacing a text that is a reference name by its
 * table value, and unpacking, copying and deleting a drawing's image files in the temp folder.
 * Each fixture fills the globals before a test and resets them afterwards, so tests do not depend
 * on each other. The image tests write real files, run one of the operations and compare folder
 * listings, which also reveals files that should not have appeared. Both tables have a separate
 * count of entries in use, and several tests make it differ from the table's size.
 */
#include "foundation/jwwtype.h"

#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "support/GzipFixture.h"
#include "support/ScratchFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace karvo {
namespace {

using namespace literals;
using test::MakeGzipMember;
using test::ReadBytes;
using test::SampleImageBytes;
using test::ScratchFolder;
using test::WriteBytes;

// ---- Reference strings ------------------------------------------------------------------------

class RefStringTest : public testing::Test {
protected:
    void SetUp() override {
        RefStrings = {{"%%A", "value of A"}, {"%%B", "first B"}, {"%%B", "second B"}, {"%%hidden", "beyond"}};
        // One less than the table's size, so "%%hidden" is present but out of use.
        RefStringCount = 3;
        RefStringsEnabled = 1;
    }
    void TearDown() override {
        RefStrings.clear();
        RefStringCount = 0;
        RefStringsEnabled = 0;
    }
    // Takes the text by value because ResolveRefString changes its argument in place.
    static std::string Resolved(std::string text) {
        ResolveRefString(text);
        return text;
    }
};

// The match is case-sensitive and covers the whole text; of two entries with the same name the
// first wins.
TEST_F(RefStringTest, ReplacesOnlyAWholeNameOfAnEntryInUse) {
    struct Case {
        std::string text;
        std::string saved;
    };
    const Case cases[] = {
        {"%%A", "value of A"},
        {"%%AB", "%%AB"},
        {"%%a", "%%a"},
        {"x%%A", "x%%A"},
        {"%%B", "first B"},
        {"%%", "%%"},
        {"", ""},
        {"%%hidden", "%%hidden"}, // entry 4 not in use
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resolved(c.text), c.saved) << c.text;
}

TEST_F(RefStringTest, OnlyWithTheSettingOn) {
    RefStringsEnabled = 0;
    EXPECT_EQ(Resolved("%%A"), "%%A");
    // Only 1 switches the replacement on; another non-zero value counts as off.
    RefStringsEnabled = 2;
    EXPECT_EQ(Resolved("%%A"), "%%A");
}

TEST_F(RefStringTest, ACountBeyondTheTableIsSafe) {
    // The search has to stop at the fourth entry, the table's real end, which "%%hidden" now
    // reaches. A negative count means no entries.
    RefStringCount = 100;
    EXPECT_EQ(Resolved("%%hidden"), "beyond");
    RefStringCount = -1;
    EXPECT_EQ(Resolved("%%A"), "%%A");
}

TEST_F(RefStringTest, LongValuesAreCutToWholeCharactersWithin255Bytes) {
    std::string kanji;
    for (int i = 0; i < 150; ++i)
        kanji += "表"_sjis; // 300 bytes, each second byte 0x5C
    RefStrings[0].Value = kanji;
    // The 255-byte limit would fall inside the 128th two-byte character, so 127 whole characters,
    // 254 bytes, remain.
    EXPECT_EQ(Resolved("%%A"), kanji.substr(0, 254));
    // The single-byte "a" shifts the pairs: 1 + 254 bytes fill the limit exactly, so the cut
    // depends on where characters start, not on an even length.
    RefStrings[0].Value = "a" + kanji;
    EXPECT_EQ(Resolved("%%A"), "a" + kanji.substr(0, 254));
    RefStrings[0].Value = std::string(255, 'x');
    EXPECT_EQ(Resolved("%%A"), std::string(255, 'x'));
}

// ---- Bound images -----------------------------------------------------------------------------

class BoundImageTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "TEMP/me");
        // The trailing "/" matters, since Temp() joins folder and name by plain concatenation.
        TempFolder = dir / "TEMP/me/";
    }
    void TearDown() override {
        ClearBoundImages();
        TempFolder.clear();
    }
    // Sets the count to match the list; a test that wants fewer entries in use lowers
    // BoundImageCount afterwards.
    void SetImages(const std::vector<std::string>& names) {
        BoundImages.clear();
        for (auto& name : names)
            BoundImages.push_back({name, 0, 0});
        BoundImageCount = static_cast<int32_t>(BoundImages.size());
    }
    std::vector<std::string> NamesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order. Sorting is by byte, so upper-case names come
        // before lower-case ones in the expected lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Temp(const std::string& name) const { return TempFolder + name; }

    ScratchFolder dir;
};

TEST_F(BoundImageTest, ExpandUnpacksArchivesUnderTheirOwnNameAndGoesOnAfterDamage) {
    const std::string good = SampleImageBytes(40000);
    // The name inside the gzip header must be ignored: the output is named after the archive
    // without ".gz". Followed from TEMP/me, the header's name would lead to evil.png in the
    // scratch folder itself.
    const std::string archive = MakeGzipMember(good, "../../evil.png", 1600000000);
    WriteBytes(Temp("bad.png.gz"), archive.substr(0, archive.size() - 4)); // trailer cut off
    WriteBytes(Temp("good.png.gz"), archive);
    WriteBytes(Temp("UPPER.BMP.GZ"), MakeGzipMember("bmp bytes"));
    WriteBytes(Temp("plain.png"), "stored unpacked");
    WriteBytes(dir / "TEMP/x.gz", MakeGzipMember("outside")); // what "../x.gz" would name
    std::filesystem::create_directories(Temp("sub"));
    WriteBytes(Temp("sub/y.gz"), MakeGzipMember("in a sub-folder"));
    // Names with a "/" or "\" are skipped, and so is ".gz", which leaves no file name. The damaged
    // archive stands before the good one to show that the loop continues.
    SetImages({"../x.gz", "..\\x.gz", "sub/y.gz", "bad.png.gz", "good.png.gz", "UPPER.BMP.GZ", "plain.png",
               "missing.png.gz", ".gz"});

    ExpandBoundImages();

    EXPECT_EQ(ReadBytes(Temp("good.png")), good);
    // The header holds seconds and FileAge gives nanoseconds, hence the factor.
    EXPECT_EQ(FileAge(Temp("good.png")), 1600000000LL * 1'000'000'000); // the header's time
    EXPECT_EQ(ReadBytes(Temp("UPPER.BMP")), "bmp bytes");
    EXPECT_EQ(ReadBytes(Temp("plain.png")), "stored unpacked");
    // The damaged archive left nothing; the archives stay; nothing outside the folder was made.
    EXPECT_EQ(NamesIn(TempFolder), (std::vector<std::string>{"UPPER.BMP", "UPPER.BMP.GZ", "bad.png.gz",
                                                             "good.png", "good.png.gz", "plain.png", "sub"}));
    EXPECT_EQ(NamesIn(dir / "TEMP"), (std::vector<std::string>{"me", "x.gz"}));
    EXPECT_EQ(NamesIn(Temp("sub")), (std::vector<std::string>{"y.gz"}));
    EXPECT_FALSE(PathExists(dir / "evil.png"));
}

TEST_F(BoundImageTest, ExpandHandlesOnlyTheEntriesInUse) {
    WriteBytes(Temp("a.png.gz"), MakeGzipMember("a"));
    WriteBytes(Temp("b.png.gz"), MakeGzipMember("b"));
    SetImages({"a.png.gz", "b.png.gz"});
    BoundImageCount = 1;
    ExpandBoundImages();
    EXPECT_TRUE(FileExists(Temp("a.png")));
    EXPECT_FALSE(PathExists(Temp("b.png")));
}

// A differing file is renamed before the copy: other.png becomes other._PNG, or other~1._PNG when
// that name is taken. An identical file gets no backup.
TEST_F(BoundImageTest, CopyKeepsWhatWasThereUnderItsBackupName) {
    const std::string target = dir / "drawings";
    std::filesystem::create_directories(target);
    WriteBytes(Temp("a.png"), "image a"); // unpacked from a.png.gz
    WriteBytes(Temp("b.png"), "image b"); // stored without ".gz"
    WriteBytes(Temp("same.png"), "same bytes");
    WriteBytes(Temp("other.png"), "new bytes");
    WriteBytes(target + "/same.png", "same bytes");
    WriteBytes(target + "/other.png", "the user's bytes");
    WriteBytes(target + "/other._PNG", "an older backup");
    // A ".gz" ending is dropped in either case to find the unpacked file. The missing image and
    // the name with a path are passed over without counting as failures.
    SetImages({"a.png.gz", "b.png", "same.png", "other.png.GZ", "missing.png.gz", "../a.png"});

    EXPECT_EQ(CopyBoundImagesTo(target), 0); // no trailing "/": one is added

    EXPECT_EQ(ReadBytes(target + "/a.png"), "image a");
    EXPECT_EQ(ReadBytes(target + "/b.png"), "image b");
    EXPECT_EQ(ReadBytes(target + "/same.png"), "same bytes");
    EXPECT_EQ(ReadBytes(target + "/other.png"), "new bytes");
    EXPECT_EQ(ReadBytes(target + "/other~1._PNG"), "the user's bytes");
    EXPECT_EQ(ReadBytes(target + "/other._PNG"), "an older backup");
    EXPECT_EQ(NamesIn(target), (std::vector<std::string>{"a.png", "b.png", "other._PNG", "other.png",
                                                         "other~1._PNG", "same.png"}));
}

TEST_F(BoundImageTest, CopyCountsFailuresAndGoesOn) {
    const std::string target = dir / "drawings/";
    std::filesystem::create_directories(target + "a.png"); // a folder in the way
    WriteBytes(Temp("a.png"), "a");
    WriteBytes(Temp("b.png"), "b");
    SetImages({"a.png", "b.png"});
    EXPECT_EQ(CopyBoundImagesTo(target), 1);
    EXPECT_EQ(ReadBytes(target + "b.png"), "b");
    // The target folder is not created, so both images fail.
    EXPECT_EQ(CopyBoundImagesTo(dir / "no-such-folder/"), 2);
}

TEST_F(BoundImageTest, CopyAppendsTheSeparatorAfterATwoByteCharacter) {
    // 表 ends in byte 0x5C: the folder still needs its "/".
    const std::string folder = dir.Path() + "図面表"_sjis;
    // Taking the last byte 0x5C for a backslash would leave out the "/" and put the image beside
    // this folder, under a joined name.
    std::filesystem::create_directories(dir / "図面表");
    WriteBytes(Temp("a.png"), "a");
    SetImages({"a.png"});
    EXPECT_EQ(CopyBoundImagesTo(folder), 0);
    EXPECT_EQ(ReadBytes(dir / "図面表/a.png"), "a");
}

TEST_F(BoundImageTest, DeleteRemovesOnlyTheImagesFilesInTheFolder) {
    WriteBytes(Temp("a.png.gz"), "archive");
    WriteBytes(Temp("a.png"), "unpacked");
    WriteBytes(Temp("b.png"), "stored unpacked");
    WriteBytes(Temp("keep.txt"), "not an image of the drawing");
    WriteBytes(dir / "TEMP/outside.png", "another folder's");
    std::filesystem::create_directories(Temp("qdx"));
    SetImages({"a.png.gz", "b.png", "../outside.png", "qdx", "missing.gz"});

    // Removes just a.png.gz; b.png is listed without ".gz" and stays until the next call.
    DeleteBoundImageArchives();
    EXPECT_EQ(NamesIn(TempFolder), (std::vector<std::string>{"a.png", "b.png", "keep.txt", "qdx"}));
    // Removes the unpacked names, including b.png, which never had an archive. The listed "qdx" is
    // a folder and survives.
    DeleteExpandedBoundImages();
    EXPECT_EQ(NamesIn(TempFolder), (std::vector<std::string>{"keep.txt", "qdx"}));
    EXPECT_TRUE(FileExists(dir / "TEMP/outside.png"));

    ClearBoundImages();
    EXPECT_TRUE(BoundImages.empty());
    EXPECT_EQ(BoundImageCount, 0);
}

TEST_F(BoundImageTest, NothingHappensWithoutATempFolder) {
    // Relative names must never fall back to the current folder.
    const std::string here = std::filesystem::current_path().string();
    // The working folder belongs to the whole process, so it is restored at the end; the checks
    // between are EXPECTs, which do not leave the test early.
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    WriteBytes("a.png", "current folder's");
    WriteBytes("b.png.gz", MakeGzipMember("b"));
    TempFolder.clear();
    SetImages({"a.png", "b.png.gz"});
    ExpandBoundImages();
    DeleteBoundImageArchives();
    DeleteExpandedBoundImages();
    // The result is 0 because no copy is attempted, although the target folder exists.
    EXPECT_EQ(CopyBoundImagesTo(dir / "TEMP"), 0);
    EXPECT_TRUE(FileExists("a.png"));
    EXPECT_TRUE(FileExists("b.png.gz"));
    EXPECT_FALSE(PathExists("b.png"));
    ASSERT_EQ(::chdir(here.c_str()), 0);
}

} // namespace
} // namespace karvo
