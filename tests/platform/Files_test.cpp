/*
 * Exercises the file functions on real files in scratch folders. Paths inside the program are
 * Shift-JIS bytes and are turned into UTF-8 at the file system, so the first tests check that
 * names survive the trip in both directions. The others cover path comparison, removal, moving,
 * reading and folder creation, with symbolic links, hard links, pipes and missing files as the
 * hard cases. The helpers that prepare the files take file-system names, so they do not depend on
 * the conversion under test.
 */
#include "platform/Files.h"

#include "platform/Cp932.h"
#include "support/CaseName.h"
#include "support/FileNameCases.h"
#include "support/ScratchFolder.h"

#include <QString>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo {
namespace {

using test::NumberedBy;

using namespace literals;
using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

TEST(Files, ShiftJisNamesReachTheFileSystemAsUtf8) {
    ScratchFolder dir;
    const std::string name = "図面表.jww"_sjis; // 表 ends in byte 0x5C
    // The file is created under its UTF-8 name and looked up under its Shift-JIS name, so the
    // lookup succeeds only if the conversion is right.
    WriteBytes(dir / "図面表.jww", "x");
    EXPECT_TRUE(FileExists(dir.Path() + name));
    EXPECT_EQ(FromFsPath(ToFsPath(dir.Path() + name)), dir.Path() + name);
    EXPECT_EQ(ToFsPath("plain/a.jww"), "plain/a.jww");
}

class FileSystemNames : public testing::TestWithParam<test::FileNameCase> {};

// Takes names from the shared table through a full round trip, then uses them as part of a longer
// path.
TEST_P(FileSystemNames, ComeBackAsTheSameBytesAndShowByTheirRealNames) {
    ScratchFolder dir;
    const std::string fsPath = dir.Path() + GetParam().name;
    WriteBytes(fsPath, "x");
    const std::string path = FromFsPath(fsPath);
    EXPECT_EQ(ToFsPath(path), fsPath);
    // "?" is what the encoder writes for a character it cannot hold. It would lose the name, and
    // two different files could end up with the same path.
    EXPECT_EQ(path.find('?'), std::string::npos);
    EXPECT_TRUE(FileExists(path));
    // fromUtf8() turns invalid bytes into U+FFFD, so the expected text is also right for names
    // that are not UTF-8.
    EXPECT_EQ(ToShownText(path), QString::fromUtf8(fsPath.data(), static_cast<qsizetype>(fsPath.size())));
    // A folder of that name, and a Shift-JIS name below it.
    const std::string folder = path + ".d/";
    // Kept bytes now stand in the middle of a path, followed by an ordinary Shift-JIS name. Both
    // kinds must be converted within one string.
    ASSERT_TRUE(CreateFolder(folder));
    WriteBytes(fsPath + ".d/" + "\xE5\x9B\xB3.jww", "y"); // 図.jww
    EXPECT_TRUE(FileExists(folder + "図.jww"_sjis));
}

INSTANTIATE_TEST_SUITE_P(Table, FileSystemNames, testing::ValuesIn(test::FileNameCases()),
                         [](const auto& info) { return info.param.label; });

TEST(Files, NamesKeepWhatShiftJisHoldsAndShowBytesThatAreNotUtf8AsReplacements) {
    // Only the character that Shift-JIS lacks is kept byte by byte.
    EXPECT_TRUE(FromFsPath("\xE5\x90\x8D\xE5\x89\x8D\xC3\xA9").starts_with("名前"_sjis));
    // A kept byte takes two bytes in the program's form, so 1 + 2 * 2 = 5. The character is the
    // yen sign; turning it into a backslash would make it look like a folder separator.
    EXPECT_EQ(FromFsPath("a\xC2\xA5").size(), 5u); // "a" and two kept bytes, never "\\"
    EXPECT_EQ(ToShownText(FromFsPath("\xE9.jww")), QString::fromUtf16(u"\uFFFD.jww"));
    // Read as Shift-JIS these two bytes would be one katakana character. As a file-system name
    // they are an invalid byte and the letter "A", and they must be shown that way.
    EXPECT_EQ(ToShownText(FromFsPath("\x83\x41")), QString::fromUtf16(u"\uFFFDA"));
    // Texts that hold no kept bytes show as before.
    EXPECT_EQ(ToShownText("図面「a」"_sjis), QString::fromUtf16(u"図面「a」"));
    // A user-defined character of a drawing that is no kept byte stays what it is.
    EXPECT_EQ(ToFsPath("\xF0\xC1"), "\xEE\x82\x80"); // U+E080
}

struct PlainNameCase {
    std::string name;
    bool plain;
};

class PlainFileName : public testing::TestWithParam<PlainNameCase> {};

// The test is made on whole characters, not single bytes. ".." is refused but "..x.png" is not, a
// colon counts as a drive part, and control characters are refused. In the last case 0x81 begins a
// pair, but "/" cannot end one, so the slash still counts as a separator.
TEST_P(PlainFileName, AcceptsOnlyANameWithoutFolderPart) {
    EXPECT_EQ(IsPlainFileName(GetParam().name), GetParam().plain) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlainFileName,
    testing::Values(PlainNameCase{"a.png.gz", true}, PlainNameCase{"..x.png", true},
                    PlainNameCase{"\x95\x5C.bmp", true}, // 表.bmp: 0x5C is the second byte, not a "\"
                    PlainNameCase{"", false}, PlainNameCase{".", false}, PlainNameCase{"..", false},
                    PlainNameCase{"../x.gz", false}, PlainNameCase{"..\\x.gz", false},
                    PlainNameCase{"sub/a.png", false}, PlainNameCase{"/etc/passwd", false},
                    PlainNameCase{"C:a.png", false}, PlainNameCase{"a\nb.png", false},
                    PlainNameCase{"a\x7F.png", false}, PlainNameCase{"\x81/", false}),
    NumberedBy([](const PlainNameCase& c) { return c.name; }));

TEST(Files, IsInsideFolderComparesWholeFoldersAfterResolving) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir / "work/TEMP");
    std::filesystem::create_directories(dir / "workshop");
    // The link gives the same folder a second spelling that shares no text with "work" in its last
    // part.
    std::filesystem::create_symlink(dir / "work", dir / "alias");
    const std::string work = dir / "work/";

    EXPECT_TRUE(IsInsideFolder(work, work));
    // The folder counts as inside itself, with or without the closing slash.
    EXPECT_TRUE(IsInsideFolder(dir / "work", work));
    EXPECT_TRUE(IsInsideFolder(dir / "work/TEMP/new.jww", work)); // a file that does not exist yet
    EXPECT_TRUE(IsInsideFolder(dir / "workshop/../work/a.jww", work));
    EXPECT_TRUE(IsInsideFolder(dir / "alias/a.jww", work)); // through a symbolic link
    // "workshop" begins with the letters of "work", so comparing the texts without regard to
    // folder borders would accept it.
    EXPECT_FALSE(IsInsideFolder(dir / "workshop/a.jww", work));
    // The text begins with the work folder, but ".." leads out of it again. The path has to be
    // resolved before it is compared.
    EXPECT_FALSE(IsInsideFolder(dir / "work/../a.jww", work));
    EXPECT_FALSE(IsInsideFolder(dir.Path(), work));
    EXPECT_FALSE(IsInsideFolder("", work));
}

