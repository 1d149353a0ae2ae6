// Opening drawings through the main window: by extension, the refusal of a file that fails its
// signature, QDX drawings and their images, damaged files, and the fit into the view.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QTreeWidget>

#include <cmath>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Sets the group and layer and leaves the remaining fields at the fixture's defaults, so a test
// can place an element without spelling out the whole record.
FixtureBase On(uint16_t group, uint16_t layer) {
    FixtureBase b;
    b.LayerGroup = group;
    b.Layer = layer;
    return b;
}

// The version given here must match the one given to JwwBodyBuilder, because the bytes of both are
// joined into one file. It also shows up in the caption, as "(V600)" for 600.
FixtureHeader Header(int32_t version) {
    FixtureHeader h;
    h.Version = version;
    return h;
}

class OpenTest : public MainWindowTest {
protected:
    // A drawing of one line per entry of `lines` (x1, y1, x2, y2).
    std::string WriteDrawing(const std::string& name, const std::vector<std::array<double, 4>>& lines,
                             int32_t version = 600) {
        // One version goes to both the body builder and the header, so the two halves of the file
        // agree on the layout.
        JwwBodyBuilder body(version);
        // The number of elements stands before them. ADamagedFileShowsTheNoticeAndWhatWasRead
        // relies on this by announcing more lines than it writes.
        body.Count(static_cast<uint32_t>(lines.size()));
        for (const auto& l : lines)
            body.Line(On(0, 0), l[0], l[1], l[2], l[3]);
        // A second list follows the elements, and its count has to be there even when the list is
        // empty.
        body.Count(0);
        // From version 700 on, the body also ends with an image count, here zero.
        if (version >= 700) body.ImageCount(0);
        std::string path = DrawingPath(name);
        WriteTestFile(path, FixtureHeaderBytes(Header(version)) + body.Data());
        return path;
    }
};

// Opens a good drawing, records everything an open would change, then tries three paths that must
// be refused and compares the whole record after each. A refusal therefore has to be decided
// before any state of the window is touched.
TEST_F(OpenTest, AFileThatFailsItsSignatureChangesNothing) {
    TForm1& w = Start();
    const std::string good = CopyTestData("Test1.jww", "good.jww");
    w.OpenDrawingFile(good);
    ASSERT_EQ(w.CurrentFile, good);
    const std::string caption = w.Caption();
    const int64_t age = w.CurrentFileAge;
    const auto states = FileItemStates();
    // copy() takes the pixels themselves, so later painting into BackBuffer cannot alter the
    // picture used for comparison.
    const QImage picture = w.BackBuffer.copy();
    const std::string folder = w.Settings.DrawingFolder;
    const int32_t lines = w.JwwDoc->LineCount;

    // The refused files lie in another folder than good.jww. Were the folder stored before the
    // check, Settings.DrawingFolder would differ below.
    const std::string bad = DrawingPath("other/bad.jww");
    std::filesystem::create_directories(DrawingPath("other"));
    WriteBytes(bad, "JwwDatX." + std::string(200, '\0'));
    // Three reasons to refuse: a wrong signature, a drawing that does not exist, and an extension
    // that belongs to no drawing kind.
    for (const std::string& path : {bad, DrawingPath("other/missing.jww"), DrawingPath("other/notes.txt")}) {
        w.OpenDrawingFile(path);
        EXPECT_EQ(w.CurrentFile, good);
        EXPECT_EQ(w.Caption(), caption);
        EXPECT_EQ(w.CurrentFileAge, age);
        EXPECT_EQ(FileItemStates(), states);
        EXPECT_EQ(w.Settings.DrawingFolder, folder);
        EXPECT_EQ(w.JwwDoc->LineCount, lines);
        EXPECT_EQ(w.BackBuffer, picture);
    }
    // The refusal is silent as far as notices go, unlike a damaged file, which is opened and
    // reported.
    EXPECT_TRUE(notices_.empty());
}

