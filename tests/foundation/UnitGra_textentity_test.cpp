// Text elements: the legibility bar, direction and mirroring, the trailing spacing codes and the
// whole-text field tokens.

#include "foundation/UnitGra_text.h"
#include "platform/Cp932.h"
#include "platform/WallClock.h"
#include "support/RenderFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace karvo {
namespace {

using namespace karvo::literals;
using namespace std::chrono;
using test::SetTestView;

constexpr TCanvasColor kRed = 0x0000FF;

// A moment on a Japanese system's clock (JST, nine hours ahead of UTC).
system_clock::time_point Jst(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                             int second = 0) {
    const sys_days date = std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
    return date + hours{hour - 9} + minutes{minute} + seconds{second};
}

class GraTextEntityTest : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SetTestView(0, 0, 10, 1000, 1000); // 10 pixels per millimetre over 0..100 mm
        canvas.Pen = {kRed, 1, TPenStyle::Solid, TPenMode::Copy};
        const char* tz = std::getenv("TZ");
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "JST-9", 1);
        tzset();
        SetWallClockFixed(Jst(2024, 1, 5, 13, 7, 9)); // a Friday afternoon
        FileDate = Jst(2019, 5, 1, 9, 3, 4);          // a Wednesday morning
        CurrentFilePath = "C:\\DATA\\PLAN\\A.JWW";
        GroupScale = 1;
        PrintMagnification = 1;
        EditTimeText.clear();
        MemoLine1.clear();
        MemoLine2.clear();
    }
    void TearDown() override {
        SetWallClockSource({});
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        CurrentFilePath.clear();
        FileDate = {};
        GroupScale = 1;
        PrintMagnification = 1;
        RenderTest::TearDown();
    }

    std::vector<const TCanvasCall*> Texts() const { return canvas.All(TCanvasCallKind::TextOut); }

    std::vector<TPixelPoint> Points() const {
        std::vector<TPixelPoint> points;
        for (const TCanvasCall* call : Texts())
            points.push_back(call->Points[0]);
        return points;
    }

    // The characters written, joined.
    std::string Written() const {
        std::string s;
        for (const TCanvasCall* call : Texts())
            s += call->Text;
        return s;
    }

    std::string Token(const std::string& text) {
        std::string value;
        EXPECT_TRUE(ExpandTextToken(text, value)) << Cp932ToUtf8(text);
        return value;
    }

private:
    std::optional<std::string> savedTz_;
};

TEST_F(GraTextEntityTest, IllegibleTextsAreDrawnAsABar) {
    const struct {
        const char* what;
        double x2, height, width;
    } cases[] = {
        {"5.9 pixels high", 60, 0.59, 4},
        {"1001 pixels high", 60, 100.1, 4},
        {"5 pixels long", 10.5, 3, 4},
        {"1001 pixels wide", 60, 3, 100.1},
        {"1001 pixels wide, mirrored", 60, 3, -100.1},
        {"no height", 60, 1e-15, 4},
        {"height not a number", 60, std::nan(""), 4},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        canvas.Pen.Width = 1;
        GraTextEntity(canvas, 0, "F", 10, 20, c.x2, 20, c.height, c.width, 0, "abc");
        EXPECT_EQ(Texts().size(), 0u) << c.what;
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0].first, (TPixelPoint{100, 800})) << c.what;
        EXPECT_EQ(lines[0].second, (TPixelPoint{static_cast<int32_t>(std::lround(c.x2 * 10)), 800}))
            << c.what;
        EXPECT_EQ(canvas.Calls().back().Pen.Width, 3) << c.what;
        EXPECT_EQ(canvas.Calls().back().Pen.Color, kRed) << c.what;
    }
    // At the limits themselves the text is written.
    canvas.Clear();
    GraTextEntity(canvas, 0, "F", 10, 20, 11, 20, 0.6, 100, 0, "a");
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_TRUE(Lines().empty());
    // An empty text draws nothing at all.
    canvas.Clear();
    GraTextEntity(canvas, 0, "F", 10, 20, 10.1, 20, 0.01, 4, 0, "");
    EXPECT_EQ(canvas.DrawCount(), 0u);
}

