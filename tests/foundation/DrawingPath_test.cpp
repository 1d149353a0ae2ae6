// Stored Windows paths resolved against the drawing's folder.

#include "foundation/DrawingPath.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace karvo {
namespace {

class DrawingPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's name over the X's, so this must be an array that can be
        // changed and not a pointer to a literal.
        char pattern[] = "/tmp/karvo-drawingpath-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_TRUE(CreateFolder(folder + "/sub"));
        // This name and sub/plan.png differ in case as well as in place, so a result shows which
        // of the two files was found.
        Touch("PLAN.PNG");
        Touch("sub/plan.png");
        Touch("\x95\x5c.png"); // a two-byte character whose second byte is 0x5C
    }
    void TearDown() override { RemoveFolderTree(folder); }
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    void Touch(const std::string& name) { std::ofstream(ToFsPath(folder + "/" + name)) << "x"; }

    std::string folder;
};

// A relative path keeps its subfolders, with backslashes turned into slashes. A path with a drive
// or a share is reduced to its last name, which is then looked for in the drawing's folder. The
// result is empty unless a file is there.
TEST_F(DrawingPathTest, ResolvesStoredPathsAgainstTheDrawingFolder) {
    const struct {
        const char* stored;
        std::string expected; // relative to the folder, "" = not found
    } cases[] = {
        {"PLAN.PNG", "PLAN.PNG"},
        {"sub\\plan.png", "sub/plan.png"},
        {"sub/plan.png", "sub/plan.png"},
        {".\\sub\\plan.png", "./sub/plan.png"},
        {"C:\\WORK\\PLAN.PNG", "PLAN.PNG"}, // another machine's drive: the name in the folder
        {"c:PLAN.PNG", "PLAN.PNG"},
        {"\\\\server\\share\\PLAN.PNG", "PLAN.PNG"},
        {"D:\\x\\missing.png", ""},
        {"missing.png", ""},
        {"sub", ""},                      // a folder is not a file
        {"\x95\x5c.png", "\x95\x5c.png"}, // the 0x5C inside the character is no separator
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveDrawingPath(c.stored, folder), c.expected.empty() ? "" : folder + "/" + c.expected)
            << c.stored;
    }
    // A slash at the end of the folder is not doubled.
    EXPECT_EQ(ResolveDrawingPath("PLAN.PNG", folder + "/"), folder + "/PLAN.PNG");
}

TEST_F(DrawingPathTest, NativeAbsolutePathIsUsedAsItStands) {
    // The folder argument plays no part here, so it may be one that does not exist, or empty.
    EXPECT_EQ(ResolveDrawingPath(folder + "/sub/plan.png", "/elsewhere"), folder + "/sub/plan.png");
    EXPECT_EQ(ResolveDrawingPath(folder + "/sub/plan.png", ""), folder + "/sub/plan.png");
    EXPECT_EQ(ResolveDrawingPath(folder + "/nothing.png", folder), "");
}

TEST_F(DrawingPathTest, WithoutAFolderOnlyNativePathsResolve) {
    EXPECT_EQ(ResolveDrawingPath("PLAN.PNG", ""), "");
    EXPECT_EQ(ResolveDrawingPath("C:\\WORK\\PLAN.PNG", ""), "");
}

TEST_F(DrawingPathTest, NamesThatAreNotRegularFilesAreNotFound) {
    // A pipe has a name in the folder, but opening one for reading blocks until something writes
    // to it, so existing is not enough.
    ASSERT_EQ(mkfifo(ToFsPath(folder + "/pipe.png").c_str(), 0600), 0);
    EXPECT_EQ(ResolveDrawingPath("pipe.png", folder), "");
    ASSERT_EQ(symlink((folder + "/PLAN.PNG").c_str(), ToFsPath(folder + "/link.png").c_str()), 0);
    EXPECT_EQ(ResolveDrawingPath("link.png", folder), folder + "/link.png"); // a link to a file is that file
}

TEST(StoredFileNameTest, SplitsAtEverySeparator) {
    EXPECT_EQ(StoredFileName("C:\\a\\b.png"), "b.png");
    // Slash, backslash and colon all separate; the last of them decides, here the colon.
    EXPECT_EQ(StoredFileName("a/b\\c:d.png"), "d.png");
    EXPECT_EQ(StoredFileName("plain"), "plain");
    EXPECT_EQ(StoredFileName("dir\\"), "");
    // The text has to be read character by character. A search for the last 0x5C byte would find
    // the second half of the character and return ".png".
    EXPECT_EQ(StoredFileName("dir\\\x95\x5c.png"), "\x95\x5c.png");
}

TEST(FolderOfPathTest, CutsAtTheLastSlash) {
    EXPECT_EQ(FolderOfPath("/home/u/a.jww"), "/home/u");
    EXPECT_EQ(FolderOfPath("a.jww"), "");
    // The root keeps its slash, because an empty result already means a path without a folder, as
    // for "a.jww".
    EXPECT_EQ(FolderOfPath("/a.jww"), "/");
}

} // namespace
} // namespace karvo
