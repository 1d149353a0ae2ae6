// The file watch: a changed file is reloaded in place with the view kept, an older or equal time
// stamp is left alone, a vanished file is reported, and an interval of 0 stops the watch.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "support/GzipFixture.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Stamps count nanoseconds, so kBaseTime + 1 is newer than kBaseTime and still falls in the same
// second.
constexpr int64_t kSecond = 1000000000LL;
constexpr int64_t kBaseTime = 1650000000LL * kSecond;

// A version-700 drawing of `lines` lines and one bound image of that name and content.
std::string DrawingBytes(int lines, const std::string& imageName = {}, const std::string& image = {}) {
    FixtureHeader h;
    h.Version = 700;
    JwwBodyBuilder body(700);
    body.Count(static_cast<uint32_t>(lines));
    // Line i runs level at height i, so the count also fixes the top extent: 5 lines reach from 0
    // to 4.
    for (int i = 0; i < lines; ++i)
        body.Line(FixtureBase{}, 0, i, 100, i);
    body.Count(0);
    if (imageName.empty()) {
        body.ImageCount(0);
    } else {
        // The image goes in as a gzip member under its name plus ".gz", which is why opening
        // leaves both "old.bmp.gz" and the unpacked "old.bmp" in TempFolder.
        body.ImageCount(1).Image(imageName + ".gz", MakeGzipMember(image, imageName));
    }
    return FixtureHeaderBytes(h) + body.Data();
}

class WatchTest : public MainWindowTest {
protected:
    // The stamp is set after the write, because writing gives the file the current time. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    void Rewrite(const std::string& bytes, int64_t age) {
        WriteTestFile(path_, bytes);
        ASSERT_TRUE(SetFileAge(path_, age));
    }
    // path_ must be set before Rewrite, which writes to it. The check is an EXPECT because ASSERT
    // macros need a function returning void.
    TForm1& OpenWatched(const std::string& bytes) {
        path_ = DrawingPath("watched.jww");
        Rewrite(bytes, kBaseTime);
        TForm1& w = Start();
        w.OpenDrawingFile(path_);
        EXPECT_EQ(w.CurrentFileAge, kBaseTime);
        return w;
    }
    std::string path_;
};

TEST_F(WatchTest, AFileRewrittenWithinTheSameSecondIsReloadedKeepingTheView) {
    TForm1& w = OpenWatched(DrawingBytes(2));
    ASSERT_EQ(w.JwwDoc->LineCount, 2);
    // The user zoomed somewhere else meanwhile.
    ViewScale *= 3;
    ViewLeft += 7;
    // The right edge follows from the left edge, width and scale, so it is recomputed to keep the
    // view globals consistent after the zoom.
    ViewRight = ViewLeft + ViewWidth / ViewScale;
    // Copies are taken because the reload works on the same globals; comparing those with
    // themselves would prove nothing.
    const double scale = ViewScale, left = ViewLeft, top = ViewTop;
    w.ZoomFactor = 4;

    Rewrite(DrawingBytes(5), kBaseTime + 1);
    // The tick is called directly, so the test need not wait out the 15000 ms interval.
    w.Timer1Timer();
    EXPECT_EQ(w.JwwDoc->LineCount, 5);
    EXPECT_EQ(w.CurrentFileAge, kBaseTime + 1);
    EXPECT_EQ(FileDate, FileTimeToTimePoint(kBaseTime + 1));
    EXPECT_EQ(ViewScale, scale);
    EXPECT_EQ(ViewLeft, left);
    EXPECT_EQ(ViewTop, top);
    EXPECT_EQ(w.ZoomFactor, 4);
    // Five lines lie at heights 0 to 4, so the extents were computed anew although the view stayed
    // put.
    EXPECT_NEAR(DrawingExtents.MaxY, 4, 1e-9);
    EXPECT_EQ(w.StatusText(1), "");
    EXPECT_EQ(w.CurrentFile, path_);
    EXPECT_TRUE(w.Timer1Running());
    EXPECT_EQ(w.Timer1Interval(), 15000);
}

TEST_F(WatchTest, AnEqualOrOlderTimeStampIsLeftAlone) {
    TForm1& w = OpenWatched(DrawingBytes(2));
    // Both stamps come with 9 lines, so a reload made by mistake would show in the count. The
    // remembered age stays at kBaseTime after each pass, and the next stamp is compared with that.
    for (const int64_t age : {kBaseTime, kBaseTime - kSecond}) {
        Rewrite(DrawingBytes(9), age);
        w.Timer1Timer();
        EXPECT_EQ(w.JwwDoc->LineCount, 2);
        EXPECT_EQ(w.CurrentFileAge, kBaseTime);
    }
}

