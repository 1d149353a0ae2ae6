// One thumbnail: the fit of the extents at 90 %, the built-in attributes it draws with, the element
// cap, the files it leaves alone, and the shared state it puts back.
#include "dialogs/ThumbnailRender.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "platform/EscapeKey.h"
#include "platform/TPainterCanvas.h"
#include "platform/TRecordingCanvas.h"
#include "support/GuiApp.h"
#include "support/ScratchFolder.h"
#include "support/ThumbnailFixture.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace karvo;
using namespace karvo::test;

namespace {

// A copy of the shared view and attributes taken in the middle of a drawing pass. It is needed
// because RenderThumbnail puts these values back before it returns, so a test could not see them
// afterwards.
struct TSeenView {
    double Left, Bottom, Right, Top, Scale;
    int32_t Width, Height;
    uint8_t DrawMode;
    int32_t BackMode;
    int32_t Layer1State;
};

// Watches a rendering from two sides: the recording canvas keeps the calls that were painted, and
// the Escape source fills "seen" with the state they were painted under. An empty "seen" means
// that no drawing pass asked for Escape.
class ThumbnailRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        GraAttribute = std::make_unique<TgraAttribute>();
        // The drawing passes ask for Escape every few elements: what the view was while drawing.
        SetEscapeKeySource([this] {
            seen.push_back({ViewLeft, ViewBottom, ViewRight, ViewTop, ViewScale, ViewWidth, ViewHeight,
                            GraAttribute->GetDrawMode(), GraAttribute->GetBackMode(),
                            GraAttribute->GetLayerState(1)});
            // False means that Escape is not pressed, so the drawing runs on to its end.
            return false;
        });
    }
    void TearDown() override {
        // The source holds a pointer to this fixture and reads GraAttribute, so it is removed
        // before either goes away.
        SetEscapeKeySource({});
        GraAttribute.reset();
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder.Path() + name;
        WriteBytes(path, bytes);
        return path;
    }

    ScratchFolder folder;
    // One set of documents serves all renderings of a test, so each load must replace what the
    // file before it left behind.
    TThumbnailDocuments docs;
    std::vector<TSeenView> seen;
};

TEST_F(ThumbnailRenderTest, TheExtentsFillNinetyPercentOfTheTighterDirection) {
    const std::string path = Write("a.jww", JwwBytes({{0, 0, 100, 50}}));
    TRecordingCanvas canvas(200, 100);
    ASSERT_TRUE(RenderThumbnail(docs, path, canvas, 200, 100, {}));
    ASSERT_FALSE(seen.empty());
    // Both directions agree here: 0.9 x 200 / 100 and 0.9 x 100 / 50 are 1.8. The canvas then
    // shows 200 / 1.8 = 111.11 units of width around the centre at 50, so the left edge is 50 -
    // 55.56 = -5.56. The height works the same way around 25.
    EXPECT_DOUBLE_EQ(seen[0].Scale, 1.8);
    EXPECT_NEAR(seen[0].Left, -5.5555555555, 1e-9);
    EXPECT_NEAR(seen[0].Bottom, -2.7777777777, 1e-9);
    EXPECT_NEAR(seen[0].Right, 105.5555555555, 1e-9);
    EXPECT_NEAR(seen[0].Top, 52.7777777777, 1e-9);
    EXPECT_EQ(seen[0].Width, 200);
    EXPECT_EQ(seen[0].Height, 100);
}

TEST_F(ThumbnailRenderTest, AHorizontalLineRunsFromTenToOneHundredNinety) {
    // A span of 0 counts as 1e-14, so the width alone decides the scale.
    const std::string path = Write("h.jww", JwwBytes({{0, 0, 100, 0}}));
    TRecordingCanvas canvas(200, 100);
    RenderThumbnail(docs, path, canvas, 200, 100, {});
    const TCanvasCall* line = canvas.Nth(TCanvasCallKind::LineTo, 0);
    ASSERT_NE(line, nullptr);
    // The scale is 1.8 and the left edge lies at -5.56, so x = 0 falls on pixel 10 and x = 100 on
    // pixel 190. The line has no height and sits in the middle row, 50.
    EXPECT_EQ(line->Points[0], (TPixelPoint{10, 50}));
    EXPECT_EQ(line->Points[1], (TPixelPoint{190, 50}));
}

