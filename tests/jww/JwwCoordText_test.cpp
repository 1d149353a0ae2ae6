// The coordinate text: exact lines in the comma and the tab form, the number format, and a file
// that is written completely or not at all.
#include "jww/JwwCoordText.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "support/JwwQueryFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numbers>
#include <random>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Exports a drawing with elements of each kind as coordinate text and compares the result, byte
// for byte, with a table of expected fields. AllKinds builds the file body, the fixture loads it
// before each test, and Joined turns the table into the comma or the tab form, so the elements and
// the table rows must be changed together. The number format is checked apart from this, against
// fixed cases and against the C library. The last tests cover output that cannot be created or
// written to the end.
constexpr double kPi = std::numbers::pi;

// AppendCoordReal adds to what the string holds, so an empty one yields the number alone.
std::string Real(double v) {
    std::string s;
    AppendCoordReal(s, v);
    return s;
}

TEST(CoordReal, FifteenSignificantDigitsInTheGeneralForm) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* text;
    };
    // Plain notation runs from 1E-4 to below 1E15, judged after rounding to fifteen digits:
    // 999999999999999.9 rounds up to 1E15 and so gets an exponent. The exponent has no plus sign
    // and no leading zeros, and negative zero loses its sign.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {35 * 0.01, "0.35"},
        {1.0 / 3, "0.333333333333333"},
        {-2.0 / 3, "-0.666666666666667"},
        {123456789.123456789, "123456789.123457"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00005, "5E-5"},
        {-0.000012345, "-1.2345E-5"},
        {0.0000999999999999999995, "0.0001"}, // rounds up to 1E-4, which is plain
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {1.5e15, "1.5E15"},
        {999999999999999.9, "1E15"},
        {-1.25e300, "-1.25E300"},
        {1e-300, "1E-300"},
        {5e-324, "4.94065645841247E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {inf, "INF"},
        {-inf, "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Real(c.value), c.text) << c.value;
}

// The C library's "%.15G" with the exponent written the file's way, as a second opinion.
std::string ReferenceReal(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", v);
    std::string s(buffer);
    const size_t e = s.find('E');
    if (e == std::string::npos) return s;
    // The library writes "5E-05" and "1E+15". The sign is taken off first, then the leading zeros,
    // so "-05" becomes "5" and gets its minus back, while "+15" becomes "15".
    std::string exponent = s.substr(e + 1);
    const bool negative = exponent[0] == '-';
    exponent.erase(0, 1);
    // Stopping at size - 1 keeps one digit even if the exponent were all zeros.
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return s.substr(0, e + 1) + (negative ? "-" : "") + exponent;
}

TEST(CoordReal, AgreesWithTheCLibraryOnManyValues) {
    // The fixed seed repeats the same values on each run, so a mismatch can be reproduced.
    std::mt19937_64 random(7);
    // The range goes past that of a double at both ends; products that become zero or infinite are
    // dropped below.
    std::uniform_int_distribution<int> exponent(-330, 310);
    std::uniform_real_distribution<double> unit(-10, 10);
    for (int i = 0; i < 200000; ++i) {
        double v = 0;
        switch (i % 4) {
        case 0: { // any bit pattern of a finite double
            const uint64_t bits = random();
            // Copying the bytes turns the bit pattern into a double without reading one type
            // through another.
            std::memcpy(&v, &bits, sizeof v);
            // Inside the switch, continue still goes on with the next round of the loop.
            if (!std::isfinite(v) || v == 0) continue;
            break;
        }
        case 1:
            v = unit(random) * std::pow(10.0, exponent(random));
            break;
        case 2:
            // Gives values up to 10,000 in size with at most three decimals.
            v = std::round(unit(random) * 1e6) / 1000;
            break; // drawing-like decimals
        default:
            v = unit(random) * 180 / std::numbers::pi;
            break; // converted angles
        }
        // Small negative values can round to negative zero, which the library prints as "-0" and
        // the export as "0", so zeros are left out of the comparison.
        if (v == 0 || !std::isfinite(v)) continue;
        // The assert stops at the first mismatch, and hexfloat shows the value exactly.
        ASSERT_EQ(Real(v), ReferenceReal(v)) << std::hexfloat << v;
    }
}

// One element of every kind and both forms of dimension, with the SXF parts (version 700).
std::string AllKinds() {
    JwwBodyBuilder b(700);
    // Must equal the number of elements that follow: two lines, an arc, a point, a text, two
    // dimensions, three solids and two blocks. Adding an element means raising it.
    b.Count(12);
    // The last two arguments come out in the opposite order: 4, 3 here are the fields 3, 4 of the
    // text.
    FixtureBase lineBase = BaseOn(2, 5, 4, 3);
    // Written as an unsigned 32-bit number, -1 comes out as 4294967295.
    lineBase.CurveAttr = -1;
    // The width is stored in hundredths, so 35 is written as 0.35.
    lineBase.PenWidth = 35;
    b.Line(lineBase, 1.5, -2, 1e15, 0.00005).Line(FixtureBase{}, 0.1, 0.2, 1.0 / 3, 123456789.123456789);
    b.Arc(FixtureBase{}, 0, 0, 10, kPi / 2, kPi, 0, 1, 0);
    FixturePoint p = PointAt(3, 4, BaseOn(0, 0, 100), 1);
    p.Code = -3;
    // Stored in radians and written in degrees, so this becomes 45.
    p.Angle = kPi / 4;
    p.Scale = 2;
    b.Point(p);
    // The comma and the quotes inside the text show that the comma form puts quotes around it but
    // escapes nothing.
    FixtureText t = TextAt(1, 2, 30, 2, "a,\"b\"");
    t.TextType = 5;
    t.Spacing = 0.5;
    // Unlike the point's angle, that of a text is in degrees already and comes out unchanged.
    t.Angle = 30;
    b.Text(t);
    // The last argument decides how many lines a dimension gives: with 1 there are eight, its
    // line, text, two SUN_HO lines and four points; with 0 only the line and the text.
    b.Dimension(BaseOn(1, 2, 3, 4), TextAt(2, -1, 8, -1, "10"), 1);
    b.Dimension(BaseOn(1, 2, 3, 4), TextAt(2, -1, 8, -1, "20"), 0);
    const double corners[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    b.Solid(FixtureBase{}, corners).Solid(BaseOn(0, 0, 1, 10), corners, 0x123456);
    // For line type 101 the fifth to seventh values are angles and are written in degrees as 90,
    // 180 and 90; the others stay as they are.
    const double arcSolid[8] = {0, 0, 10, 1, kPi / 2, kPi, kPi / 2, 5};
    b.Solid(BaseOn(0, 0, 101), arcSolid);
    // Definition 7 exists and gives its name to the first insert. None has the number 99, so the
    // second insert ends in an empty name.
    b.Block(FixtureBase{}, 10, 20, 2, 3, kPi / 6, 7).Block(FixtureBase{}, 0, 0, 1, 1, 0, 99);
    b.Count(1).Definition(FixtureBase{}, 7, 0, 0, "部品,A"_sjis, 0);
    b.ImageCount(0);
    return b.Data();
}

// The expected lines as fields; the fields from `quoted` on are the texts, fonts and block names
// that the comma form puts between quotes.
struct Line {
    std::vector<std::string> fields;
    // The default is beyond the last field of any row, so a row without this number gets no
    // quotes.
    size_t quoted = 99;
};

// The second field counts the elements of a kind from 1. The parts of one dimension share its
// number, which is why SUN_LINE and SUN_MOJI come back with 2.
const Line kLines[] = {
    {{"LINE", "1", "4294967295", "2", "5", "3", "4", "0.35", "1.5", "-2", "1E15", "5E-5"}},
    {{"LINE", "2", "0", "0", "0", "1", "1", "0", "0.1", "0.2", "0.333333333333333", "123456789.123457"}},
    {{"ENKO", "1", "0", "0", "0", "1", "1", "0", "0", "0", "10", "1", "90", "180", "0", "0"}},
    {{"TEN", "1", "0", "0", "0", "1", "100", "1", "3", "4", "4294967293", "45", "2"}},
    {{"MOJI", "1", "0", "0", "0", "1", "1", "5", "1", "2", "30", "2", "3", "3", "0.5", "30", "MS Gothic",
      "a,\"b\""},
     16},
    {{"SUN_LINE", "1", "0", "1", "2", "4", "3", "0", "0", "0", "10", "0"}},
    {{"SUN_MOJI", "1", "0", "0", "0", "1", "1", "0", "2", "-1", "8", "-1", "3", "3", "0", "0", "MS Gothic",
      "10"},
     16},
    {{"SUN_HO1", "1", "0", "1", "2", "4", "3", "0", "0", "1", "0", "2"}},
    {{"SUN_HO2", "1", "0", "1", "2", "4", "3", "0", "1", "1", "1", "2"}},
    // The reader keeps code, angle and scale 0 for dimension points of other line types than 100.
    {{"SUN_TE1", "1", "0", "1", "2", "4", "1", "0", "0", "0", "0", "0", "0"}},
    {{"SUN_TE2", "1", "0", "1", "2", "4", "1", "0", "1", "-1", "0", "0", "0"}},
    {{"SUN_KT1", "1", "0", "1", "2", "4", "1", "0", "2", "-2", "0", "0", "0"}},
    {{"SUN_KT2", "1", "0", "1", "2", "4", "1", "0", "3", "-3", "0", "0", "0"}},
    {{"SUN_LINE", "2", "0", "1", "2", "4", "3", "0", "0", "0", "10", "0"}},
    {{"SUN_MOJI", "2", "0", "0", "0", "1", "1", "0", "2", "-1", "8", "-1", "3", "3", "0", "0", "MS Gothic",
      "20"},
     16},
    {{"SOLID", "1", "0", "0", "0", "1", "1", "0", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {{"SOLID", "2", "0", "0", "0", "10", "1", "1193046", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {{"SOLID", "3", "0", "0", "0", "1", "101", "0", "0", "0", "10", "1", "90", "180", "90", "5"}},
    {{"BLOCK", "1", "0", "0", "0", "1", "1", "10", "20", "2", "3", "30", "7", "部品,A"}, 13},
    {{"BLOCK", "2", "0", "0", "0", "1", "1", "0", "0", "1", "1", "0", "99", ""}, 13},
};

std::string Joined(bool tabs) {
    std::string out;
    for (const Line& line : kLines) {
        for (size_t i = 0; i < line.fields.size(); ++i) {
            if (i > 0) out += tabs ? '\t' : ',';
            // Calling the literal operator as a function converts each field as the _sjis suffix
            // does, since the exported file is in Shift-JIS.
            const std::string field = operator""_sjis(line.fields[i].data(), line.fields[i].size());
            // Quotes go around the field as it is, so a,"b" becomes "a,"b"" in the comma form.
            out += !tabs && i >= line.quoted ? '"' + field + '"' : field;
        }
        out += "\r\n";
    }
    return out;
}

class CoordTextTest : public ::testing::Test {
protected:
    // If loading fails, the assert in SetUp keeps the test body from running on a half-filled
    // document.
    void SetUp() override { ASSERT_TRUE(LoadJwwFixture(doc_, AllKinds(), HeaderOf(700))); }
    std::string Export(int32_t tabs) {
        const std::string path = folder_.File("coords.txt");
        EXPECT_TRUE(doc_.ExportCoordText(tabs, path));
        return ReadTestFile(path);
    }
    // Each test gets its own folder and document, so changes to doc_ do not reach the next test.
    JwwTestFolder folder_;
    TJwwData doc_;
};

TEST_F(CoordTextTest, CommaFormQuotesTextsFontsAndBlockNamesWithoutEscaping) {
    EXPECT_EQ(Export(0), Joined(false));
}

TEST_F(CoordTextTest, TabFormHasNoQuotes) {
    const std::string text = Export(1);
    EXPECT_EQ(text, Joined(true));
    // Spot checks of the tab form written out by hand.
    EXPECT_NE(text.find("MOJI\t1\t0\t0\t0\t1\t1\t5\t1\t2\t30\t2\t3\t3\t0.5\t30\tMS Gothic\ta,\"b\"\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("BLOCK\t2\t0\t0\t0\t1\t1\t0\t0\t1\t1\t0\t99\t\r\n"), std::string::npos);
    // Any value but 0 asks for tabs, negative ones too.
    EXPECT_EQ(Export(-5), text);
}

TEST_F(CoordTextTest, ControlCharactersLeaveTextsSoEveryLineKeepsItsFields) {
    // Left in, the tab would add a field and the line break would split the row in two.
    doc_.Texts[0].Text = "x\ty\r\nz";
    doc_.Texts[0].FontName = "F\x01";
    const std::string text = Export(1);
    EXPECT_NE(text.find("\t30\tF\txyz\r\n"), std::string::npos);
    size_t lines = 0;
    // Steps over each break it has found; the total has to match the rows of the table.
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, std::size(kLines));
}

TEST_F(CoordTextTest, BlockContentsAreNotWritten) {
    // Definition 7 gets a line; the export still has one BLOCK line for its insert and two LINE lines.
    TEntJwwBlockDef& def = doc_.BlockDefs[0];
    def.Lines.push_back(TEntJwwSen{});
    // Raised along with the vector: with the count left at 0 the test could pass without the line
    // ever being looked at.
    def.LineCount = 1;
    const std::string text = Export(0);
    EXPECT_EQ(text, Joined(false));
}

TEST(CoordText, AnEmptyDrawingGivesAnEmptyFile) {
    JwwTestFolder folder;
    TJwwData doc;
    const std::string path = folder.File("empty.txt");
    // The old content has to be gone afterwards, so an export with nothing to write still replaces
    // the file.
    WriteTestFile(path, "old content");
    EXPECT_TRUE(doc.ExportCoordText(0, path));
    EXPECT_EQ(ReadTestFile(path), "");
}

TEST(CoordText, AFileThatCannotBeCreatedIsAFailureAndLeavesNothing) {
    JwwTestFolder folder;
    TJwwData doc;
    EXPECT_FALSE(doc.ExportCoordText(0, folder.File("missing/coords.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
    // A folder in the way of the file: the rename fails, the folder and its content stay.
    std::filesystem::create_directory(folder.File("taken"));
    WriteTestFile(folder.File("taken/keep.txt"), "keep");
    EXPECT_FALSE(doc.ExportCoordText(0, folder.File("taken")));
    EXPECT_EQ(ReadTestFile(folder.File("taken/keep.txt")), "keep");
    // Counts what is left in the test folder, which may only be the "taken" folder itself.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 1u); // no temporary file left behind
}

// A sink that takes `room` bytes and then refuses.
class FullSink : public ByteSink {
public:
    explicit FullSink(size_t room) : room_(room) {}
    bool Write(const char*, size_t size) override {
        // A piece that does not fit is refused whole and leaves the room as it was, so a smaller
        // one could still be taken later.
        if (size > room_) return false;
        room_ -= size;
        return true;
    }

private:
    size_t room_;
};

TEST(CoordText, AWriteThatFailsIsReported) {
    TJwwData doc;
    // At some 36 bytes a line, 30,000 lines come to more than 1 MiB, enough for the writer to hand
    // over several pieces.
    for (int i = 0; i < 30000; ++i) {
        doc.Lines.push_back(TEntJwwSen{});
        doc.Lines.back().StartX = i;
    }
    doc.LineCount = 30000;
    const JwwDrawingView view{doc, doc.BlockDefs, doc.BlockDefCount, doc.BlockTree, doc.BlockTreeCount};
    // 100 bytes hold less than three lines, so the export meets the refusal. Writing straight to a
    // sink leaves out the file handling of ExportCoordText.
    FullSink full(100);
    EXPECT_FALSE(WriteJwwCoordText(view, false, full));
    StringSink all;
    EXPECT_TRUE(WriteJwwCoordText(view, false, all));
    EXPECT_GT(all.Bytes().size(), size_t{1} << 20); // written in more than one piece
    // The 26 characters are the first line without its line break: the kind, the number 1 and ten
    // zeros from an element with default values.
    EXPECT_EQ(all.Bytes().substr(0, 26), "LINE,1,0,0,0,0,0,0,0,0,0,0");
}

} // namespace
