// Inline "^" codes: style switches, colours, the stop code and the placed characters.

#include "foundation/UnitGra_text.h"
#include "platform/Cp932.h"
#include "support/RenderFixture.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace karvo {
namespace {

using namespace karvo::literals;
using test::SetTestView;

constexpr TCanvasColor kRed = 0x0000FF;

class GraTextCodesTest : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SetTestView(0, 0, 10, 1000, 1000); // 10 pixels per millimetre over 0..100 mm
        canvas.Pen = {kRed, 1, TPenStyle::Solid, TPenMode::Copy};
    }

    std::vector<const TCanvasCall*> Texts() const { return canvas.All(TCanvasCallKind::TextOut); }

    // Each character written as "text X,Y height/width", " bold" added for weight 700.
    std::vector<std::string> Written() const {
        std::vector<std::string> written;
        for (const TCanvasCall* call : Texts()) {
            std::string s = Cp932ToUtf8(call->Text) + " " + std::to_string(call->Points[0].X) + "," +
                            std::to_string(call->Points[0].Y) + " " + std::to_string(call->Font.Height) +
                            "/" + std::to_string(call->Font.Width);
            if (call->Font.Weight == 700) s += " bold";
            written.push_back(s);
        }
        return written;
    }
};

TEST_F(GraTextCodesTest, CodesStyleAndPlaceTheCharacters) {
    // Text from (10, 50), height 3, width 4: a full-size cell's top is at y = 53 (pixel 470), and
    // its font is 30 pixels high with one-byte characters 20 pixels wide; one-byte characters
    // advance 2 mm (20 pixels) at spacing 0.
    const struct {
        const char* what;
        std::string text;
        double spacing;
        std::vector<std::string> written;
    } cases[] = {
        {"bold from the code on",
         "ab^!cd",
         0,
         {"a 100,470 30/20", "b 120,470 30/20", "c 140,470 30/20 bold", "d 160,470 30/20 bold"}},
        {"runs keep their places with spacing",
         "ab^!cd",
         1,
         {"a 100,470 30/20", "b 125,470 30/20", "c 150,470 30/20 bold", "d 175,470 30/20 bold"}},
        {"back to the text's style", "^!a^#b", 0, {"a 100,470 30/20 bold", "b 120,470 30/20"}},
        // Superscript: half high, raised by half the height; then one half-width unit on.
        {"superscript", "a^u2b", 0, {"a 100,470 30/20", "2 120,470 15/20", "b 140,470 30/20"}},
        {"subscript", "a^d2b", 0, {"a 100,470 30/20", "2 120,485 15/20", "b 140,470 30/20"}},
        {"small and centred", "a^c2b", 0, {"a 100,470 30/20", "2 120,478 15/20", "b 140,470 30/20"}},
        {"two-byte subscript is half as wide",
         "a^d" + "あ"_sjis + "b",
         0,
         {"a 100,470 30/20", "あ 120,485 15/10", "b 140,470 30/20"}},
        // Full size over the previous two-byte character, exactly where it started.
        {"over a two-byte character",
         "あ^nい"_sjis + "x",
         0,
         {"あ 100,470 30/20", "い 100,470 30/20", "x 140,470 30/20"}},
        {"over a two-byte character with spacing",
         "あ^nい"_sjis + "x",
         1,
         {"あ 100,470 30/20", "い 100,470 30/20", "x 150,470 30/20"}},
        {"over a one-byte character", "a^nb", 0, {"a 100,470 30/20", "b 100,470 30/20"}},
        {"b after a two-byte character",
         "あ^bい"_sjis + "x",
         0,
         {"あ 100,470 30/20", "い 110,470 30/20", "x 140,470 30/20"}},
        {"B after a two-byte character",
         "あ^Bい"_sjis + "x",
         0,
         {"あ 100,470 30/20", "い 108,470 30/20", "x 140,470 30/20"}},
        {"b after a one-byte character", "a^bb", 0, {"a 100,470 30/20", "b 105,470 30/20"}},
        {"B after a one-byte character", "a^Bb", 0, {"a 100,470 30/20", "b 104,470 30/20"}},
        {"small over a two-byte character",
         "あ^oい"_sjis + "x",
         0,
         {"あ 100,470 30/20", "い 110,478 15/10", "x 140,470 30/20"}},
        {"small over a one-byte character", "a^ob", 0, {"a 100,470 30/20", "b 105,478 15/10"}},
        {"small at the very start", "^oa", 0, {"a 95,478 15/10"}},
        {"small two-byte at the very start", "^oあ"_sjis, 0, {"あ 90,478 15/10"}},
        // A pair of digits centred over the previous character, raised by a quarter of the height.
        {"pair over a two-byte character",
         "あ^w12"_sjis + "x",
         0,
         {"あ 100,470 30/20", "1 110,478 15/10", "2 120,478 15/10", "x 140,470 30/20"}},
        {"single character of a pair",
         "a^w1" + "あ"_sjis,
         0,
         {"a 100,470 30/20", "1 105,478 15/10", "あ 120,470 30/20"}},
        {"no pair with a two-byte character",
         "a^wあ"_sjis,
         0,
         {"a 100,470 30/20", "^ 120,470 30/20", "w 140,470 30/20", "あ 160,470 30/20"}},
        {"placed characters take the style in force", "^!^ua", 0, {"a 100,470 15/20 bold"}},
        // The stop code: codes are text until "^^", which itself writes nothing.
        {"stopped codes",
         "^*a^!b^^^!c",
         0,
         {"a 100,470 30/20", "^ 120,470 30/20", "! 140,470 30/20", "b 160,470 30/20",
          "c 180,470 30/20 bold"}},
        {"caret caret while active",
         "a^^b",
         0,
         {"a 100,470 30/20", "^ 120,470 30/20", "^ 140,470 30/20", "b 160,470 30/20"}},
        {"caret at the end", "ab^", 0, {"a 100,470 30/20", "b 120,470 30/20", "^ 140,470 30/20"}},
        {"colour code at the end",
         "ab^$",
         0,
         {"a 100,470 30/20", "b 120,470 30/20", "^ 140,470 30/20", "$ 160,470 30/20"}},
        {"colour code of pen 0",
         "a^$0b",
         0,
         {"a 100,470 30/20", "^ 120,470 30/20", "$ 140,470 30/20", "0 160,470 30/20", "b 180,470 30/20"}},
        {"colour code with a letter", "^$x", 0, {"^ 100,470 30/20", "$ 120,470 30/20", "x 140,470 30/20"}},
        {"placement before a caret",
         "a^u^b",
         0,
         {"a 100,470 30/20", "^ 120,470 30/20", "u 140,470 30/20", "^ 160,470 30/20", "b 180,470 30/20"}},
        {"unknown code", "^za", 0, {"^ 100,470 30/20", "z 120,470 30/20", "a 140,470 30/20"}},
        {"half a character at the end", "a^!b\x82", 0, {"a 100,470 30/20", "b 120,470 30/20 bold"}},
        // A two-byte character after "^" is read whole: the second byte of "／" is the code of "^",
        // and must not start a code of its own.
        {"two-byte character after a caret",
         "^／!x"_sjis,
         0,
         {"^ 100,470 30/20", "／ 120,470 30/20", "! 160,470 30/20", "x 180,470 30/20"}},
        {"two-byte character after a colour code",
         "^$／!x"_sjis,
         0,
         {"^ 100,470 30/20", "$ 120,470 30/20", "／ 140,470 30/20", "! 180,470 30/20", "x 200,470 30/20"}},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        GraTextWithCodes(canvas, 0, "F", 10, 50, 0, 3, 4, c.spacing, c.text);
        EXPECT_EQ(Written(), c.written) << c.what;
    }
}