TEST_F(ThumbnailRenderTest, ASinglePointLiesAtTheCentre) {
    // Extents of no size count as 1e-14 wide and high: the fit is finite and centred on the point.
    JwwBodyBuilder body(600);
    FixturePoint point;
    point.X = 0.5;
    point.Y = -0.25;
    body.Count(1).Point(point).Count(0);
    const std::string path = Write("p.jww", FixtureHeaderBytes(FixtureHeader{}) + body.Data());
    TRecordingCanvas canvas(200, 100);
    RenderThumbnail(docs, path, canvas, 200, 100, {});
    ASSERT_FALSE(seen.empty());
    // With equal spans the smaller canvas side decides, so the height of 100 gives the scale and
    // not the width of 200.
    EXPECT_DOUBLE_EQ(seen[0].Scale, 0.9 * 100 / 1e-14);
    EXPECT_NEAR((seen[0].Left + seen[0].Right) / 2, 0.5, 1e-12);
    EXPECT_NEAR((seen[0].Bottom + seen[0].Top) / 2, -0.25, 1e-12);
    // The pixel of the point is the middle of the picture.
    EXPECT_EQ(std::lround((0.5 - seen[0].Left) * seen[0].Scale), 100);
    // Pixel rows count downwards while Y grows upwards, so the distance from the bottom edge is
    // taken from the height of 100.
    EXPECT_EQ(100 - std::lround((-0.25 - seen[0].Bottom) * seen[0].Scale), 50);
}

TEST_F(ThumbnailRenderTest, TheCapDrawsTheFirstElementsInFileOrder) {
    ThumbnailMaxElements = 5000;
    FixtureLines lines;
    // Line k lies at y = k, so a line's position tells its place in the file: Lines[4999] at 4999
    // proves that the first 5000 were kept, in order.
    for (int k = 0; k < 6000; ++k)
        lines.push_back({0, double(k), 10, double(k)});
    const std::string path = Write("many.jww", JwwBytes(lines));
    TRecordingCanvas canvas(200, 100);
    RenderThumbnail(docs, path, canvas, 200, 100, {});
    // The cap already holds for the loaded document, not just for the painting.
    EXPECT_EQ(docs.Jww.LineCount, 5000);
    EXPECT_DOUBLE_EQ(docs.Jww.Lines[4999].StartY, 4999);
    EXPECT_EQ(canvas.Count(TCanvasCallKind::LineTo), 5000u);
}

TEST_F(ThumbnailRenderTest, LayersHiddenInTheFileOrByTheMainWindowAreDrawn) {
    FixtureHeader header;
    header.HiddenLayer = 1;
    const std::string path =
        Write("hidden.jww", FixtureHeaderBytes(header) + ThumbnailBody({{0, 0, 10, 0}}, 600, 0, 1).Data());
    // The layer is now hidden twice, by the header of the file and by the state of the main
    // window, and the only line lies on it.
    GraAttribute->SetLayerState(1, 3);
    TRecordingCanvas canvas(200, 100);
    RenderThumbnail(docs, path, canvas, 200, 100, {});
    EXPECT_EQ(canvas.Count(TCanvasCallKind::LineTo), 1u);
    ASSERT_FALSE(seen.empty());
    // State 1 shows the layer while the thumbnail is drawn.
    EXPECT_EQ(seen[0].Layer1State, 1);
    // The main window's hidden layer is hidden again afterwards.
    EXPECT_EQ(GraAttribute->GetLayerState(1), 3);
}

