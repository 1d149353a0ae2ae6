// The conversion commands of JWC drawings and JWK symbols: the save dialog, the target checks, the
// status texts, the files written (read back by our readers), and the open drawing left as it was.
#include "mainwindow/Unit1.h"

#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "support/JwcFixture.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QAction>

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Runs the conversion command on real files and judges it by loading what it wrote into a fresh
// TJwwData or TJwsData. A test writes a fixture with WriteDrawing or WriteSymbol, opens it with
// Open, sets dialogAnswer_ and then triggers the action. The save dialog is a lambda that logs its
// setup in setups_ and returns dialogAnswer_ as it stands at that moment, so the answer may change
// between two commands. Message boxes take the inherited answer_ and are logged in messages_.
// After a conversion the tests also look at the window's own documents, because the source must
// stay open and the target models must end up empty.
class ConvertCommandTest : public MainWindowTest {
protected:
    // An A4 drawing at base 297 (factor 1): two lines, a text of style 1 and a point.
    std::string WriteDrawing(const std::string& name = "plan.jwc") {
        JwcFixture f;
        f.Block2[11] = "4";
        f.Block2[30] = "297";
        // The text below uses this entry; its 30 comes back as a SizeX of 3 in the JWW drawing.
        f.Styles[1] = {2, 30, 30, 5};
        // This diagonal alone fixes the extents at (0, 0)-(297, 210), from which the expected
        // centre (148.5, 105) follows.
        f.Lines.push_back({0, 0, 297, 210});
        f.Lines.push_back({10, 10, 100, 10});
        f.AddText({10, 20, 40, 20, 0, 1}, "text");
        // The point lies exactly on that centre, so it must land on 0 in a JWW drawing.
        f.Points.push_back({148.5f, 105});
        const std::string path = DrawingPath(name);
        f.WriteTo(path);
        return path;
    }
    // A symbol at scale 2 with one line.
    std::string WriteSymbol(const std::string& name = "mark.jwk") {
        JwkFixture f;
        // The coordinates are divided by this scale on conversion: the line from 10 to 30 becomes
        // one from 5 to 15.
        f.Scale = "2";
        f.Lines.push_back({10, 0, 30, 0});
        const std::string path = DrawingPath(name);
        f.WriteTo(path);
        return path;
    }
    // Opens `path`; every save dialog answers `answer_` (nothing: cancelled).
    TForm1& Open(const std::string& path) {
        TForm1& w = Start();
        // The lambda has to be in place before a command runs; it captures the fixture and not a
        // value, so later changes of dialogAnswer_ count.
        w.SaveDialogAnswer = [this](const TSaveDialogSetup& setup) -> std::optional<std::string> {
            setups_.push_back(setup);
            return dialogAnswer_;
        };
        w.OpenDrawingFile(path);
        // A file that failed to open would make the later refusals look like results of the
        // conversion.
        EXPECT_EQ(w.CurrentFile, path);
        return w;
    }

    // Empty until a test sets it, which stands for a cancelled dialog.
    std::optional<std::string> dialogAnswer_;
    std::vector<TSaveDialogSetup> setups_;
};

} // namespace

