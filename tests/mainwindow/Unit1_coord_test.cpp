// The coordinate file command: its two forms, the remembered folder, the overwrite question, and a
// name of neither form.
#include "mainwindow/Unit1.h"

#include "platform/Cp932.h"
#include "platform/Files.h"
#include "support/JwsFixture.h"
#include "support/JwwQueryFixture.h"
#include "support/SaveCommandFixture.h"

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// One of each element kind that both documents hold alike.
std::string Body() {
    // The same 600 goes into HeaderOf and JwsHeaderOf, because these bytes are put behind either
    // header.
    JwwBodyBuilder body(600);
    // The count must equal the elements that follow: the line, the text and the arc make 3. The
    // quotes in the text have to come out alike from both documents.
    body.Count(3).Line(BaseOn(1, 2), 0, 0, 100, 50).Text(TextAt(1, 2, 30, 2, "room \"A\""));
    body.Arc(BaseOn(0, 0), 10, 10, 5, 0, 3.14159, 0, 1, 0);
    // The second count is that of the block definitions, and it must be present even when there
    // are none.
    body.Count(0);
    return body.Data();
}

// Opens a small JWW plan and sends the coordinate command to a separate folder; answers_ holds one
// path for each save dialog, in order.
class CoordFileTest : public SaveCommandTest {
protected:
    TForm1& OpenPlan() {
        // The folder must exist before a save can write there, and it differs from the plan's own
        // so that a remembered folder can be told apart.
        std::filesystem::create_directories(DrawingPath("out"));
        WriteTestFile(DrawingPath("plan.jww"), FixtureHeaderBytes(HeaderOf(600)) + Body());
        return StartAndOpen(DrawingPath("plan.jww"));
    }
};

TEST_F(CoordFileTest, BothFormsAreWrittenWithTheirTexts) {
    TForm1& w = OpenPlan();
    // Preset to a folder other than the drawing's, so the InitialFolder checked below can only
    // come from this setting.
    w.Settings.CoordFileFolder = DrawingPath("out/");
    // The filter is the same both times; the extension of the answer picks the form.
    answers_ = {DrawingPath("out/plan.csv"), DrawingPath("out/plan.txt")};
    w.MnuFileSaveZahyoClick();
    EXPECT_EQ(w.StatusText(1), "CSVファイル保存を行いました。"_sjis);
    // The final text has replaced this one by now, so it is looked up among the texts shown
    // earlier.
    EXPECT_TRUE(Showed("CSVファイル保存中です..."_sjis));
    w.MnuFileSaveZahyoClick();
    EXPECT_EQ(w.StatusText(1), "TXTファイル保存を行いました。"_sjis);
    ASSERT_EQ(setups_.size(), 2u);
    EXPECT_EQ(setups_[0].FileName, "plan");
    EXPECT_EQ(setups_[0].InitialFolder, DrawingPath("out/"));
    EXPECT_EQ(setups_[0].Filter, "CSV File(*.csv)|*.csv|TXT File(*.txt)|*.txt");
    EXPECT_EQ(setups_[0].DefaultExt, "csv");
    const std::string csv = ReadTestFile(DrawingPath("out/plan.csv"));
    const std::string txt = ReadTestFile(DrawingPath("out/plan.txt"));
    // The forms differ in their separator, a comma here and a tab in the text file.
    EXPECT_NE(csv.find("LINE,"), std::string::npos) << csv;
    EXPECT_NE(txt.find("LINE\t"), std::string::npos) << txt;
}

TEST_F(CoordFileTest, ANameOfNeitherFormIsSaidSoAndItsFolderRemembered) {
    TForm1& w = OpenPlan();
    answers_ = {DrawingPath("out/coord.dat")};
    w.MnuFileSaveZahyoClick();
    EXPECT_EQ(w.StatusText(1), "座標ファイル保存しませんでした。"_sjis);
    EXPECT_FALSE(PathExists(DrawingPath("out/coord.dat")));
    // The folder is taken from the chosen name even though nothing was written.
    EXPECT_EQ(w.Settings.CoordFileFolder, DrawingPath("out/"));
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(w.Timer1Running());
}

TEST_F(CoordFileTest, ADeclinedOverwriteLeavesTheFileAndMakesNoBackup) {
    TForm1& w = OpenPlan();
    WriteTestFile(DrawingPath("out/a.csv"), "old");
    answers_ = {DrawingPath("out/a.csv")};
    // No must stop the command before the old file is touched, so both its content and the missing
    // backup are checked.
    answer_ = TMessageAnswer::No;
    w.MnuFileSaveZahyoClick();
    EXPECT_EQ(w.StatusText(1), "座標ファイル保存しませんでした。"_sjis);
    EXPECT_EQ(ReadTestFile(DrawingPath("out/a.csv")), "old");
    EXPECT_FALSE(PathExists(DrawingPath("out/a._CSV")));

    // Yes overwrites, still without a backup.
    answers_ = {DrawingPath("out/a.csv")};
    answer_ = TMessageAnswer::Yes;
    w.MnuFileSaveZahyoClick();
    EXPECT_NE(ReadTestFile(DrawingPath("out/a.csv")), "old");
    EXPECT_FALSE(PathExists(DrawingPath("out/a._CSV")));
}

TEST_F(CoordFileTest, AJwsSymbolAndAJwwDrawingOfTheSameElementsGiveTheSameFile) {
    TForm1& w = OpenPlan();
    answers_ = {DrawingPath("out/from-jww.csv")};
    w.MnuFileSaveZahyoClick();
    // Only the header differs from plan.jww, so a difference between the two outputs would come
    // from how the documents are handled.
    WriteTestFile(DrawingPath("plan.jws"), FixtureJwsHeaderBytes(JwsHeaderOf(600)) + Body());
    w.OpenDrawingFile(DrawingPath("plan.jws"));
    // If the symbol had not opened, both files would come from the JWW drawing and the comparison
    // would prove nothing.
    ASSERT_EQ(w.CurrentFile, DrawingPath("plan.jws"));
    answers_ = {DrawingPath("out/from-jws.csv")};
    w.MnuFileSaveZahyoClick();
    EXPECT_EQ(w.StatusText(1), "CSVファイル保存を行いました。"_sjis);
    EXPECT_EQ(ReadTestFile(DrawingPath("out/from-jws.csv")), ReadTestFile(DrawingPath("out/from-jww.csv")));
    EXPECT_TRUE(w.SaveZahyoTxt(DrawingPath("out/from-jws.txt")));
}

} // namespace