TEST_F(OpenTest, TheExtensionIsTakenWithoutRegardToCase) {
    TForm1& w = Start();
    const std::string path = CopyTestData("Test1.jww", "Mixed.JwW");
    w.OpenDrawingFile(path);
    EXPECT_EQ(w.CurrentFile, path);
    EXPECT_EQ(w.Caption(), "KARVO - " + path + " (V600)");
    // The flags follow the order of the first seven entries of ItemsByKind in the menu state test.
    // For a JWW drawing, the QDX-to-JWW and JWC-to-JWW items are the two that stay disabled.
    EXPECT_EQ(FileItemStates(), (std::array<bool, 7>{true, true, true, true, false, false, true}));
}

// DrawingKindOf compares the whole extension with its dot, so ".jww.bak" is no drawing.
// UpperCaseExtension looks at the file name alone: the dot in the folder "/a.b/" does not count,
// and a name without a dot gives an empty text.
TEST_F(OpenTest, ExtensionsAndTheirKinds) {
    const std::pair<const char*, TDrawingKind> cases[] = {
        {".jwc", TDrawingKind::Jwc},  {".JWK", TDrawingKind::Jwk}, {".Jww", TDrawingKind::Jww},
        {".qdx", TDrawingKind::Qdx},  {".jws", TDrawingKind::Jws}, {".1", TDrawingKind::Clip},
        {".txt", TDrawingKind::None}, {"", TDrawingKind::None},    {".jww.bak", TDrawingKind::None},
    };
    for (const auto& [extension, kind] : cases)
        EXPECT_EQ(DrawingKindOf(extension), kind) << extension;
    EXPECT_EQ(UpperCaseExtension("/a.b/drawing.jww"), ".JWW");
    EXPECT_EQ(UpperCaseExtension("/a.b/drawing"), "");
    EXPECT_EQ(UpperCaseExtension("c.1"), ".1");
}

TEST_F(OpenTest, AQdxDrawingEnablesOnlyItsTwoItemsAndItsImagesGoWhenAnotherFileOpens) {
    TForm1& w = Start();
    // A QDX file: the JWW header with the QDX magic, a lock flag, a password, the body, the images.
    FixtureHeader h = Header(600);
    h.Magic = "QdxDATA.";
    JwwBodyBuilder body(600);
    // The image list is written although the version is 600, where WriteDrawing leaves it out: a
    // QDX drawing carries its images whatever the version.
    body.Count(1).Line(On(0, 0), 0, 0, 100, 50).Count(0).ImageCount(1).Image("photo.bmp", "image bytes");
    ByteWriter lock;
    // The lock flag and the empty password sit between header and body, so they are built apart
    // and joined in that order below.
    lock.I32(0).CString("");
    const std::string qdx = DrawingPath("plan.qdx");
    WriteTestFile(qdx, FixtureHeaderBytes(h) + lock.Data() + body.Data());

    w.OpenDrawingFile(qdx);
    ASSERT_EQ(w.CurrentFile, qdx);
    EXPECT_EQ(w.Caption(), "KARVO - " + qdx + " (V600)");
    EXPECT_EQ(FileItemStates(), (std::array<bool, 7>{false, false, false, false, true, false, true}));
    const std::string extracted = QdxImageFolder + "photo.bmp";
    // The image must be proved to exist first; otherwise the check that it is gone after the next
    // open would pass without showing anything.
    ASSERT_TRUE(FileExists(extracted));
    ASSERT_EQ(ImageNameCount, 1);

    // A refused file keeps the images; an opened one deletes them.
    w.OpenDrawingFile(DrawingPath("nothing.jww"));
    EXPECT_TRUE(FileExists(extracted));
    w.OpenDrawingFile(WriteDrawing("next.jww", {{0, 0, 1, 1}}));
    EXPECT_FALSE(FileExists(extracted));
    EXPECT_EQ(ImageNameCount, 0);
}