TEST_F(ConvertCommandTest, AJwcDrawingBecomesAJwwDrawingAndStaysOpen) {
    const std::string plan = WriteDrawing();
    TForm1& w = Open(plan);
    dialogAnswer_ = DrawingPath("plan.jww");
    w.MnuFileJWCtoJWW->trigger();
    // The entry is indexed next, so a missing dialog must end the test here.
    ASSERT_EQ(setups_.size(), 1u);
    EXPECT_EQ(setups_[0].Filter, "JWW File(*.jww)|*.jww");
    EXPECT_EQ(setups_[0].DefaultExt, "jww");
    EXPECT_EQ(setups_[0].FileName, "plan");
    EXPECT_EQ(setups_[0].InitialFolder, FolderOfPath(plan));
    EXPECT_EQ(w.StatusText(1), "JWC→JWWファイル変換を行いました。"_sjis);
    EXPECT_TRUE(w.Timer1Running());

    TJwwData back;
    ASSERT_TRUE(back.LoadFromFile(*dialogAnswer_));
    EXPECT_EQ(back.Header.Version, 420);
    ASSERT_EQ(back.LineCount, 2);
    // The JWW origin is the middle of the sheet: 0 - 148.5 gives -148.5, and 210 - 105 gives 105.
    EXPECT_DOUBLE_EQ(back.Lines[0].StartX, -148.5);
    EXPECT_DOUBLE_EQ(back.Lines[0].EndY, 105);
    ASSERT_EQ(back.TextCount, 1);
    EXPECT_EQ(back.Texts[0].Text, "text");
    EXPECT_DOUBLE_EQ(back.Texts[0].SizeX, 3);
    ASSERT_EQ(back.PointCount, 1);
    EXPECT_DOUBLE_EQ(back.Points[0].X, 0);

    // The JWC drawing is still the open one, and the JWW model holds nothing.
    EXPECT_EQ(w.CurrentFile, plan);
    EXPECT_EQ(w.JwcDoc->Lines.size(), 2u);
    // The command fills this model on the way to the file, so anything left in it would sit beside
    // the open JWC drawing.
    EXPECT_EQ(w.JwwDoc->LineCount, 0);
    EXPECT_TRUE(w.JwwDoc->Lines.empty());
    EXPECT_TRUE(w.JwsDoc->OrderList.empty());
    // Its same-format save still writes a JWC drawing.
    dialogAnswer_ = DrawingPath("copy.jwc");
    // This save asks the same faked dialog, hence the new answer just before it.
    w.MnuFileSaveSameClick();
    EXPECT_TRUE(TJwcData::IsValidFile(*dialogAnswer_));
}

TEST_F(ConvertCommandTest, AJwcDrawingBecomesAJwsSymbolThroughItsWorker) {
    TForm1& w = Open(WriteDrawing());
    const std::string target = DrawingPath("plan.jws");
    // Called directly with a path, so no dialog and no status text are involved, only the returned
    // success.
    ASSERT_TRUE(w.SaveJwcAsJws(target));
    TJwsData back;
    ASSERT_TRUE(back.LoadFromFile(target));
    EXPECT_EQ(back.Version, 420);
    // The base point is the centre of the drawing's extents (0, 0)-(297, 210).
    EXPECT_DOUBLE_EQ(back.BasePoint.X, 148.5);
    EXPECT_DOUBLE_EQ(back.BasePoint.Y, 105);
    EXPECT_EQ(back.HeaderReals[8], 297);
    ASSERT_EQ(back.LineCount, 2);
    // The symbol keeps the drawing's coordinates and carries the centre in its base point, whereas
    // the JWW drawing has the centre subtracted.
    EXPECT_DOUBLE_EQ(back.Lines[0].EndX, 297);
    EXPECT_TRUE(w.JwsDoc->OrderList.empty()) << "the JWS model is emptied again";
    EXPECT_EQ(w.JwcDoc->Lines.size(), 2u);
}

TEST_F(ConvertCommandTest, AJwkSymbolBecomesAJwsSymbolWhateverTheChosenExtension) {
    TForm1& w = Open(WriteSymbol());
    // The extension is wrong on purpose: the open kind decides the format, so the file of this
    // name must still hold a JWS symbol.
    dialogAnswer_ = DrawingPath("mark.jww");
    w.MnuFileJWCtoJWW->trigger();
    ASSERT_EQ(setups_.size(), 1u);
    EXPECT_EQ(setups_[0].Filter, "JWS File(*.jws)|*.jws");
    EXPECT_EQ(setups_[0].DefaultExt, "jws");
    EXPECT_EQ(w.StatusText(1), "JWK→JWSファイル変換を行いました。"_sjis);
    TJwsData back;
    ASSERT_TRUE(TJwsData::IsValidFile(*dialogAnswer_));
    ASSERT_TRUE(back.LoadFromFile(*dialogAnswer_));
    ASSERT_EQ(back.LineCount, 1);
    EXPECT_DOUBLE_EQ(back.Lines[0].StartX, 5);
    EXPECT_DOUBLE_EQ(back.Lines[0].EndX, 15);
    EXPECT_EQ(back.LayerGroups[0].Scale, 2);
    EXPECT_EQ(w.CurrentFile, DrawingPath("mark.jwk"));
}