TEST(Files, IsSameFileFollowsTheFileNotTheSpelling) {
    ScratchFolder dir;
    WriteBytes(dir / "plan.jww", "a");
    WriteBytes(dir / "Plan.jww", "b"); // another file on a file system that keeps case apart
    std::filesystem::create_hard_link(dir / "plan.jww", dir / "hard.jww");
    std::filesystem::create_directories(dir / "sub");
    const std::string plan = dir / "plan.jww";

    EXPECT_TRUE(IsSameFile(plan, dir / "sub/../plan.jww"));
    // A hard link is a second name for the same file, so resolving the paths is not enough here;
    // the identity of the file decides.
    EXPECT_TRUE(IsSameFile(plan, dir / "hard.jww"));
    EXPECT_FALSE(IsSameFile(plan, dir / "Plan.jww"));
    // Without a file there is no identity to compare, so two missing paths are the same when they
    // resolve to the same place.
    EXPECT_TRUE(IsSameFile(dir / "new.jww", dir / "sub/../new.jww")); // neither exists yet
    EXPECT_FALSE(IsSameFile(plan, dir / "new.jww"));
    EXPECT_FALSE(IsSameFile(plan, ""));
}

TEST(Files, RemoveFolderTreeDoesNotFollowSymbolicLinks) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir / "keep");
    WriteBytes(dir / "keep/precious.txt", "mine");
    std::filesystem::create_directories(dir / "gone/sub/deeper");
    WriteBytes(dir / "gone/sub/deeper/a", "1");
    // Both links lead out of the tree, one to a folder and one to a file. Removal must delete the
    // links themselves and leave their targets.
    std::filesystem::create_symlink(dir / "keep", dir / "gone/link-to-folder");
    std::filesystem::create_symlink(dir / "keep/precious.txt", dir / "gone/sub/link-to-file");

    EXPECT_TRUE(RemoveFolderTree(dir / "gone/"));
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
    EXPECT_EQ(ReadBytes(dir / "keep/precious.txt"), "mine");
    EXPECT_TRUE(RemoveFolderTree(dir / "missing")); // gone already

    // A symbolic link to a folder is not a folder to empty.
    std::filesystem::create_symlink(dir / "keep", dir / "alias");
    // With a closing slash the system follows the link and reports the folder behind it. The link
    // has to be recognised in spite of the slash, or the contents of "keep" would be deleted.
    EXPECT_FALSE(RemoveFolderTree(dir / "alias/"));
    EXPECT_EQ(ReadBytes(dir / "keep/precious.txt"), "mine");
}