TEST_F(OpenTest, ADamagedFileShowsTheNoticeAndWhatWasRead) {
    TForm1& w = Start();
    JwwBodyBuilder body(600);
    // Three lines are announced but two are written whole before the cut is measured.
    body.Count(3).Line(On(0, 0), 0, 0, 100, 0).Line(On(0, 0), 0, 0, 0, 100);
    const size_t cut = body.Data().size();
    body.Line(On(0, 0), 0, 0, 500, 500).Count(0);
    const std::string path = DrawingPath("cut.jww");
    // The cut is an offset into the body, so substr is applied before the header is put in front.
    // Ten bytes of the third line remain, which makes the read fail inside an element and not
    // between two.
    WriteTestFile(path, FixtureHeaderBytes(Header(600)) + body.Data().substr(0, cut + 10));

    w.OpenDrawingFile(path);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], "メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。"_sjis);
    EXPECT_EQ(w.CurrentFile, path);
    EXPECT_EQ(w.JwwDoc->LineCount, 2);
    // The two whole lines reach x = 100, the lost one would reach 500. The value shows that
    // nothing of the half-read line enters the extents.
    EXPECT_NEAR(DrawingExtents.MaxX, 100, 1e-9);
    EXPECT_GT(PaintedPixels(), 100);
}

// A block that inserts itself would unfold without end. The tree stops at 10000 entries,
// BlockTreeCut records it, and the user gets the same notice as for a damaged file while the part
// already built is drawn.
TEST_F(OpenTest, ASelfInsertingDrawingShowsTheNoticeAndDrawsTheCutTree) {
    TForm1& w = Start();
    const std::string path = DrawingPath("self.jww");
    WriteTestFile(path, SelfInsertingDrawing(1000));

    w.OpenDrawingFile(path);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], "メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。"_sjis);
    EXPECT_EQ(w.CurrentFile, path);
    EXPECT_TRUE(w.JwwDoc->BlockTreeCut);
    EXPECT_EQ(w.JwwDoc->BlockTreeCount, 10000);
    EXPECT_GT(DrawingExtents.MaxX, 10);
    EXPECT_GT(PaintedPixels(), 100);
}

TEST_F(OpenTest, ReplacedCharactersAreReportedAfterTheDrawingIsShown) {
    TForm1& w = Start();
    JwwBodyBuilder lossy(700);
    lossy.Count(1);
    // A text whose string has no Shift-JIS form.
    lossy.Raw(FixtureUnicodeTextObject(u"Font", u"caf\u00E9")).Count(0).ImageCount(0);
    const std::string path = DrawingPath("unicode.jww");
    WriteTestFile(path, FixtureHeaderBytes(Header(700)) + lossy.Data());

    w.OpenDrawingFile(path);
    EXPECT_TRUE(w.JwwDoc->CharactersReplaced);
    // Replaced characters are reported in the status bar and not as a notice, so the open is not
    // interrupted.
    EXPECT_NE(w.StatusText(1).find("Shift-JIS"), std::string::npos);
    EXPECT_TRUE(notices_.empty());

    // A drawing without such characters leaves the panel empty.
    w.OpenDrawingFile(WriteDrawing("plain.jww", {{0, 0, 1, 1}}));
    EXPECT_EQ(w.StatusText(1), "");
}

