// Text runs and single characters: the canvas font of a run, and where each character is written.

#include "foundation/UnitGra_text.h"
#include "platform/Cp932.h"
#include "support/RenderFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace karvo {
namespace {

using namespace karvo::literals;
using test::SetTestView;

constexpr double kPi = std::numbers::pi;
constexpr TCanvasColor kRed = 0x0000FF;

class GraTextTest : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // 10 pixels per millimetre over 0..100 mm.
        SetTestView(0, 0, 10, 1000, 1000);
        canvas.Pen = {kRed, 1, TPenStyle::Solid, TPenMode::Copy};
    }

    std::vector<const TCanvasCall*> Texts() const { return canvas.All(TCanvasCallKind::TextOut); }

    // The reference points of the characters written, in order.
    std::vector<TPixelPoint> Points() const {
        std::vector<TPixelPoint> points;
        for (const TCanvasCall* call : Texts())
            points.push_back(call->Points[0]);
        return points;
    }

    std::vector<std::string> Characters() const {
        std::vector<std::string> characters;
        for (const TCanvasCall* call : Texts())
            characters.push_back(call->Text);
        return characters;
    }
};

TEST_F(GraTextTest, OneByteCharactersAdvanceHalfAsFarAsTwoByteOnes) {
    const std::string face = "ＭＳ ゴシック"_sjis;
    GraTextRun(canvas, 0, face, 10, 10, 0, 3, 4, 1, "ab" + "あ"_sjis);
    // Bottom-left corners at x = 10, 12.5 and 15; the reference point is the top-left corner, 3 mm up.
    EXPECT_EQ(Points(), (std::vector<TPixelPoint>{{100, 870}, {125, 870}, {150, 870}}));
    EXPECT_EQ(Characters(), (std::vector<std::string>{"a", "b", "あ"_sjis}));
    for (const TCanvasCall* call : Texts()) {
        EXPECT_EQ(call->Font.Height, 30);
        EXPECT_EQ(call->Font.Width, 20); // a one-byte character's width
        EXPECT_EQ(call->Font.Escapement, 0);
        EXPECT_EQ(call->Font.Weight, 400);
        EXPECT_FALSE(call->Font.Italic || call->Font.Underline || call->Font.StrikeOut);
        EXPECT_EQ(call->Font.Charset, 1);
        EXPECT_EQ(call->Font.Face, face);
        EXPECT_EQ(call->Font.Color, kRed); // the pen colour
        EXPECT_EQ(call->Brush.Style, TBrushStyle::Clear);
    }
}

TEST_F(GraTextTest, RunFollowsItsAngle) {
    GraTextRun(canvas, 0, "F", 50, 10, kPi / 2, 2, 4, 0, "a" + "あ"_sjis + "b");
    // Upwards: y = 10, 12, 16; the cell's top lies 2 mm to the left of the run.
    EXPECT_EQ(Points(), (std::vector<TPixelPoint>{{480, 900}, {480, 880}, {480, 840}}));
    EXPECT_EQ(Texts()[0]->Font.Escapement, 900);
}

TEST_F(GraTextTest, NegativeSizesKeepTheFontAndMoveTheCharacters) {
    const struct {
        const char* what;
        double height, width, spacing;
        std::vector<TPixelPoint> points;
    } cases[] = {
        {"negative width runs backwards", 3, -4, 0, {{500, 470}, {480, 470}}},
        {"negative spacing overlaps", 3, 4, -2, {{500, 470}, {510, 470}}},
        {"negative height hangs the cells below the run", -3, 4, 0, {{500, 500}, {520, 500}}},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        GraTextRun(canvas, 0, "F", 50, 50, 0, c.height, c.width, c.spacing, "ab");
        EXPECT_EQ(Points(), c.points) << c.what;
        EXPECT_EQ(Texts()[0]->Font.Height, 30) << c.what;
        EXPECT_EQ(Texts()[0]->Font.Width, 20) << c.what;
    }
}

