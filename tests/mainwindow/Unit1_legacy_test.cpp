// JWC drawings and JWK symbols in the main window: opening from the command line, the refusal of a
// bad signature, damaged files, the reload in place, the paper range and jump views, the layer
// tree reset.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "support/JwcFixture.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QAction>

#include <cmath>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// In nanoseconds, like the file ages it is compared with.
constexpr int64_t kBaseTime = 1650000000LL * 1000000000LL;

class LegacyWindowTest : public MainWindowTest {
protected:
    // An A4 drawing at base 297 (factor 1) with `lines` horizontal lines 200 long.
    JwcFixture Drawing(int lines) {
        // With factor 1 the coordinates come out as written, so the tests can use them directly:
        // the lines lie at heights 0, 10, 20 and so on, and the upper extent is 10 * (lines - 1).
        JwcFixture f;
        f.Block2[11] = "4";
        f.Block2[30] = "297";
        for (int i = 0; i < lines; ++i)
            f.Lines.push_back({0, static_cast<float>(10 * i), 200, static_cast<float>(10 * i)});
        return f;
    }
    // Writing again under the same name replaces the file, which the reload test uses to change
    // the open drawing.
    std::string Write(const JwcFixture& f, const std::string& name = "plan.jwc") {
        const std::string path = DrawingPath(name);
        f.WriteTo(path);
        return path;
    }
    // Read from the paint box at each call, because the expected views depend on its size at that
    // moment.
    int32_t Width() { return Window().PaintBox1->width(); }
    int32_t Height() { return Window().PaintBox1->height(); }
};

TEST_F(LegacyWindowTest, TheCommandLineOpensAJwcDrawingFitted) {
    // The file has to exist before the window starts, as its path is handed over on the command
    // line.
    const std::string path = Write(Drawing(3));
    TForm1& w = Start({path});
    // The drawing is not open yet when Start returns. Waiting for the file's age as well as its
    // name keeps the checks below from running before both are recorded.
    ASSERT_TRUE(WaitUntil([&] { return w.CurrentFile == path && w.CurrentFileAge > 0; }, 5000));
    EXPECT_EQ(w.Caption(), "KARVO - " + path);
    // The states differ from those of a JWK symbol in the last item only, which is on here and off
    // there.
    EXPECT_EQ(FileItemStates(), (std::array<bool, 7>{true, false, false, false, false, true, true}));
    EXPECT_EQ(w.JwcDoc->Lines.size(), 3u);
    EXPECT_NEAR(DrawingExtents.MaxX, 200, 1e-9);
    EXPECT_NEAR(DrawingExtents.MaxY, 20, 1e-9);
    EXPECT_GT(PaintedPixels(), 100);
    EXPECT_TRUE(notices_.empty());
}

TEST_F(LegacyWindowTest, AJwkSymbolOpensWithItsOwnMenuStates) {
    TForm1& w = Start();
    JwkFixture s;
    s.Lines.push_back({0, 0, 50, 50});
    const std::string path = DrawingPath("part.jwk");
    s.WriteTo(path);
    w.OpenDrawingFile(path);
    ASSERT_EQ(w.CurrentFile, path);
    EXPECT_EQ(w.Caption(), "KARVO - " + path);
    EXPECT_EQ(FileItemStates(), (std::array<bool, 7>{true, false, false, false, false, true, false}));
    EXPECT_EQ(w.JwkDoc->Lines.size(), 1u);
    EXPECT_NEAR(DrawingExtents.MaxX, 50, 1e-9);
    EXPECT_EQ(DrawingExtents.MinX, 0);
}

TEST_F(LegacyWindowTest, ABadSignatureChangesNothing) {
    TForm1& w = Start();
    const std::string good = Write(Drawing(2));
    w.OpenDrawingFile(good);
    ASSERT_EQ(w.CurrentFile, good);
    const std::string caption = w.Caption();
    const QImage picture = w.BackBuffer.copy();
    // Five lines instead of two, so a file that was wrongly accepted would show in the line count
    // as well as in the caption and picture.
    JwcFixture bad = Drawing(5);
    bad.Signature = "jw_cad(c)data......?";
    w.OpenDrawingFile(Write(bad, "bad.jwc"));
    JwkFixture badSymbol;
    // Differs from the bad JWC signature in its last character only, and has to be refused for a
    // symbol.
    badSymbol.Signature = "jw_cad(c)data.......";
    badSymbol.WriteTo(DrawingPath("bad.jwk"));
    w.OpenDrawingFile(DrawingPath("bad.jwk"));
    EXPECT_EQ(w.CurrentFile, good);
    EXPECT_EQ(w.Caption(), caption);
    EXPECT_EQ(w.JwcDoc->Lines.size(), 2u);
    EXPECT_EQ(w.BackBuffer, picture);
    // A refused signature is silent, unlike a damaged file, which brings up one notice.
    EXPECT_TRUE(notices_.empty());
}