TEST_F(ConvertCommandTest, TheOpenFileIsRefusedAsTarget) {
    const std::string plan = WriteDrawing();
    // The bytes are taken before opening, so that any write to the source shows in the comparison
    // below.
    const std::string before = ReadTestFile(plan);
    TForm1& w = Open(plan);
    dialogAnswer_ = plan;
    // Yes would let an overwrite question pass, so only an outright refusal can keep the file.
    answer_ = TMessageAnswer::Yes;
    w.MnuFileJWCtoJWW->trigger();
    ASSERT_FALSE(messages_.empty());
    // The first message is already the error, so no overwrite question came before it.
    EXPECT_EQ(messages_.front().first, TMessageKind::ErrorOk);
    EXPECT_EQ(w.StatusText(1), "ファイル保存しませんでした。"_sjis);
    EXPECT_EQ(ReadTestFile(plan), before);
    EXPECT_FALSE(PathExists(DrawingPath("plan._JWC"))) << "nothing moved to a backup";
    EXPECT_TRUE(w.Timer1Running());
}

TEST_F(ConvertCommandTest, AnExistingTargetIsKeptWhenTheOverwriteIsDeclinedAndBackedUpWhenAccepted) {
    TForm1& w = Open(WriteDrawing());
    const std::string target = DrawingPath("old.jww");
    WriteTestFile(target, "old");
    dialogAnswer_ = target;
    answer_ = TMessageAnswer::No;
    w.MnuFileJWCtoJWW->trigger();
    EXPECT_EQ(w.StatusText(1), "ファイル保存しませんでした。"_sjis);
    EXPECT_EQ(ReadTestFile(target), "old");

    // The same target again with only the answer changed, so the difference in outcome comes from
    // the question alone.
    answer_ = TMessageAnswer::Yes;
    w.MnuFileJWCtoJWW->trigger();
    EXPECT_EQ(w.StatusText(1), "JWC→JWWファイル変換を行いました。"_sjis);
    EXPECT_TRUE(TJwwData::IsValidFile(target));
    // The backup keeps the stem and gets an underscore before the upper-case extension: old.jww
    // becomes old._JWW.
    EXPECT_EQ(ReadTestFile(DrawingPath("old._JWW")), "old");
}

TEST_F(ConvertCommandTest, AFailedConversionWritesNothingAndSaysSo) {
    TForm1& w = Open(WriteDrawing());
    // A text style the drawing does not have, as a damaged drawing may hold.
    w.JwcDoc->Texts[0].StyleNumber = 200;
    dialogAnswer_ = DrawingPath("plan.jww");
    w.MnuFileJWCtoJWW->trigger();
    EXPECT_EQ(w.StatusText(1), "JWC→JWWファイル変換出来ませんでした。"_sjis);
    EXPECT_FALSE(PathExists(*dialogAnswer_));
    EXPECT_EQ(w.JwwDoc->LineCount, 0) << "the target is emptied all the same";
    // The JWS conversion meets the same bad style number and must fail as cleanly, reporting it
    // through its return value.
    EXPECT_FALSE(w.SaveJwcAsJws(DrawingPath("plan.jws")));
    EXPECT_FALSE(PathExists(DrawingPath("plan.jws")));
    EXPECT_TRUE(w.JwsDoc->OrderList.empty());
}

TEST_F(ConvertCommandTest, ACancelledDialogOrAnotherKindConvertsNothing) {
    TForm1& w = Open(WriteDrawing());
    // dialogAnswer_ is still empty here, so the dialog counts as cancelled and the status text
    // stays blank.
    w.MnuFileJWCtoJWW->trigger();
    EXPECT_EQ(w.StatusText(1), "");
    EXPECT_TRUE(w.Timer1Running());

    const std::string drawing = DrawingPath("plan.jww");
    // A genuine JWW drawing is needed, since the check concerns the kind of the open file and the
    // file must therefore load.
    WriteTestFile(drawing, ReadTestFile(std::string(KARVO_TEST_DATA) + "/template.jww"));
    w.OpenDrawingFile(drawing);
    w.MnuFileJWCtoJWWClick();
    EXPECT_EQ(w.StatusText(1), "JWC/JWK形式ファイルを開いている場合にのみ利用可能です。"_sjis);
    // The single entry comes from the cancelled run above.
    EXPECT_EQ(setups_.size(), 1u) << "no dialog for another kind";
}