TEST_F(GraTextCodesTest, ColourCodeTakesThePenColourUntilTheTextEnds) {
    const TCanvasColor pen3 = GraAttribute->GetPenColor(3);
    ASSERT_NE(pen3, kRed);
    GraAttribute->SetLayerState(0, 2); // the layer's grey does not matter to the code
    GraTextWithCodes(canvas, 0, "F", 10, 50, 0, 3, 4, 0, "a^$3b^#c");
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->Font.Color, kRed);
    EXPECT_EQ(texts[1]->Font.Color, pen3);
    EXPECT_EQ(texts[2]->Font.Color, pen3); // "^#" resets the style, not the colour
    EXPECT_EQ(canvas.Pen.Color, pen3);     // left on the canvas after the text
}

TEST_F(GraTextCodesTest, PlacedCharactersTurnWithTheRun) {
    GraTextWithCodes(canvas, 0, "F", 50, 10, std::numbers::pi / 2, 3, 4, 0, "a^u2b");
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    // "Up" is to the left of the run: the superscript's cell top lies 3 mm left of the run as well.
    EXPECT_EQ(texts[0]->Points[0], (TPixelPoint{470, 900}));
    EXPECT_EQ(texts[1]->Points[0], (TPixelPoint{470, 880}));
    EXPECT_EQ(texts[2]->Points[0], (TPixelPoint{470, 860}));
    for (const TCanvasCall* call : texts)
        EXPECT_EQ(call->Font.Escapement, 900);
}

TEST_F(GraTextCodesTest, FacesAndFlagsOfTheTextCarryIntoEveryRun) {
    GraTextWithCodes(canvas, 2, "@@F", 10, 50, 0, 3, 4, 0, "a^!b");
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    for (const TCanvasCall* call : texts) {
        EXPECT_EQ(call->Font.Face, "F");
        EXPECT_EQ(call->Font.Escapement, 1800);
        EXPECT_TRUE(call->Font.Italic);
    }
    EXPECT_EQ(texts[0]->Font.Weight, 400);
    EXPECT_EQ(texts[1]->Font.Weight, 700);
}

} // namespace
} // namespace karvo
