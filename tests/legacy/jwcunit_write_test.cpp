// Writing JWC drawings: the rebuilt header blocks, the written form of texts and attributes, the
// pool addresses, round trips, and saves that fail without touching the target.
#include "legacy/jwcunit.h"

#include "legacy/LegacyFile.h"
#include "platform/Cp932.h"
#include "support/JwcFixture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace karvo;
using namespace karvo::test;
using namespace karvo::literals;

namespace {

// Loads a made-up drawing, saves it and looks at the bytes or loads them again. Most tests begin
// with a load because saving needs the header blocks a load leaves behind. Saving also changes the
// document, since it puts texts and names in their written form and gives the pool its new end.
class JwcWriteTest : public ::testing::Test {
protected:
    // The replacement colour and line type belong to the whole program, so they go back to 1 or a
    // later test would write different files.
    void TearDown() override {
        JwcDefaultColor = 1;
        JwcDefaultLineType = 1;
    }
    std::string Write(const JwcFixture& f, const std::string& name = "in.jwc") {
        const std::string path = folder_ / name;
        f.WriteTo(path);
        return path;
    }
    ScratchFolder folder_;
    TJwcData doc_;
};

TEST_F(JwcWriteTest, HeaderBlocksOfALoadedDefaultFileAreRebuiltByteForByte) {
    JwcFixture f;
    f.AddText({}, "ab");
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    doc_.BuildHeaderText();
    ASSERT_EQ(doc_.HeaderTexts.size(), 4u);
    // The counts lead the block: 0 lines, 0 arcs, 1 text, 0 points, 0 virtual points. Entry 11 is
    // the paper code and entry 30 the base.
    EXPECT_EQ(doc_.HeaderTexts[1],
              PaddedBlock(std::string("0,0,1,0,0,1,1,1,1,1,0,3,2,1,0,0,5,10,0,0,0,0,0,0,0,5,5,0,0,0,518,0") +
                          '\0'));
    // This block has a comma after its last value, before the NUL, where block two has none.
    EXPECT_EQ(
        doc_.HeaderTexts[2],
        PaddedBlock(std::string("0,0,3,15,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,100,100,100,100,100,100,0,0,1,") +
                    '\0'));
    // Start and end of the pool as segment and offset. The end is one past the last byte: "ab" and
    // its NUL take 3 bytes.
    EXPECT_EQ(doc_.HeaderTexts[3].substr(0, 20), "6000:0000,6000:0003,");
    EXPECT_EQ(doc_.HeaderTexts[3].size(), 200u);
    EXPECT_EQ(doc_.HeaderTexts[0].size(), 200u);
    EXPECT_EQ(doc_.HeaderTexts[0].substr(0, 20), "jw_cad(c)data.......");
    EXPECT_EQ(doc_.HeaderTexts[0][104], ' ');
    EXPECT_EQ(doc_.HeaderTexts[0][199], '\n');
}

TEST_F(JwcWriteTest, EmptyDefaultBlockTwo) {
    // No text is given here, so the third count is 0 where the previous test had 1.
    ASSERT_TRUE(doc_.LoadFromFile(Write(JwcFixture{})));
    doc_.BuildHeaderText();
    EXPECT_EQ(doc_.HeaderTexts[1],
              PaddedBlock(std::string("0,0,0,0,0,1,1,1,1,1,0,3,2,1,0,0,5,10,0,0,0,0,0,0,0,5,5,0,0,0,518,0") +
                          '\0'));
}

// A float and the exact characters expected for it in a header block.
struct RealCase {
    const char* Name;
    float Value;
    const char* Text;
};

class JwcRealTextTest : public JwcWriteTest, public ::testing::WithParamInterface<RealCase> {};

TEST_P(JwcRealTextTest, RealsShowTheirFloatValue) {
    std::string out;
    // The float is written with the value it really has, to 15 significant digits: 0.1f is
    // slightly more than a tenth, and the text shows it.
    AppendLegacyReal(out, GetParam().Value);
    EXPECT_EQ(out, GetParam().Text);
}

// Trailing zeros are cut, so 1e-7f shows 14 digits. 0.00005 is still written plainly, while 1e-7
// and 1e20 take an exponent that has no plus sign and no padding.
INSTANTIATE_TEST_SUITE_P(Cases, JwcRealTextTest,
                         ::testing::Values(RealCase{"tenth", 0.1f, "0.100000001490116"},
                                           RealCase{"whole", 518.0f, "518"}, RealCase{"half", -2.5f, "-2.5"},
                                           RealCase{"plain_from_1e_5", 0.00005f, "0.0000499999987368938"},
                                           RealCase{"below", 1e-7f, "1.0000000116861E-7"},
                                           RealCase{"large", 1e20f, "1.00000002004088E20"},
                                           RealCase{"zero", 0.0f, "0"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(JwcWriteTest, WrittenTextsAttributesAndNames) {
    JwcDefaultColor = 4;
    JwcDefaultLineType = 5;
    JwcFixture f;
    // Line type 10 and colour 7 are both values the format does not offer, as are line type 19 and
    // the colours 0 and 9 below. Each must come out as the replacement set above.
    f.Lines.push_back({0, 0, 1, 1, 10, 7, 0, 0, 0, 0});
    f.Arcs.push_back({0, 0, 1, 10000, 0, 0, 0, 19, 0});
    f.Points.push_back({1, 1, 0, 0});
    f.Styles[0] = {9, 20, 20, 0};
    f.AddText({}, "^@BM%temp%pic.bmp,10,10");
    // Split because b is a hex digit: "\x01b" would be read as a single escape.
    f.LayerNames[3] = "a\x01"
                      "b";
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    const std::string out = folder_ / "out.jwc";
    ASSERT_TRUE(doc_.SaveToFile(out));
    // The document keeps its values, but texts and names take their written form.
    EXPECT_EQ(doc_.Lines[0].Color, 7);
    EXPECT_EQ(doc_.Lines[0].LineType, 10);
    // The %temp% part is removed from the picture name in the document too, not just in the file.
    EXPECT_EQ(doc_.Texts[0].Text, "^@BMpic.bmp,10,10");
    EXPECT_EQ(doc_.Layers[3].Name, "ab");
    // The written text has 17 bytes and its NUL makes 18. The pool is measured after the texts
    // take their written form.
    EXPECT_EQ(doc_.Header.PoolEnd(), 0x60000 + 18);

    TJwcData back;
    ASSERT_TRUE(back.LoadFromFile(out));
    EXPECT_EQ(back.Lines[0].Color, 4);
    EXPECT_EQ(back.Lines[0].LineType, 5);
    EXPECT_EQ(back.Arcs[0].Color, 4);
    EXPECT_EQ(back.Arcs[0].LineType, 5);
    EXPECT_EQ(back.Points[0].Color, 4);
    EXPECT_EQ(back.TextStyles[0].Color, 4);
    EXPECT_EQ(back.Texts[0].Text, "^@BMpic.bmp,10,10");
    EXPECT_EQ(back.Layers[3].Name, "ab");
}

TEST_F(JwcWriteTest, ReplacementsOutsideTheOfferAreWrittenAsOne) {
    // A replacement is itself checked before use: 300 is no colour and 10 no line type, so both
    // fall back to 1.
    JwcDefaultColor = 300;
    JwcDefaultLineType = 10;
    uint8_t color = 0, lineType = 0;
    FixJwcAttributes(color, lineType);
    EXPECT_EQ(color, 1);
    EXPECT_EQ(lineType, 1);
    JwcDefaultColor = 6;
    JwcDefaultLineType = 18;
    // Just below and just above the allowed colours 1 to 6, and the largest byte.
    for (uint8_t c : {0, 7, 255}) {
        color = c;
        FixJwcColor(color);
        EXPECT_EQ(color, 6);
    }
    // Line types run from 1 to 9 and from 11 to 18, so 10 is a gap inside the range. A valid
    // colour passes through while the line type is replaced.
    for (uint8_t t : {0, 10, 19, 255}) {
        color = 3;
        lineType = t;
        FixJwcAttributes(color, lineType);
        EXPECT_EQ(lineType, 18) << int(t);
        EXPECT_EQ(color, 3);
    }
    // The four ends of the two ranges are kept.
    for (uint8_t t : {1, 9, 11, 18}) {
        lineType = t;
        FixJwcAttributes(color, lineType);
        EXPECT_EQ(lineType, t);
    }
}

TEST_F(JwcWriteTest, LoadSaveLoadKeepsEveryValue) {
    JwcFixture f;
    // Every field here is given a value unlike the default, so one that was dropped on writing
    // would come back different.
    f.FloatScales = false;
    f.Block2[11] = "4";
    f.Block2[9] = "0.3";
    f.Block3[2] = "2.75";
    f.Block4[5] = "1E-7";
    f.Title = "図面"_sjis;
    f.Comment = "memo";
    f.Block2[4] = "2";
    f.VirtualX[1] = 5;
    f.VirtualX[2] = 6;
    f.VirtualLayer[2] = 0xFF;
    f.Styles[10] = {6, 40, 50, 10};
    f.GroupScales[5] = 200;
    f.GroupEdit[5] = 0;
    f.LayerShow[0x51] = 0;
    f.GroupWrite[5] = 3;
    f.Lines.push_back({0.1f, 0.2f, 300.3f, 400.4f, 2, 3, 0x51, 1, 2, 3});
    f.Arcs.push_back({10, 10, 5, 3333, AngleWord(12.3), AngleWord(350), AngleWord(-45), 4, 5, 0x0F, 4, 5, 6});
    f.AddText({1, 2, 3, 4, 0, 10, 0x22, 0x20, 7}, "文字"_sjis);
    f.AddText({5, 6, 7, 8, 0, 0, 0, 0, 0}, "");
    f.Points.push_back({9, 10, 0x99, 6, 1, 1});
    f.LayerNames[255] = "L255";
    // Exactly 16 bytes, the full width of a group name, so there is no room for a closing NUL.
    f.GroupNames[15] = "G15name16bytes!!";
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    const std::string out = folder_ / "out.jwc";
    ASSERT_TRUE(doc_.SaveToFile(out));
    TJwcData back;
    ASSERT_TRUE(back.LoadFromFile(out));
    // Compared exactly, although the factor is 297 / 518: dividing on saving and multiplying on
    // loading must give the same floats again.
    EXPECT_EQ(back.Lines, doc_.Lines);
    EXPECT_EQ(back.Arcs, doc_.Arcs);
    EXPECT_EQ(back.Points, doc_.Points);
    ASSERT_EQ(back.Texts.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.Texts[i].Text, doc_.Texts[i].Text);
        EXPECT_EQ(back.Texts[i].X2, doc_.Texts[i].X2);
        EXPECT_EQ(back.Texts[i].Flag2, doc_.Texts[i].Flag2);
    }
    EXPECT_EQ(back.VirtualPoints, doc_.VirtualPoints);
    EXPECT_EQ(back.TextStyles, doc_.TextStyles);
    EXPECT_EQ(back.LayerGroups, doc_.LayerGroups);
    EXPECT_EQ(back.Layers, doc_.Layers);
    EXPECT_EQ(back.Header.Block2, doc_.Header.Block2);
    EXPECT_EQ(back.Header.Block3, doc_.Header.Block3);
    EXPECT_EQ(back.Header.Block4, doc_.Header.Block4);
    EXPECT_EQ(back.Header.Title, doc_.Header.Title);
    EXPECT_FALSE(back.Header.FloatScales);
    EXPECT_FLOAT_EQ(back.Header.CoordFactor, 297.0f / 518);
    // A second save gives the same bytes.
    const std::string again = folder_ / "again.jwc";
    ASSERT_TRUE(back.SaveToFile(again));
    // Saving what was read back changes nothing more, so repeated saves do not let values drift.
    EXPECT_EQ(ReadBytes(again), ReadBytes(out));
}

TEST_F(JwcWriteTest, DrawingWithoutTextsHasAnEmptyPool) {
    JwcFixture f;
    f.Lines.push_back({1, 1, 2, 2});
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    const std::string out = folder_ / "out.jwc";
    ASSERT_TRUE(doc_.SaveToFile(out));
    EXPECT_EQ(doc_.Header.PoolEnd(), doc_.Header.PoolStart());
    // One line record of 22 bytes, then 256 layer names of 8 bytes and 16 group names of 16. No
    // pool byte lies between them.
    EXPECT_EQ(ReadBytes(out).size(), f.LinesOffset() + 22 + 2048 + 256);
}

TEST_F(JwcWriteTest, LargePoolRoundTripsThroughNormalisedAddresses) {
    JwcFixture f;
    f.AddText({}, "x");
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    // 70 texts of 999 bytes and a NUL: 70,000 bytes of pool.
    doc_.Texts.resize(70);
    for (int i = 0; i < 70; ++i)
        doc_.Texts[static_cast<size_t>(i)].Text = std::string(999, static_cast<char>('A' + i % 26));
    // The count in the header is separate from the list and has to be changed along with it.
    doc_.Header.TextCount() = 70;
    const std::string out = folder_ / "out.jwc";
    ASSERT_TRUE(doc_.SaveToFile(out));
    EXPECT_EQ(doc_.Header.PoolEnd(), 0x60000 + 70000);
    const std::string bytes = ReadBytes(out);
    // Block four starts at byte 600. The end is 0x60000 + 70000 = 0x71170, written as segment 7117
    // and offset 0, so the segment takes up all but the last hex digit.
    EXPECT_EQ(bytes.substr(600, 20), "6000:0000,7117:0000,");
    TJwcData back;
    ASSERT_TRUE(back.LoadFromFile(out));
    ASSERT_EQ(back.Texts.size(), 70u);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(back.Texts[static_cast<size_t>(i)].Text, std::string(999, static_cast<char>('A' + i % 26)))
            << i;
    EXPECT_EQ(back.Texts[69].PoolAddress, 0x60000u + 69 * 1000);
}

TEST_F(JwcWriteTest, PoolBeyondTheLastSegmentFailsAndLeavesTheTarget) {
    JwcFixture f;
    f.AddText({}, "x");
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    // Segment FFFF, offset 0. The 100 letters and their NUL end at 0x100055, which would need
    // segment 10005, more than 16 bits hold.
    doc_.Header.PoolStart() = 0xFFFF0;
    doc_.Texts[0].Text = std::string(100, 'y');
    const std::string target = folder_ / "target.jwc";
    WriteBytes(target, "old content");
    EXPECT_FALSE(doc_.SaveToFile(target));
    EXPECT_EQ(ReadBytes(target), "old content");
}

TEST_F(JwcWriteTest, WriteFailureUnderTheFileSizeLimitLeavesTheTarget) {
    JwcFixture f;
    // 200 lines of 22 bytes make 4400 bytes, well over the limit of 2000 set below, so the write
    // fails part of the way through.
    for (int i = 0; i < 200; ++i)
        f.Lines.push_back({1, 2, 3, 4});
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    const std::string target = folder_ / "target.jwc";
    WriteBytes(target, "old content");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored
    // the write returns an error, and that is what the save has to handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowering just the soft limit lets the process raise it again afterwards.
    small.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = doc_.SaveToFile(target);
    // The limit and the handler are put back before any check, because a failed check writes
    // output of its own and later tests need to write files.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(target), "old content");
}

} // namespace
