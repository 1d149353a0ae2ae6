// Which files the thumbnail views list: the name masks, the kinds, hidden and non-regular entries,
// and the stable order.
#include "dialogs/ThumbnailFiles.h"

#include "platform/Cp932.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

using Names = std::vector<std::string>;

// A mask must cover the whole name, without regard to case. Unlike in the Windows search, "*.*"
// needs a dot in the name, and a mask with a slash matches nothing here. The last case guards
// against comparing single bytes: the trail byte of that character is 0x5C, the same as the
// backslash in the mask.
TEST(NameMask, MatchesLikeTheSystemSearch) {
    struct Case {
        const char* Mask;
        std::string Name;
        bool Matches;
    };
    const Case cases[] = {
        {"*.jww", "a.jww", true},
        {"*.jww", "A.JWW", true},
        {"*.jww", "a.jww.bak", false},
        {"*.jww", "a.jw", false},
        {"*.jww.jww", "a.jww", false},
        {"A*.jww", "abc.jww", true},
        {"A*.jww", "babc.jww", false},
        {"?.1", "d.1", true},
        {"?.1", "dd.1", false},
        {"*", "anything", true},
        {"*.*", "x.txt", true},
        {"*.*", "noext", false},
        {"*/a.jww", "x/a.jww", false},
        {"a/*", "a/b", false},
        // "?" takes a whole two-byte character; its trail byte is no letter to fold.
        {"?.jww", "図.jww"_sjis, true},
        {"*\x5c.jww", "表.jww"_sjis, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesNameMask(c.Mask, c.Name), c.Matches) << c.Mask << " / " << c.Name;
}

// Names equal but for case are ordered by their bytes, so "A.jww" comes before "a.JWW". The
// underscore comes last because letters compare as capitals: 0x5F lies above "C" (0x43) but would
// lie below "c" (0x63).
TEST(NameOrder, LettersWithoutCaseThenBytes) {
    Names names{"b.jww", "B.jww", "a.JWW", "_x.jww", "A.jww", "c.jww"};
    std::sort(names.begin(), names.end(), NameLess);
    EXPECT_EQ(names, (Names{"A.jww", "a.JWW", "B.jww", "b.jww", "c.jww", "_x.jww"}));
}

class ListingTest : public ::testing::Test {
protected:
    // One byte of content is enough, because the listing goes by the name and the kind of entry
    // and not by what the file holds. The path of the folder already ends in a slash.
    void Make(const Names& names) {
        for (const std::string& name : names)
            WriteBytes(folder.Path() + name, "x");
    }
    ScratchFolder folder;
};

TEST_F(ListingTest, TheBrowserKindAllKeepsTheSixDrawingKinds) {
    Make({"a.JWW", "b.jwc", "c.txt", "d.1", "e.QDX", "f.jwk.bak", ".hidden.jww"});
    // The last extension decides, so "f.jwk.bak" is left out, and a name that starts with a dot is
    // skipped although it ends in ".jww".
    EXPECT_EQ(ListBrowserFiles(7, folder.Path()), (Names{"a.JWW", "b.jwc", "d.1", "e.QDX"}));
    EXPECT_EQ(ListBrowserFiles(3, folder.Path()), (Names{"a.JWW"}));
    EXPECT_EQ(ListBrowserFiles(2, folder.Path()), (Names{}));
}

TEST_F(ListingTest, OnlyPlainFilesAreListed) {
    Make({"a.jww", "z.jww"});
    std::filesystem::create_directory(folder.Path() + "folder.jww");
    std::filesystem::create_symlink(folder.Path() + "a.jww", folder.Path() + "link.jww");
    std::filesystem::create_symlink(folder.Path() + "gone.jww", folder.Path() + "dangling.jww");
    // Links are followed: one that leads to a plain file is listed under its own name, while the
    // dangling one and the folder are dropped in spite of their extension.
    EXPECT_EQ(ListBrowserFiles(3, folder.Path()), (Names{"a.jww", "link.jww", "z.jww"}));
}

// A missing folder gives an empty list and no exception.
TEST_F(ListingTest, AFolderThatIsGoneListsNothing) {
    EXPECT_TRUE(ListBrowserFiles(7, folder.Path() + "gone/").empty());
    EXPECT_TRUE(ListIndexPrintFiles(9, folder.Path() + "gone/", "*").empty());
}

TEST_F(ListingTest, ThePrintKindsAndTheMask) {
    Make({"a.jwc", "b.JWK", "c.jww", "d.jws", "e.1", "f.qdx", "g.txt", "A2.JWW"});
    const std::string f = folder.Path();
    // "a.jwc" comes before "A2.JWW" because the dot (0x2E) is lower than "2" (0x32) once case is
    // ignored.
    EXPECT_EQ(ListIndexPrintFiles(7, f, "*"), (Names{"a.jwc", "A2.JWW", "c.jww", "f.qdx"}));
    EXPECT_EQ(ListIndexPrintFiles(8, f, "*"), (Names{"b.JWK", "d.jws"}));
    // An empty mask works like "*".
    EXPECT_EQ(ListIndexPrintFiles(9, f, ""),
              (Names{"a.jwc", "A2.JWW", "b.JWK", "c.jww", "d.jws", "e.1", "f.qdx"}));
    EXPECT_EQ(ListIndexPrintFiles(3, f, "a*"), (Names{"A2.JWW"}));
    // The mask with the kind's extension: "*.jww" with kind 3 looks for "*.jww.jww".
    EXPECT_TRUE(ListIndexPrintFiles(3, f, "*.jww").empty());
    // The mask applies to the name before the extension, so "?" drops "A2.JWW" with its two
    // characters.
    EXPECT_EQ(ListIndexPrintFiles(9, f, "?"), (Names{"a.jwc", "b.JWK", "c.jww", "d.jws", "e.1", "f.qdx"}));
}

// An existing folder comes back with exactly one slash at the end, so a file name can be appended
// directly. A folder that is gone or an empty path gives an empty string.
TEST_F(ListingTest, TheStartFolder) {
    std::filesystem::create_directory(folder.Path() + "sub");
    EXPECT_EQ(StartFolderOf(folder.Path() + "sub"), folder.Path() + "sub/");
    EXPECT_EQ(StartFolderOf(folder.Path() + "sub//"), folder.Path() + "sub/");
    EXPECT_EQ(StartFolderOf(folder.Path() + "gone/"), "");
    EXPECT_EQ(StartFolderOf(""), "");
}

} // namespace