TEST_F(ThumbnailRenderTest, FilesThatAreMissingOrFailTheirKindTestLeaveThePictureAsItWas) {
    // The content belongs to another kind than the extension says, so the test of the file's kind
    // has to refuse it.
    const std::string wrong = Write("wrong.jww", JwsBytes({{0, 0, 10, 10}}));
    const std::string empty = Write("empty.1", "");
    for (const std::string& path : {wrong, empty, folder.Path() + "missing.jwc"}) {
        TRecordingCanvas canvas(50, 50);
        // True says only that the extension has a renderer, not that something was drawn. The
        // options ask for background and frame, so the empty call list shows that the file is
        // tested before the first paint.
        EXPECT_TRUE(RenderThumbnail(docs, path, canvas, 50, 50, {0, 0, true})) << path;
        EXPECT_TRUE(canvas.Calls().empty()) << path;
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(ThumbnailRenderTest, OnlyTheSixDrawingKindsHaveARenderer) {
    // The bytes are a valid drawing, so the refusal can only come from the extension.
    const std::string path = Write("a.txt", JwwBytes({{0, 0, 1, 1}}));
    TRecordingCanvas canvas(50, 50);
    EXPECT_FALSE(RenderThumbnail(docs, path, canvas, 50, 50, {0, 0, true}));
    EXPECT_TRUE(canvas.Calls().empty());
    for (const char* ext : {".JWC", ".JWK", ".JWW", ".JWS", ".1", ".QDX"})
        EXPECT_TRUE(HasThumbnailRenderer(ext)) << ext;
    // The extension has to be passed in capitals: ".jww" is refused here, although RenderThumbnail
    // itself accepts a path ending in ".jww".
    for (const char* ext : {"", ".TXT", ".jww", ".BAK"})
        EXPECT_FALSE(HasThumbnailRenderer(ext)) << ext;
}

TEST_F(ThumbnailRenderTest, EveryKindIsDrawnWithItsOwnDocument) {
    JwcFixture jwc;
    jwc.Lines.push_back({0, 0, 10, 10});
    JwkFixture jwk;
    jwk.Lines.push_back({0, 0, 10, 10});
    const FixtureLines lines{{0, 0, 10, 10}};
    const std::pair<std::string, std::string> files[] = {
        {"a.jwc", jwc.Bytes()},     {"a.jwk", jwk.Bytes()},    {"a.jww", JwwBytes(lines)},
        {"a.jws", JwsBytes(lines)}, {"a.1", ClipBytes(lines)}, {"a.qdx", QdxBytes(lines, "i.bmp", "bmp")},
    };
    // All six kinds go through the same documents one after another, each on a fresh canvas, so
    // the counted line comes from the file just rendered.
    for (const auto& [name, bytes] : files) {
        TRecordingCanvas canvas(100, 100);
        RenderThumbnail(docs, Write(name, bytes), canvas, 100, 100, {});
        EXPECT_GE(canvas.Count(TCanvasCallKind::LineTo), 1u) << name;
    }
}

TEST_F(ThumbnailRenderTest, TheBrowserLookPaintsBackgroundAndBlueFrameInItsScheme) {
    const std::string path = Write("a.jww", JwwBytes({{0, 0, 100, 50}}));
    // The main window uses the other draw mode, which shows that the thumbnail follows its options
    // and not the current setting.
    GraAttribute->SetDrawMode(1);
    TRecordingCanvas canvas(60, 40);
    // The options are the draw mode, the back mode and whether background and frame are painted.
    RenderThumbnail(docs, path, canvas, 60, 40, {0, 1, true});
    const TCanvasCall* fill = canvas.Nth(TCanvasCallKind::Rectangle, 0);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->Brush.Color, 0x000000u);
    // The fill runs to 60, 40 because a rectangle leaves out its right and bottom edge. The frame
    // ends at 59, 39 so that its line stays inside the picture.
    EXPECT_EQ(fill->Points[1], (TPixelPoint{60, 40}));
    const TCanvasCall* frame = canvas.Nth(TCanvasCallKind::Rectangle, 1);
    ASSERT_NE(frame, nullptr);
    // Colours are stored with blue in the high byte, so 0xFF0000 is blue.
    EXPECT_EQ(frame->Pen.Color, 0xFF0000u);
    EXPECT_EQ(frame->Points[0], (TPixelPoint{0, 0}));
    EXPECT_EQ(frame->Points[1], (TPixelPoint{59, 39}));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].DrawMode, 0);
    EXPECT_EQ(seen[0].BackMode, 1);
    // The print look paints nothing but the drawing.
    TRecordingCanvas print(60, 40);
    RenderThumbnail(docs, path, print, 60, 40, {1, 0, false});
    EXPECT_EQ(print.Count(TCanvasCallKind::Rectangle), 0u);
    // The list still holds the views of the browser look, so the last entry is the one to read for
    // the print look.
    EXPECT_EQ(seen.back().DrawMode, 1);
}