TEST(Files, MoveFileNoReplaceKeepsAnExistingTarget) {
    ScratchFolder dir;
    WriteBytes(dir / "a", "A");
    WriteBytes(dir / "b", "B");
    // A plain rename() would replace "b" without a word. The refused move also leaves "a" in
    // place, as the next move needs it.
    EXPECT_FALSE(MoveFileNoReplace(dir / "a", dir / "b"));
    EXPECT_EQ(ReadBytes(dir / "b"), "B");
    EXPECT_TRUE(MoveFileNoReplace(dir / "a", dir / "c"));
    EXPECT_EQ(ReadBytes(dir / "c"), "A");
    EXPECT_FALSE(PathExists(dir / "a"));
}

TEST(Files, ReadFileBytesRefusesFilesOverTheLimit) {
    ScratchFolder dir;
    WriteBytes(dir / "f", "12345");
    std::string bytes = "old";
    // The limit is inclusive: 5 bytes pass a limit of 5 and fail a limit of 4. The earlier content
    // of the string is replaced, not extended.
    EXPECT_TRUE(ReadFileBytes(dir / "f", bytes, 5));
    EXPECT_EQ(bytes, "12345");
    EXPECT_FALSE(ReadFileBytes(dir / "f", bytes, 4));
    EXPECT_FALSE(ReadFileBytes(dir.Path(), bytes, 100)); // a folder
    EXPECT_FALSE(ReadFileBytes(dir / "missing", bytes, 100));
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(ReadFileBytes(dir / "pipe", bytes, 100)); // refused, without waiting for a writer
    EXPECT_EQ(FileSizeOf(dir / "f"), 5);
    // -1 keeps a missing file apart from an empty one, whose size is 0.
    EXPECT_EQ(FileSizeOf(dir / "missing"), -1);
}

TEST(Files, FilesHaveSameContentComparesBytes) {
    ScratchFolder dir;
    WriteBytes(dir / "a", std::string(100000, 'x'));
    WriteBytes(dir / "b", std::string(100000, 'x'));
    std::string other(100000, 'x');
    // Only the last of 100,000 bytes differs, so neither the size nor the first part of the files
    // gives the answer.
    other[99999] = 'y';
    WriteBytes(dir / "c", other);
    EXPECT_TRUE(FilesHaveSameContent(dir / "a", dir / "b"));
    EXPECT_FALSE(FilesHaveSameContent(dir / "a", dir / "c"));
    // A file that cannot be read counts as different, not as an error of its own.
    EXPECT_FALSE(FilesHaveSameContent(dir / "a", dir / "missing"));
}

TEST(Files, CreateFolderPathMakesTheMissingParents) {
    ScratchFolder dir;
    EXPECT_TRUE(CreateFolderPath(dir / "x/y/z/", 0700));
    EXPECT_TRUE(DirectoryExists(dir / "x/y/z"));
    // The call asks for a state, not for an action, so a folder that is already there is a
    // success.
    EXPECT_TRUE(CreateFolderPath(dir / "x/y/z", 0700)); // exists already
    WriteBytes(dir / "file", "");
    // A file stands where a parent folder is needed, so the path cannot be made.
    EXPECT_FALSE(CreateFolderPath(dir / "file/sub", 0700));
}

} // namespace
} // namespace karvo