TEST_F(GraTextTest, SizesAndAnchorsRoundHalvesToEven) {
    SetTestView(0, 0, 2.5, 1000, 1000);
    const struct {
        double height, width;
        int32_t fontHeight, fontWidth;
    } cases[] = {
        {1, 1, 2, 1},     // 2.5 -> 2, 1.25 -> 1
        {1.4, 2.8, 4, 4}, // 3.5 -> 4, 3.5 -> 4
        {-1, -1, 2, 1},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        GraTextRun(canvas, 0, "F", 1, 10, 0, c.height, c.width, 0, "a");
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0]->Font.Height, c.fontHeight) << c.height;
        EXPECT_EQ(Texts()[0]->Font.Width, c.fontWidth) << c.width;
    }
    // x = 1 mm is 2.5 pixels (to 2), x = 3 mm 7.5 pixels (to 8); rounding away from zero would give 3.
    canvas.Clear();
    GraTextRun(canvas, 0, "F", 1, 10, 0, 2, 4, 0, "a");
    GraTextRun(canvas, 0, "F", 3, 10, 0, 2, 4, 0, "a");
    EXPECT_EQ(Points(), (std::vector<TPixelPoint>{{2, 970}, {8, 970}}));
    // The escapement rounds to the nearest tenth of a degree.
    canvas.Clear();
    GraTextRun(canvas, 0, "F", 50, 50, 0.25 / 1800 * kPi, 2, 4, 0, "a");
    GraTextRun(canvas, 0, "F", 50, 50, -1.5 / 1800 * kPi, 2, 4, 0, "a");
    EXPECT_EQ(Texts()[0]->Font.Escapement, 0);
    EXPECT_EQ(Texts()[1]->Font.Escapement, -2);
}

TEST_F(GraTextTest, FontFlagsMakeWeightItalicUnderlineAndStrikeOut) {
    const struct {
        int32_t flags;
        int32_t weight;
        bool italic, underline, strikeOut;
    } cases[] = {
        {0, 400, false, false, false},  {1, 700, false, false, false}, {2, 400, true, false, false},
        {4, 400, false, true, false},   {8, 400, false, false, true},  {15, 700, true, true, true},
        {16, 400, false, false, false},
    };
    for (const auto& c : cases) {
        GraTextRun(canvas, c.flags, "F", 10, 10, 0, 3, 4, 0, "");
        EXPECT_EQ(canvas.Font.Weight, c.weight) << c.flags;
        EXPECT_EQ(canvas.Font.Italic, c.italic) << c.flags;
        EXPECT_EQ(canvas.Font.Underline, c.underline) << c.flags;
        EXPECT_EQ(canvas.Font.StrikeOut, c.strikeOut) << c.flags;
    }
}

TEST_F(GraTextTest, FaceIsCutTo31BytesOnACharacterBoundary) {
    std::string sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen += "あ"_sjis;
    const std::string fifteen = sixteen.substr(0, 30);
    const struct {
        std::string face, expected;
    } cases[] = {
        {std::string(40, 'A'), std::string(31, 'A')},
        {"A" + sixteen, "A" + fifteen}, // 33 bytes: the cut falls after a whole character
        {sixteen, fifteen},             // 32 bytes: 31 would halve the sixteenth character
        {"@" + sixteen, "@" + fifteen}, // the vertical mark stays in front of the cut name
        {"@@" + sixteen, fifteen},      // "@@" goes before the cut
        {"ＭＳ 明朝"_sjis, "ＭＳ 明朝"_sjis},
    };
    for (const auto& c : cases) {
        GraTextRun(canvas, 0, c.face, 10, 10, 0, 3, 4, 0, "");
        EXPECT_EQ(canvas.Font.Face, c.expected) << Cp932ToUtf8(c.face);
    }
}

TEST_F(GraTextTest, DoubleAtFaceTurnsTheTextFromAMovedStart) {
    GraTextRun(canvas, 0, "@@F", 10, 10, 0, 3, 2, 0, "ab");
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0]->Font.Face, "F");
    EXPECT_EQ(Texts()[0]->Font.Escapement, 1800);
    // Written from (12, 7): the cell tops lie 3 mm above, at y = 10; the run still goes to the right.
    EXPECT_EQ(Points(), (std::vector<TPixelPoint>{{120, 900}, {130, 900}}));

    // Half a turn more than a half turn wraps to 0; the start moves along the run's own direction.
    canvas.Clear();
    GraTextRun(canvas, 0, "@@F", 50, 50, kPi, 3, 2, 0, "a");
    EXPECT_EQ(Texts()[0]->Font.Escapement, 0);
    // (50 - 2, 50 + 3), then the cell top 3 mm "up" for the run going left, that is down: y = 50.
    EXPECT_EQ(Points(), (std::vector<TPixelPoint>{{480, 500}}));
}