TEST_F(OpenTest, TheFitUsesTheZoomFactorAndSurvivesASinglePoint) {
    TForm1& w = Start();
    const std::string wide = WriteDrawing("wide.jww", {{-100, -10, 300, 30}});
    w.OpenDrawingFile(wide);
    // The drawing measures 400 by 40. The smaller of the two scales wins so that both directions
    // fit, with a tenth of the view left as margin: a view of 800 by 600 would give 1.8 across and
    // 13.5 upwards, hence 1.8.
    const double fitted =
        0.9 * ViewWidth / 400.0 < 0.9 * ViewHeight / 40.0 ? 0.9 * ViewWidth / 400.0 : 0.9 * ViewHeight / 40.0;
    EXPECT_NEAR(ViewScale, fitted, fitted * 1e-12);

    w.ZoomFactor = 2;
    w.OpenDrawingFile(wide);
    EXPECT_NEAR(ViewScale, 2 * fitted, fitted * 1e-12);
    // Zooming keeps the middle of the drawing in the middle of the view: (-100 + 300) / 2 = 100
    // and (-10 + 30) / 2 = 10.
    EXPECT_NEAR((ViewLeft + ViewRight) / 2, 100, 1e-9);
    EXPECT_NEAR((ViewBottom + ViewTop) / 2, 10, 1e-9);

    w.ZoomFactor = 1;
    w.OpenDrawingFile(WriteDrawing("point.jww", {{5, 7, 5, 7}}));
    EXPECT_TRUE(std::isfinite(ViewScale));
    // A single point has no width or height, so the fit divides by 1e-14 in place of zero. With a
    // shorter side of 600 the scale is 5.4e16, against which the tolerance of 1e4 is tiny.
    EXPECT_NEAR(ViewScale, 0.9 * std::min(ViewWidth, ViewHeight) / 1e-14, 1e4);
    EXPECT_NEAR((ViewLeft + ViewRight) / 2, 5, 1e-9);
    EXPECT_NEAR((ViewBottom + ViewTop) / 2, 7, 1e-9);
}

TEST_F(OpenTest, TheLayerTreeShowsTheDrawingsNamesAndStates) {
    TForm1& w = Start();
    FixtureHeader h = Header(600);
    h.GroupNames = {"plan"};
    h.LayerNames = {"walls", "doors"};
    JwwBodyBuilder body(600);
    body.Count(1).Line(On(0, 1), 0, 0, 10, 10).Count(0);
    const std::string path = DrawingPath("named.jww");
    WriteTestFile(path, FixtureHeaderBytes(h) + body.Data());
    w.OpenDrawingFile(path);
    // Each group takes 17 nodes, its own followed by its 16 layers. Node 0 is group 0, and nodes 1
    // and 2 are its first two layers.
    EXPECT_EQ(w.LayerTreeNode(0)->text(0), QStringLiteral("[0] plan"));
    EXPECT_EQ(w.LayerTreeNode(1)->text(0), QStringLiteral("(0) walls"));
    EXPECT_EQ(w.LayerTreeNode(2)->text(0), QStringLiteral("(1) doors"));

    // States are counted without group nodes, the tree with them: layer 5 of group 2 is state 16 *
    // 2 + 5 = 37 but node 17 * 2 + 1 + 5 = 40.
    GraAttribute->SetLayerState(16 * 2 + 5, 3);
    w.UpdateLayerTreeView();
    EXPECT_EQ(TForm1::LayerNodeState(w.LayerTreeNode(17 * 2 + 1 + 5)), 3);
    // QIcon has no comparison operator; equal cache keys show that the node carries the very icon
    // of state 3.
    EXPECT_EQ(w.LayerTreeNode(17 * 2 + 1 + 5)->icon(0).cacheKey(), w.ImageList1[3].cacheKey());
}

TEST_F(OpenTest, TheReadTimeValueOfTheFileIsRecorded) {
    TForm1& w = Start();
    const std::string path = WriteDrawing("dated.jww", {{0, 0, 1, 1}});
    // The odd nanoseconds show that the time is kept in full and not rounded to seconds.
    const int64_t stamp = 1600000000LL * 1000000000LL + 123456789;
    ASSERT_TRUE(SetFileAge(path, stamp));
    w.OpenDrawingFile(path);
    EXPECT_EQ(w.CurrentFileAge, stamp);
    EXPECT_EQ(FileDate, FileTimeToTimePoint(stamp));
    EXPECT_EQ(w.Settings.DrawingFolder, DrawingPath(""));
}

} // namespace