TEST_F(GraTextEntityTest, DirectionComesFromTheEndPointAndANegativeWidthMirrors) {
    // End point to the left: written leftwards, upside down.
    GraTextEntity(canvas, 0, "F", 50, 50, 20, 50, 3, 4, 0, "ab");
    EXPECT_EQ(Texts()[0]->Font.Escapement, 1800);
    // Cell tops lie 3 mm "up" of a leftward run, that is below it; the second character 2 mm left.
    EXPECT_EQ(Points(), (std::vector<TPixelPoint>{{500, 530}, {480, 530}}));

    // A negative width: the same text from its end point, the other way.
    canvas.Clear();
    GraTextEntity(canvas, 0, "F", 20, 50, 50, 50, 3, -4, 1, "ab");
    EXPECT_EQ(Texts()[0]->Font.Escapement, 1800);
    EXPECT_EQ(Texts()[0]->Font.Width, 20);
    // The spacing changes sign with the width: (4 - 1) / 2 = 1.5 mm between the characters.
    EXPECT_EQ(Points(), (std::vector<TPixelPoint>{{500, 530}, {485, 530}}));
}

TEST_F(GraTextEntityTest, VerticalFaceRunsDownWithTheCharacterCellsOfThePart) {
    // A vertical text from (10, 50) down to (10, 10); the drawer passes the width as height.
    GraTextEntity(canvas, 0, "@ＭＳ 明朝"_sjis, 10, 50, 10, 10, 3, 4, 0, "縦a"_sjis);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0]->Font.Face, "@ＭＳ 明朝"_sjis);
    EXPECT_EQ(Texts()[0]->Font.Escapement, 2700);
    EXPECT_EQ(Texts()[0]->Font.Height, 30);
    EXPECT_EQ(Texts()[0]->Font.Width, 20);
    // The cells lie to the right of the run (its left, going down): top-left corners at x = 13.
    EXPECT_EQ(Points(), (std::vector<TPixelPoint>{{130, 500}, {130, 540}}));
}

TEST_F(GraTextEntityTest, TrailingDotsAreRemovedAndTheirRoomSpread) {
    const struct {
        const char* what;
        std::string text;
        double spacing;
        std::string written;
        std::vector<double> x; // bottom-left corners, mm
        int32_t fontWidth;
    } cases[] = {
        // Two dots of 4 mm after "abc": the last character still ends at 24 (x = 22 + 2).
        {"two full-width dots", "abc" + "・・"_sjis, 0, "abc", {10, 16, 22}, 20},
        // A half-width dot of 2 mm: "c" ends where the dot ended, at 18.
        {"a half-width dot", "abc･"_sjis, 0, "abc", {10, 13, 16}, 20},
        // With spacing 1: the dot's 4 mm and the gaps of 0.5 after "a" and "b" make one gap of 5 mm.
        {"a dot with spacing", "ab" + "・"_sjis, 1, "ab", {10, 17}, 20},
        // Six bytes narrowed by 2 half-width cells: 4 of 6 of their width.
        {"caret code 2",
         "abcdef^2",
         0,
         "abcdef",
         {10, 11 + 1.0 / 3, 12 + 2.0 / 3, 14, 15 + 1.0 / 3, 16 + 2.0 / 3},
         13},
        // Two bytes less one is under 2: only the code goes.
        {"caret code 1 on two bytes", "ab^1", 0, "ab", {10, 12}, 20},
        {"all three codes", "ab^3" + "・・"_sjis + "･"_sjis, 0, "ab", {}, 0},
        // A dot before a caret code is text, and a caret at the end is no code.
        {"dot before the caret", "ab" + "・"_sjis + "^", 0, "ab" + "・"_sjis + "^", {10, 12, 14, 18}, 20},
        {"dot before the caret code", "ab" + "・"_sjis + "^5", 0, "ab" + "・"_sjis, {10, 12, 14}, 20},
        {"digit without caret", "ab5" + "・"_sjis, 0, "ab5", {10, 14, 18}, 20},
        {"dot inside the text", "a" + "・"_sjis + "b", 0, "a" + "・"_sjis + "b", {10, 12, 16}, 20},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        GraTextEntity(canvas, 0, "F", 10, 50, 90, 50, 3, 4, c.spacing, c.text);
        EXPECT_EQ(Written(), c.written) << c.what;
        if (c.x.empty()) continue;
        const auto points = Points();
        ASSERT_EQ(points.size(), c.x.size()) << c.what;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i].X, static_cast<int32_t>(std::nearbyint(c.x[i] * 10))) << c.what << " " << i;
        EXPECT_EQ(Texts()[0]->Font.Width, c.fontWidth) << c.what;
    }
    // All three codes one after the other: the dots' room is spread, then the text is narrowed by 3
    // of its 2 bytes, which is too much: the characters keep their width.
    canvas.Clear();
    GraTextEntity(canvas, 0, "F", 10, 50, 90, 50, 3, 4, 0, "ab^3" + "・・"_sjis + "･"_sjis);
    // The half dot: sp = (2 + 0) / 6 * 2 over "ab^3・・"; the two dots: sp = (8 + 2) / 3 * 2 over "ab^3".
    const auto points = Points();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].X - points[0].X, static_cast<int32_t>(std::nearbyint((2 + 10.0 / 3) * 10)));
}