TEST_F(WatchTest, AVanishedFileIsReportedOnEveryTickUntilItComesBackNewer) {
    TForm1& w = OpenWatched(DrawingBytes(2));
    const std::string warning = "★指定したファイルが既に存在しませんので注意して下さい。"_sjis;
    ASSERT_TRUE(RemoveFile(path_));
    for (int tick = 0; tick < 2; ++tick) {
        // Clearing the text first makes each tick write the warning itself; otherwise the second
        // pass could succeed on what the first one left.
        w.SetStatusText(1, "");
        w.Timer1Timer();
        EXPECT_EQ(w.StatusText(1), warning);
        EXPECT_EQ(w.JwwDoc->LineCount, 2);
        EXPECT_EQ(w.CurrentFile, path_);
        EXPECT_TRUE(w.Timer1Running());
    }
    // The stamp has to be newer than the remembered one, which the vanishing did not reset. The
    // reload then clears the warning.
    Rewrite(DrawingBytes(3), kBaseTime + kSecond);
    w.Timer1Timer();
    EXPECT_EQ(w.JwwDoc->LineCount, 3);
    EXPECT_EQ(w.StatusText(1), "");
}

TEST_F(WatchTest, ATickDuringABusyPassDoesNothing) {
    TForm1& w = OpenWatched(DrawingBytes(2));
    Rewrite(DrawingBytes(4), kBaseTime + 1);
    // While DrawBusy is nonzero the tick leaves the drawing alone. The change is not lost: the
    // remembered age is still the old one, so the next tick after DrawBusy returns to 0 picks it
    // up.
    DrawBusy = 1;
    w.Timer1Timer();
    DrawBusy = 0;
    EXPECT_EQ(w.JwwDoc->LineCount, 2);
    w.Timer1Timer();
    EXPECT_EQ(w.JwwDoc->LineCount, 4);
}

TEST_F(WatchTest, AnIntervalOfZeroOpensTheCommandLineFileAndThenStopsTheWatch) {
    // The settings file has to be in place before the program starts and reads it.
    WriteBytes(Home() + "karvo.ini", "[File]\r\nWTIME=0\r\n");
    path_ = DrawingPath("cmd.jww");
    Rewrite(DrawingBytes(2), kBaseTime);
    TForm1& w = StartBeforeEvents({path_});
    // No events have been handled yet, so the timer still runs in spite of the interval of 0: it
    // is needed once, to open the file from the command line.
    ASSERT_TRUE(w.Timer1Running());
    // CurrentFileAge turning positive is the sign that the file has been opened.
    ASSERT_TRUE(WaitUntil([&] { return w.CurrentFileAge > 0; }, 5000));
    EXPECT_EQ(w.JwwDoc->LineCount, 2);
    EXPECT_FALSE(w.Timer1Running());
    // Later restarts (a redraw, another opening) leave it stopped.
    w.RedrawView();
    w.OpenDrawingFile(path_);
    w.StartTimer1();
    EXPECT_FALSE(w.Timer1Running());

    Rewrite(DrawingBytes(6), kBaseTime + kSecond);
    // The wait is meant to run out: 300 ms of events pass and the six newer lines are not loaded.
    EXPECT_FALSE(WaitUntil([&] { return w.JwwDoc->LineCount == 6; }, 300));
}

TEST_F(WatchTest, AReloadUnpacksTheBoundImagesAgainAndDropsThoseOfTheOldVersion) {
    TForm1& w = OpenWatched(DrawingBytes(1, "old.bmp", "old picture"));
    ASSERT_TRUE(FileExists(TempFolder + "old.bmp.gz"));
    ASSERT_EQ(ReadBytes(ToFsPath(TempFolder + "old.bmp")), "old picture");

    Rewrite(DrawingBytes(1, "new.bmp", "new picture"), kBaseTime + 1);
    w.Timer1Timer();
    EXPECT_FALSE(FileExists(TempFolder + "old.bmp.gz"));
    EXPECT_FALSE(FileExists(TempFolder + "old.bmp"));
    EXPECT_EQ(ReadBytes(ToFsPath(TempFolder + "new.bmp")), "new picture");

    // The same name with new content shows the new content.
    Rewrite(DrawingBytes(1, "new.bmp", "newer picture"), kBaseTime + 2);
    w.Timer1Timer();
    EXPECT_EQ(ReadBytes(ToFsPath(TempFolder + "new.bmp")), "newer picture");
}

TEST_F(WatchTest, AReloadReplacesLayerStatesChangedInTheTree) {
    TForm1& w = OpenWatched(DrawingBytes(2));
    // Layer 3 in GraAttribute is node 4 in the tree, hence the differing numbers. State 3 differs
    // from the file's own state 1, so the reload has something visible to undo.
    GraAttribute->SetLayerState(3, 3);
    w.UpdateLayerTreeView();
    ASSERT_EQ(TForm1::LayerNodeState(w.LayerTreeNode(4)), 3);
    Rewrite(DrawingBytes(2), kBaseTime + 1);
    w.Timer1Timer();
    EXPECT_EQ(GraAttribute->GetLayerState(3), 1);
    EXPECT_EQ(TForm1::LayerNodeState(w.LayerTreeNode(4)), 1);
}

} // namespace