TEST_F(GraTextTest, EmptyRunStillSetsTheFontAndItsColour) {
    canvas.Brush = {0x00FF00, TBrushStyle::Solid};
    const TCanvasPen pen = canvas.Pen;
    GraTextRun(canvas, 1, "F", 10, 10, 0, 3, 4, 0, "");
    EXPECT_EQ(canvas.DrawCount(), 0u);
    EXPECT_EQ(canvas.Font.Height, 30);
    EXPECT_EQ(canvas.Font.Weight, 700);
    EXPECT_EQ(canvas.Font.Color, kRed);
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);
    EXPECT_EQ(canvas.Pen, pen);
}

TEST_F(GraTextTest, GlyphPositionCodesPutThatPointOfTheCellOnThePoint) {
    // A one-byte cell 2 mm wide and 2 mm high at (50, 50): offsets of the top-left corner in mm.
    const struct {
        int32_t code;
        double u, v;
    } cases[] = {
        {0, 0, 2}, {1, -1, 2}, {2, -2, 2}, {3, 0, 1}, {4, -1, 1}, {5, -2, 1},
        {6, 0, 0}, {7, -1, 0}, {8, -2, 0}, {9, 0, 2}, {-1, 0, 2},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        GraGlyph(canvas, c.code, 50, 50, 2, 4, 0, "a");
        EXPECT_EQ(Points(), (std::vector<TPixelPoint>{{static_cast<int32_t>(500 + c.u * 10),
                                                       static_cast<int32_t>(500 - c.v * 10)}}))
            << "code " << c.code;
    }
    // A negative height mirrors the codes top for bottom: bottom left becomes top left and so on.
    const struct {
        int32_t code;
        double u, v;
    } mirrored[] = {{0, 0, 0}, {2, -2, 0}, {4, -1, 1}, {6, 0, 2}, {8, -2, 2}};
    for (const auto& c : mirrored) {
        canvas.Clear();
        GraGlyph(canvas, c.code, 50, 50, -2, 4, 0, "a");
        EXPECT_EQ(Points(), (std::vector<TPixelPoint>{{static_cast<int32_t>(500 + c.u * 10),
                                                       static_cast<int32_t>(500 - c.v * 10)}}))
            << "mirrored code " << c.code;
    }
    // A two-byte cell is the whole width wide; turned, the offsets turn with the run.
    canvas.Clear();
    GraGlyph(canvas, 2, 50, 50, 2, 4, 0, "あ"_sjis);
    GraGlyph(canvas, 0, 50, 50, 2, 4, kPi / 2, "a");
    EXPECT_EQ(Points(), (std::vector<TPixelPoint>{{460, 480}, {480, 500}}));
    // An empty character draws nothing.
    canvas.Clear();
    GraGlyph(canvas, 0, 50, 50, 2, 4, 0, "");
    EXPECT_EQ(canvas.DrawCount(), 0u);
}

TEST_F(GraTextTest, CharactersAreCulledByTheCornersOfTheirCells) {
    SetTestView(0, 0, 10, 100, 100); // 0..10 mm
    // The cell (-1.9, -2.9)-(0.1, 0.1) has one corner inside the view: written whole.
    GraGlyph(canvas, 0, -1.9, -2.9, 3, 4, 0, "a");
    EXPECT_EQ(Texts().size(), 1u);
    // A cell around the whole view with every corner outside it is not written.
    canvas.Clear();
    GraGlyph(canvas, 0, -1, -1, 1000, 4000, 0, "a");
    EXPECT_EQ(Texts().size(), 0u);
    // A cell whose corner lies on the view's edge counts as outside.
    GraGlyph(canvas, 0, -2, -3, 3, 4, 0, "a");
    EXPECT_EQ(Texts().size(), 0u);
    // A long run crossing the view writes only the characters near it.
    canvas.Clear();
    GraTextRun(canvas, 0, "F", -20, 5, 0, 1, 2, 0, std::string(40, 'x'));
    std::vector<TPixelPoint> expected;
    for (int i = 20; i < 30; ++i)
        expected.push_back({(i - 20) * 10, 40});
    EXPECT_EQ(Points(), expected);
}

TEST_F(GraTextTest, DamagedSizesWriteNothingOutOfPlace) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    GraTextRun(canvas, 0, "F", nan, 10, 0, 3, 4, 0, "ab");
    GraTextRun(canvas, 0, "F", 10, 10, nan, 3, 4, 0, "ab");
    EXPECT_EQ(Texts().size(), 0u);
    // A lone lead byte at the end is one character of its own.
    GraTextRun(canvas, 0, "F", 10, 10, 0, 3, 4, 0, "a\x82");
    EXPECT_EQ(Characters(), (std::vector<std::string>{"a", "\x82"}));
}

} // namespace
} // namespace karvo