TEST_F(ThumbnailRenderTest, TheSharedStateIsPutBack) {
    GraAttribute->SetDrawMode(1);
    GraAttribute->SetBackMode(1);
    GraAttribute->SetPen(3, 0x123456, 0.7, 0.9);
    GraAttribute->SetLineTypeCount(2, 3);
    GraAttribute->SetLayerState(17, 2);
    GraAttribute->SetGrayColor(0x010203);
    GraAttribute->SetPrintColorRule(0, 5, 6, 7);
    // A full copy, so that values the test did not set itself, such as the back colour, can be
    // compared too.
    const TgraAttribute before = *GraAttribute;
    // Each variable gets a value of its own, so that one left unrestored, or restored from the
    // wrong place, shows up below.
    ViewLeft = 1, ViewBottom = 2, ViewRight = 3, ViewTop = 4, ViewScale = 5, ViewWidth = 6, ViewHeight = 7;
    DrawingExtents = {10, 20, 30, 40};
    GroupScale = 2.5;
    PrintMagnification = 3.5;
    CurrentFilePath = "/main/drawing.jww";
    EditTimeText = "edit";
    MemoLine1 = "memo 1";
    MemoLine2 = "memo 2";
    // The flags are set as if a drawing of the main window had been interrupted. The thumbnail has
    // to draw in spite of them and then hand them back unchanged.
    DrawBusy = 1;
    DrawCancel = 1;
    DrawInterrupted = 1;
    ImageNameMap = {{"a.bmp", ""}};
    ImageNameCount = 1;

    FixtureHeader header;
    header.Memo = "thumbnail memo";
    // The memo and the magnification differ from the main window's values, so loading this file
    // would be noticed if they were not put back. The QDX file does the same for the image names.
    header.PrintMagnification = 9;
    const std::string path = Write("t.qdx", QdxBytes({{0, 0, 5, 5}}, "q.bmp", "bytes"));
    const std::string jww = Write("t.jww", FixtureHeaderBytes(header) + ThumbnailBody({{0, 0, 5, 5}}).Data());
    // The state is set up only once, so the second file also proves that the first rendering left
    // nothing changed.
    for (const std::string& file : {path, jww}) {
        TRecordingCanvas canvas(80, 60);
        RenderThumbnail(docs, file, canvas, 80, 60, {0, 0, true});
        EXPECT_EQ(GraAttribute->GetDrawMode(), before.GetDrawMode());
        EXPECT_EQ(GraAttribute->GetBackMode(), 1);
        EXPECT_EQ(GraAttribute->GetBackColor(), before.GetBackColor());
        EXPECT_EQ(GraAttribute->GetPenColor(3), 0x123456u);
        EXPECT_DOUBLE_EQ(GraAttribute->GetPenWidth(3), 0.7);
        EXPECT_DOUBLE_EQ(GraAttribute->GetPointSize(3), 0.9);
        EXPECT_EQ(GraAttribute->GetLineTypeCountAt(2), 3);
        EXPECT_EQ(GraAttribute->GetLayerState(17), 2);
        EXPECT_EQ(GraAttribute->GetGrayColor(), 0x010203u);
        EXPECT_EQ(GraAttribute->GetPrintColorRule(), before.GetPrintColorRule());
        EXPECT_EQ(ViewLeft, 1);
        EXPECT_EQ(ViewBottom, 2);
        EXPECT_EQ(ViewRight, 3);
        EXPECT_EQ(ViewTop, 4);
        EXPECT_EQ(ViewScale, 5);
        EXPECT_EQ(ViewWidth, 6);
        EXPECT_EQ(ViewHeight, 7);
        EXPECT_EQ(DrawingExtents.MaxY, 40);
        EXPECT_EQ(GroupScale, 2.5);
        EXPECT_EQ(PrintMagnification, 3.5);
        EXPECT_EQ(CurrentFilePath, "/main/drawing.jww");
        EXPECT_EQ(EditTimeText, "edit");
        EXPECT_EQ(MemoLine1, "memo 1");
        EXPECT_EQ(MemoLine2, "memo 2");
        EXPECT_EQ(DrawBusy, 1);
        EXPECT_EQ(DrawCancel, 1);
        EXPECT_EQ(DrawInterrupted, 1);
        // The size is asserted first because the next line reads element 0.
        ASSERT_EQ(ImageNameMap.size(), 1u);
        EXPECT_EQ(ImageNameMap[0].Key, "a.bmp");
        EXPECT_EQ(ImageNameCount, 1);
    }
    // These are globals that TearDown does not reset, and they would otherwise carry a busy and
    // cancelled state into the next test.
    DrawBusy = DrawCancel = DrawInterrupted = 0;
    ImageNameMap.clear();
    ImageNameCount = 0;
}

} // namespace