TEST_F(GraTextEntityTest, TokensReplaceOnlyAWholeText) {
    GroupScale = 100;
    GraTextEntity(canvas, 0, "F", 10, 50, 90, 50, 3, 4, 0, "%SS");
    EXPECT_EQ(Written(), "1/100");
    // Inside a longer text a token is text.
    canvas.Clear();
    GraTextEntity(canvas, 0, "F", 10, 50, 90, 50, 3, 4, 0, "x$d");
    EXPECT_EQ(Written(), "x$d");
    // A text beginning with "%%" is written as it stands, its "^" as a character.
    canvas.Clear();
    GraTextEntity(canvas, 1, "F", 10, 50, 90, 50, 3, 4, 0, "%%^!A");
    EXPECT_EQ(Written(), "%%^!A");
    for (const TCanvasCall* call : Texts())
        EXPECT_EQ(call->Font.Weight, 700);
    // A token left after the trailing codes are removed counts too.
    canvas.Clear();
    GraTextEntity(canvas, 0, "F", 10, 50, 90, 50, 3, 4, 0, "%SS･"_sjis);
    EXPECT_EQ(Written(), "1/100");
    // Codes in a text that is no token go to the interpreter.
    canvas.Clear();
    GraTextEntity(canvas, 0, "F", 10, 50, 90, 50, 3, 4, 0, "a^!b");
    EXPECT_EQ(Written(), "ab");
    EXPECT_EQ(Texts()[1]->Font.Weight, 700);
}