TEST_F(LegacyWindowTest, ADamagedDrawingShowsTheNoticeAndWhatWasRead) {
    TForm1& w = Start();
    const JwcFixture f = Drawing(3);
    const std::string path = DrawingPath("cut.jwc");
    // Keeps two whole line records of 22 bytes and 5 bytes of the third, so the cut falls inside a
    // record. The partial line has to be dropped: two lines remain, and the upper extent is 10
    // instead of 20.
    WriteTestFile(path, f.Bytes().substr(0, f.LinesOffset() + 2 * 22 + 5));
    w.OpenDrawingFile(path);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], "メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。"_sjis);
    EXPECT_EQ(w.JwcDoc->Lines.size(), 2u);
    EXPECT_NEAR(DrawingExtents.MaxY, 10, 1e-9);
}

TEST_F(LegacyWindowTest, OpeningAnotherKindEmptiesTheOtherDocuments) {
    TForm1& w = Start();
    w.OpenDrawingFile(Write(Drawing(2)));
    // Confirms that the first document was filled, so finding it empty later means that it was
    // cleared.
    ASSERT_EQ(w.JwcDoc->Lines.size(), 2u);
    JwkFixture s;
    s.Lines.push_back({0, 0, 5, 5});
    s.WriteTo(DrawingPath("part.jwk"));
    w.OpenDrawingFile(DrawingPath("part.jwk"));
    EXPECT_TRUE(w.JwcDoc->Lines.empty());
    EXPECT_EQ(w.JwkDoc->Lines.size(), 1u);
}

TEST_F(LegacyWindowTest, ARewrittenDrawingReloadsInPlace) {
    const std::string path = Write(Drawing(2));
    // The age is fixed before opening, so the window records exactly this value and the later one
    // differs by a known step.
    ASSERT_TRUE(SetFileAge(path, kBaseTime));
    TForm1& w = Start();
    w.OpenDrawingFile(path);
    ASSERT_EQ(w.JwcDoc->Lines.size(), 2u);
    // Three times the opening scale, so a reload that fits the drawing again would be seen.
    // ViewRight is derived from the scale and has to be updated with it.
    ViewScale *= 3;
    ViewRight = ViewLeft + ViewWidth / ViewScale;
    const double scale = ViewScale, left = ViewLeft;
    Write(Drawing(5));
    // A single nanosecond is enough to count as a change, so ages must not be rounded to whole
    // seconds anywhere on the way.
    ASSERT_TRUE(SetFileAge(path, kBaseTime + 1));
    w.Timer1Timer();
    EXPECT_EQ(w.JwcDoc->Lines.size(), 5u);
    EXPECT_EQ(w.CurrentFileAge, kBaseTime + 1);
    EXPECT_EQ(ViewScale, scale);
    EXPECT_EQ(ViewLeft, left);
    // Five lines reach a height of 40, so the extents were computed again although the view stayed
    // as it was.
    EXPECT_NEAR(DrawingExtents.MaxY, 40, 1e-9);
    EXPECT_EQ(w.CurrentFile, path);
}

TEST_F(LegacyWindowTest, PaperRangeAndJumpViewsOfAnA4Drawing) {
    TForm1& w = Start();
    w.OpenDrawingFile(Write(Drawing(1)));
    w.ShowPaperRange();
    // A4 lying on its side with its lower left corner at the origin: 297 wide and 210 high.
    ExpectWindow(PaperWindow(TFrame{0, 0, 297, 210}, Width(), Height()), "A4 paper");
    // The header places no jump views: each shows the paper frame at magnification 1.
    for (int n : {1, 5, 8}) {
        w.ShowJumpPosition(n);
        ExpectWindow(JumpWindow(TFrame{0, 0, 297, 210}, 0, 0, 1, Width(), Height()), "jump");
    }
}

TEST_F(LegacyWindowTest, TheLayerLabelPutsTheDrawingsLayersBack) {
    TForm1& w = Start();
    JwcFixture f = Drawing(1);
    // In these indexes the first hex digit is the group and the second the layer, so 0x23 is 16 *
    // 2 + 3 = 35. A layer with its show flag at 0 becomes state 3, and one with only its edit flag
    // at 0 becomes state 2.
    f.LayerShow[0x23] = 0;
    f.LayerEdit[0x24] = 0;
    w.OpenDrawingFile(Write(f));
    EXPECT_EQ(GraAttribute->GetLayerState(0x23), 3);
    EXPECT_EQ(GraAttribute->GetLayerState(0x24), 2);
    // Changes one layer the file hides and one it shows, so putting the states back is checked in
    // both directions.
    GraAttribute->SetLayerState(0x23, 1);
    GraAttribute->SetLayerState(0x00, 3);
    w.Label2DblClick();
    EXPECT_EQ(GraAttribute->GetLayerState(0x23), 3);
    EXPECT_EQ(GraAttribute->GetLayerState(0x00), 1);
}

} // namespace
