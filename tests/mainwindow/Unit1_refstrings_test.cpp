// Jw_cad's reference strings: the reference file named in "Jw_win.jwf", its "%%" pairs, and which
// folder a bare file name is taken from.
#include "mainwindow/Unit1.h"

#include "foundation/jwwtype.h"
#include "platform/Cp932.h"
#include "support/MainWindowFixture.h"

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Each case is written over the same Jw_win.jwf and read back. Blanks around the value are
// dropped, a line starting with "end" in any letter case stops the search, and the first match
// wins. One blank before the equals sign is accepted, two are not.
TEST(RefFileName, TheFirstRefFileLineBeforeEndNamesTheFileUpperCased) {
    ScratchFolder folder;
    struct Case {
        std::string text;
        bool found;
        std::string name;
    };
    const Case cases[] = {
        {"[x]\r\n  ref_file = c:\\jww\\ref.txt  \r\nREF_FILE=other\r\n", true, "C:\\JWW\\REF.TXT"},
        {"REF_FILE=d:\\a.txt\n", true, "D:\\A.TXT"},
        {"END\r\nREF_FILE=c:\\jww\\ref.txt\r\n", false, ""},
        {"\tend of options\r\nREF_FILE=x\r\n", false, ""},
        {"REF_FILE  =x\r\n", false, ""},
        {"no such line\r\n", false, ""},
        {"REF_FILE = 図面\\参照.txt\r\n"_sjis, true, "図面\\参照.TXT"_sjis},
    };
    // In the Japanese case only .txt is raised to .TXT; both bytes of each two-byte character must
    // come through unchanged.
    for (const Case& c : cases) {
        WriteBytes(folder / "Jw_win.jwf", c.text);
        std::string name, asWritten;
        EXPECT_EQ(ReadRefFileNameFrom(folder / "Jw_win.jwf", name, asWritten), c.found) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
    }
    // The file still holds the last case here, which is how the name in its written letter case
    // can be checked next to the upper-cased one.
    std::string name, asWritten;
    ASSERT_TRUE(ReadRefFileNameFrom(folder / "Jw_win.jwf", name, asWritten));
    EXPECT_EQ(asWritten, "図面\\参照.txt"_sjis);
    EXPECT_FALSE(ReadRefFileNameFrom(folder / "missing.jwf", name, asWritten));
}

TEST(RefStrings, OnlyLinesWithAPercentNameWithoutBlanksAndATabCount) {
    ScratchFolder folder;
    WriteBytes(folder / "ref.txt", "%%OWNER\tDesign Office\r\n"
                                   "%% OWNER\tblank in the name\r\n"
                                   "OWNER\tno percent signs\r\n"
                                   "%%NOTAB value\r\n"
                                   "\tno name\r\n" +
                                       "%%全角　空白\tx\r\n"_sjis +
                                       "%%DATE\t2024\t04\x01\r\n"
                                       "%%OWNER\tsecond\n"
                                       "%%LAST\tno line end");
    std::vector<TRefStrList> pairs;
    ReadRefStrings(folder / "ref.txt", pairs);
    // Nine lines go in and four stay. A blank in the name drops a line, and the full-width blank
    // counts as one too.
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0].Name, "%%OWNER");
    EXPECT_EQ(pairs[0].Value, "Design Office");
    EXPECT_EQ(pairs[1].Name, "%%DATE");
    // The name ends at the first tab, which leaves 2024, a tab, 04 and a control character;
    // without the last tab and the control character that is 202404.
    EXPECT_EQ(pairs[1].Value, "202404"); // further tabs go with the control characters
    EXPECT_EQ(pairs[2].Value, "second"); // duplicates are kept
    EXPECT_EQ(pairs[3].Value, "no line end");
}

// InstallJwCad must run before Start, because the window finds Jw_cad through the karvo.ini it
// reads when it starts.
class RefStringWindowTest : public MainWindowTest {
protected:
    // Jw_cad in `jw/` of the drawings folder, its settings file naming `refLine`.
    void InstallJwCad(const std::string& refLine) {
        std::filesystem::create_directories(DrawingPath("jw"));
        WriteBytes(DrawingPath("jw/Jw_win.jwf"), "[options]\r\n" + refLine + "\r\nEND\r\n");
        // Jw_win.exe itself is never created: BOOTJ only serves to find the folder where
        // Jw_win.jwf lies.
        WriteBytes(Home() + "karvo.ini", "[File]\r\nBOOTJ=" + DrawingPath("jw/Jw_win.exe") + "\r\n");
    }
};

TEST_F(RefStringWindowTest, WithoutADrawingABareNameIsLookedForBesideJwCad) {
    InstallJwCad("REF_FILE=ref.txt");
    WriteBytes(DrawingPath("jw/ref.txt"), "%%A\tfrom Jw_cad's folder\r\n");
    TForm1& w = Start();
    // The name is kept upper-cased although the file on disk is ref.txt, so the file has to be
    // found without regard to letter case.
    EXPECT_EQ(w.RefFileName, "REF.TXT");
    ASSERT_EQ(RefStringCount, 1);
    EXPECT_EQ(RefStrings[0].Value, "from Jw_cad's folder");
}

TEST_F(RefStringWindowTest, ABareNameIsTakenFromTheFolderOfEachOpenedDrawing) {
    InstallJwCad("REF_FILE=ref.txt");
    for (const char* folder : {"a", "b"})
        std::filesystem::create_directories(DrawingPath(folder));
    // The settings say ref.txt and the disk says Ref.Txt, which must still match. Folder b gets no
    // such file, so the second drawing finds nothing.
    WriteBytes(DrawingPath("a/Ref.Txt"), "%%A\tfolder a\r\n");
    const std::string first = CopyTestData("Test1.jww", "a/x.jww");
    const std::string second = CopyTestData("Test1.jww", "b/y.jww");
    TForm1& w = Start();
    w.OpenDrawingFile(first);
    ASSERT_EQ(RefStringCount, 1);
    EXPECT_EQ(RefStrings[0].Value, "folder a");
    // A folder without the file: the list is emptied.
    w.OpenDrawingFile(second);
    // The count and the list are separate globals and must be emptied together, or the pairs of
    // folder a would stay in use for y.jww.
    EXPECT_EQ(RefStringCount, 0);
    EXPECT_TRUE(RefStrings.empty());
}

TEST_F(RefStringWindowTest, ANamedFolderIsUsedWhateverTheDrawing) {
    std::filesystem::create_directories(DrawingPath("lists"));
    WriteBytes(DrawingPath("lists/names.txt"), "%%B\tfixed list\r\n");
    // The setting holds a full path here. The drawing lies in another folder without a list, so
    // the pair can only come from lists/names.txt.
    InstallJwCad("REF_FILE=" + DrawingPath("lists/names.txt"));
    TForm1& w = Start();
    w.OpenDrawingFile(CopyTestData("Test1.jww", "z.jww"));
    ASSERT_EQ(RefStringCount, 1);
    EXPECT_EQ(RefStrings[0].Name, "%%B");
}

TEST_F(RefStringWindowTest, NoJwCadSettingsLeaveTheListEmpty) {
    // No karvo.ini is written, so no Jw_cad folder is known and no reference file is named.
    TForm1& w = Start();
    EXPECT_EQ(w.RefFileName, "");
    EXPECT_EQ(RefStringCount, 0);
}

} // namespace