TEST_F(GraTextEntityTest, DateFieldsOfTheClockAndOfTheFile) {
    EditTimeText = "12:34";
    const struct {
        const char* token;
        const char* value; // UTF-8
    } cases[] = {
        // Now: 2024-01-05 (Friday) 13:07:09, 令和6. File: 2019-05-01 (Wednesday) 09:03:04, 令和1.
        {"$y", "24"},
        {"&y", "24"},
        {"%y", "24"},
        {"_y", "19"},
        {"=y", "19"},
        {"$Y", "6"},
        {"&Y", " 6"},
        {"%Y", "06"},
        {"_Y", " 1"},
        {"=Y", "01"},
        {"$m", "1"},
        {"&m", " 1"},
        {"%m", "01"},
        {"_m", " 5"},
        {"=m", "05"},
        {"$d", "5"},
        {"&d", " 5"},
        {"%d", "05"},
        {"_d", " 1"},
        {"=d", "01"},
        {"$H", "13"},
        {"&H", "13"},
        {"%H", "13"},
        {"_H", " 9"},
        {"=H", "09"},
        {"$h", "1"},
        {"&h", " 1"},
        {"%h", "01"},
        {"_h", " 9"},
        {"=h", "09"},
        {"$M", "7"},
        {"&M", " 7"},
        {"%M", "07"},
        {"_M", " 3"},
        {"=M", "03"},
        {"$S", "9"},
        {"&S", " 9"},
        {"%S", "09"},
        {"_S", " 4"},
        {"=S", "04"},
        {"_F", "2019/ 5/ 1 09:03:04"},
        {"=F", "2019/05/01 09:03:04"},
        {"_f", "2019/ 5/ 1"},
        {"=f", "2019/05/01"},
        {"$j", "2024/ 1/ 5"},
        {"&j", "2024/ 1/ 5"},
        {"%j", "2024/ 1/ 5"},
        {"$J", "令和6年 1月 5日"},
        {"&J", "令和6年 1月 5日"},
        {"%J", "令和6年 1月 5日"},
        {"$w", "金"},
        {"&w", "金"},
        {"%w", "金"},
        {"$W", "金"},
        {"&W", "金"},
        {"%W", "金"},
        {"_w", "水"},
        {"=w", "水"},
        {"_W", "水"},
        {"=W", "水"},
        {"$wa", "FRI"},
        {"&wa", "FRI"},
        {"%wa", "FRI"},
        {"_wa", "WED"},
        {"=wa", "WED"},
        {"$ma", "JAN"},
        {"&ma", "JAN"},
        {"%ma", "JAN"},
        {"_ma", "MAY"},
        {"=ma", "MAY"},
        {"$n", "PM"},
        {"&n", "PM"},
        {"%n", "PM"},
        {"_n", "AM"},
        {"=n", "AM"},
        {"$N", "後"},
        {"&N", "後"},
        {"%N", "後"},
        {"_N", "前"},
        {"=N", "前"},
        {"$T", "12:34"},
        {"&T", "12:34"},
        {"%T", "12:34"},
        {"_T", "12:34"},
        {"=T", "12:34"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp932ToUtf8(Token(c.token)), c.value) << c.token;

    const struct {
        const char* text;
    } notTokens[] = {{"$"}, {"$x"}, {"_j"}, {"=J"}, {"_F1"}, {"$d "}, {"%m3"}, {"%fg"}, {"%s"}, {"$mm"}};
    for (const auto& c : notTokens) {
        std::string value;
        EXPECT_FALSE(ExpandTextToken(c.text, value)) << c.text;
    }
}

TEST_F(GraTextEntityTest, HoursOfTheTwelveHourClockShowNoonAndMidnightAsZero) {
    const struct {
        int hour;
        const char *plain, *padded, *twoDigits, *half;
    } cases[] = {
        {0, "0", " 0", "00", "AM"},  {9, "9", " 9", "09", "AM"},  {11, "11", "11", "11", "AM"},
        {12, "0", " 0", "00", "PM"}, {13, "1", " 1", "01", "PM"}, {23, "11", "11", "11", "PM"},
    };
    for (const auto& c : cases) {
        SetWallClockFixed(Jst(2024, 1, 5, c.hour));
        EXPECT_EQ(Token("$h"), c.plain) << c.hour;
        EXPECT_EQ(Token("&h"), c.padded) << c.hour;
        EXPECT_EQ(Token("%h"), c.twoDigits) << c.hour;
        EXPECT_EQ(Token("$n"), c.half) << c.hour;
    }
}

TEST_F(GraTextEntityTest, ErasChangeOnTheirFirstDays) {
    const struct {
        int year;
        unsigned month, day;
        const char *eraDate, *eraYear;
    } cases[] = {
        {2019, 5, 1, "令和1年 5月 1日", "01"},   {2019, 4, 30, "平成31年 4月30日", "31"},
        {1989, 1, 8, "平成1年 1月 8日", "01"},   {1989, 1, 7, "昭和64年 1月 7日", "64"},
        {1926, 12, 25, "昭和1年12月25日", "01"}, {1926, 12, 24, "大正15年12月24日", "15"},
        {1912, 7, 30, "大正1年 7月30日", "01"},  {1912, 7, 29, "明治45年 7月29日", "45"},
        {1868, 1, 1, "明治1年 1月 1日", "01"},   {1867, 12, 31, "1867年12月31日", "1867"},
    };
    for (const auto& c : cases) {
        SetWallClockFixed(Jst(c.year, c.month, c.day, 12));
        EXPECT_EQ(Cp932ToUtf8(Token("$J")), c.eraDate) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(Token("%Y"), c.eraYear) << c.year << "-" << c.month << "-" << c.day;
    }
    // The date is that of the local clock: 2019-04-30 15:00 UTC is already 令和 in Japan.
    SetWallClockFixed(sys_days{std::chrono::year{2019} / 4 / 30} + hours{15});
    EXPECT_EQ(Cp932ToUtf8(Token("$J")), "令和1年 5月 1日");
}

TEST_F(GraTextEntityTest, PathFieldsSplitAtEitherSeparator) {
    const struct {
        const char* path;
        const char* token;
        const char* value;
    } cases[] = {
        {"C:\\DATA\\PLAN\\A.JWW", "$F", "C:\\DATA\\PLAN\\A.JWW"},
        {"C:\\DATA\\PLAN\\A.JWW", "%F", "C:\\DATA\\PLAN\\A.JWW"},
        {"C:\\DATA\\PLAN\\A.JWW", "$F1", "PLAN"},
        {"C:\\DATA\\PLAN\\A.JWW", "&F2", "DATA"},
        {"C:\\DATA\\PLAN\\A.JWW", "%F3", "C:"},
        {"C:\\DATA\\PLAN\\A.JWW", "$F5", "C:"}, // not that many: the first part
        {"C:\\DATA\\PLAN\\A.JWW", "%f", "A.JWW"},
        {"C:\\DATA\\PLAN\\A.JWW", "$f", "A"},
        {"C:\\DATA\\PLAN\\A.JWW", "&f", "A"},
        {"/home/user/plan.b.jww", "$F1", "user"},
        {"/home/user/plan.b.jww", "$F2", "home"},
        {"/home/user/plan.b.jww", "$F3", ""}, // an absolute path begins with an empty part
        {"/home/user/plan.b.jww", "$F9", ""},
        {"/home/user/plan.b.jww", "%f", "plan.b.jww"},
        {"/home/user/plan.b.jww", "$f", "plan.b"},
        {"/home/user.d/plan", "$f", "plan"}, // a dot in a folder is no extension
        {"C:PLAN.JWW", "%f", "PLAN.JWW"},
        {"", "$F1", ""},
        {"", "%f", ""},
    };
    for (const auto& c : cases) {
        CurrentFilePath = c.path;
        EXPECT_EQ(Token(c.token), c.value) << c.path << " " << c.token;
    }
}

TEST_F(GraTextEntityTest, FileNamePrefixesTakeWholeCharacters) {
    CurrentFilePath = "C:\\図面\\平面図A.jww"_sjis;
    const struct {
        const char* token;
        const char* value; // UTF-8
    } cases[] = {
        {"%f1", "･"},                     // nothing fits into one byte
        {"%f2", "平"},     {"%f3", "平"}, // the second character does not fit into 3 bytes
        {"%f6", "平面図"}, {"%f7", "平面図A"}, {"%ff", "平面図A"}, {"$F1", "図面"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp932ToUtf8(Token(c.token)), c.value) << c.token;
    CurrentFilePath = "C:\\DATA\\AB.JWW";
    EXPECT_EQ(Token("%f1"), "A");
    EXPECT_EQ(Token("%fa"), "AB");
    // The second byte of a two-byte character is no separator, even when it has the code of "\".
    CurrentFilePath = "C:\\表.jww"_sjis;
    EXPECT_EQ(Token("%f"), "表.jww"_sjis);
}

TEST_F(GraTextEntityTest, MemoEditTimeAndScaleFields) {
    MemoLine1 = "first";
    MemoLine2 = "second";
    EXPECT_EQ(Token("%mm"), "first" + "･･"_sjis + "second");
    EXPECT_EQ(Token("%m1"), "first");
    EXPECT_EQ(Token("%m2"), "second");

    const struct {
        double group, magnification;
        const char *ss, *bareSs, *sp, *bareSp;
    } cases[] = {
        {100, 1, "1/100", "100", "1/100", "100"},
        {0.5, 1, "2/1", "2", "2/1", "2"},
        {0.3, 1, "3.3/1", "3.3", "3.3/1", "3.3"},
        {100, 2, "1/100", "100", "1/50", "50"},
        {1, 2, "1/1", "1", "2/1", "2"},
        {2.5, 1, "1/2.5", "2.5", "1/2.5", "2.5"},
        {0, 1, "1/1", "1", "1/1", "1"},  // a scale of 0 counts as 1
        {-5, 0, "1/1", "1", "1/1", "1"}, // so do negative ones and a magnification of 0
        {3, 1, "1/3", "3", "1/3", "3"},
        {100, 3, "1/100", "100", "1/33.3333333333333", "33.3333333333333"},
    };
    for (const auto& c : cases) {
        GroupScale = c.group;
        PrintMagnification = c.magnification;
        EXPECT_EQ(Token("%SS"), c.ss) << c.group << " " << c.magnification;
        EXPECT_EQ(Token("%ss"), c.bareSs) << c.group << " " << c.magnification;
        EXPECT_EQ(Token("%SP"), c.sp) << c.group << " " << c.magnification;
        EXPECT_EQ(Token("%sp"), c.bareSp) << c.group << " " << c.magnification;
    }
}

} // namespace
} // namespace karvo
