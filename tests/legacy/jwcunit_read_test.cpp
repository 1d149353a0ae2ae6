// Reading JWC drawings: the signature, the header blocks, the coordinate factor, the sections in
// their places, the capped read, and damaged files.
#include "legacy/jwcunit.h"

#include "platform/Cp932.h"
#include "support/JwcFixture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::test;
using namespace karvo::literals;

namespace {

// Writes a made-up JWC file into a scratch folder and loads it into doc_. Tests change a
// JwcFixture, or cut and alter its bytes, and then compare the loaded document with what went in.
// A document may be loaded several times in one test, so each load must replace what the last one
// left.
class JwcReadTest : public ::testing::Test {
protected:
    // The default name is the same each time, so a second write replaces the file and tests can
    // load it again from the same path.
    std::string Write(const JwcFixture& f, const std::string& name = "d.jwc") {
        const std::string path = folder_ / name;
        f.WriteTo(path);
        return path;
    }
    std::string WriteBytes(const std::string& bytes, const std::string& name = "d.jwc") {
        const std::string path = folder_ / name;
        // The full name is needed: inside the class WriteBytes means this method, which would call
        // itself without end.
        karvo::test::WriteBytes(path, bytes);
        return path;
    }
    // A drawing with one element of each kind and a virtual point; A3 at base 420, so factor 1.
    JwcFixture Sample() {
        JwcFixture f;
        // Entry 30 is the scale base. At 420, the width of A3, the factor is 420 / 420 = 1, so
        // coordinates come back exactly as given and can be compared with ==.
        f.Block2[30] = "420";
        // Entry 4 is the number of virtual points. The point itself goes in slot 1, as slot 0 is
        // not counted.
        f.Block2[4] = "1";
        f.VirtualX[1] = 7;
        f.VirtualY[1] = 8;
        f.VirtualLayer[1] = 0x12;
        f.Styles[1] = {2, 25, 30, 5};
        f.Lines.push_back({1, 2, 3, 4, 2, 3, 0x21, 7, 8, 9});
        // Flatness is stored in ten-thousandths, so 5000 reads back as 0.5, and the angles go
        // through AngleWord into their stored form.
        f.Arcs.push_back(
            {10, 20, 5, 5000, AngleWord(12.5), AngleWord(-90), AngleWord(30), 1, 4, 0x10, 1, 2, 3});
        f.AddText({5, 6, 15, 6, 0, 1, 0x33, 0x20, 4}, "ab");
        f.Points.push_back({40, 50, 0x45, 6, 1, 2});
        f.LayerNames[0x21] = "layer";
        f.GroupNames[2] = "group";
        f.Title = "title";
        f.Comment = "memo";
        return f;
    }

    ScratchFolder folder_;
    TJwcData doc_;
};

TEST_F(JwcReadTest, SignatureNeedsTheTwentyBytesExactly) {
    const std::string good = "jw_cad(c)data.......";
    EXPECT_TRUE(TJwcData::IsValidFile(WriteBytes(good)));
    // One byte short of the signature, so the length is checked as well as the bytes.
    EXPECT_FALSE(TJwcData::IsValidFile(WriteBytes(good.substr(0, 19))));
    for (size_t i = 0; i < good.size(); ++i) {
        // The extra bytes make the file longer than the signature, so a refusal must come from the
        // changed byte and not from the length.
        std::string changed = good + "rest";
        // Flipping this bit turns a letter into its other case, so the test also shows that JW_CAD
        // in capitals would not pass.
        changed[i] ^= 0x20;
        EXPECT_FALSE(TJwcData::IsValidFile(WriteBytes(changed))) << "byte " << i;
    }
    EXPECT_FALSE(TJwcData::IsValidFile(folder_ / "missing.jwc"));
    // A folder named like a drawing is no file.
    EXPECT_FALSE(TJwcData::IsValidFile(folder_.Path()));
}

TEST_F(JwcReadTest, ReadsEveryKindFromItsPlace) {
    ASSERT_TRUE(doc_.LoadFromFile(Write(Sample())));
    ASSERT_EQ(doc_.Lines.size(), 1u);
    EXPECT_EQ(doc_.Lines[0], (TEntJwcSen{1, 2, 3, 4, 2, 3, 0x21, 7, 8, 9}));
    ASSERT_EQ(doc_.Arcs.size(), 1u);
    const TEntJwcEnko& arc = doc_.Arcs[0];
    EXPECT_FLOAT_EQ(arc.Radius, 5);
    EXPECT_FLOAT_EQ(arc.Flatness, 0.5f);
    EXPECT_FLOAT_EQ(arc.StartAngle, 12.5f);
    EXPECT_FLOAT_EQ(arc.EndAngle, -90);
    EXPECT_FLOAT_EQ(arc.Tilt, 30);
    EXPECT_EQ(arc.Flag3, 3);
    ASSERT_EQ(doc_.Texts.size(), 1u);
    EXPECT_EQ(doc_.Texts[0].Text, "ab");
    // The address is linear: segment 6000 times 16 plus offset 0. A text's place in the pool is
    // its address less the pool start.
    EXPECT_EQ(doc_.Texts[0].PoolAddress, 0x60000u);
    EXPECT_EQ(doc_.Texts[0].Layer, 0x33);
    EXPECT_EQ(doc_.Texts[0].Flag1, 0x20);
    ASSERT_EQ(doc_.Points.size(), 1u);
    EXPECT_EQ(doc_.Points[0], (TEntJwcTen{40, 50, 0x45, 6, 1, 2}));
    EXPECT_EQ(doc_.Header.VirtualPointCount(), 1);
    EXPECT_EQ(doc_.VirtualPoints[1].Layer, 0x12);
    EXPECT_FLOAT_EQ(doc_.VirtualPoints[1].Y, 8);
    EXPECT_EQ(doc_.TextStyles[1], (TEntJwcMojiStyle{2, 25, 30, 5}));
    // A style the file leaves empty equals a default one, though it still has its place in the
    // table.
    EXPECT_EQ(doc_.TextStyles[11], TEntJwcMojiStyle{});
    EXPECT_EQ(doc_.Layers[0x21].Name, "layer");
    EXPECT_EQ(doc_.LayerGroups[2].Name, "group");
    EXPECT_EQ(doc_.LayerGroups[2].Scale, 1);
    // The title keeps its full 32 bytes with the padding NULs. The length 6 is given so that the
    // NUL in the literal is compared too.
    EXPECT_EQ(doc_.Header.Title.substr(0, 6), std::string("title\0", 6));
    EXPECT_EQ(doc_.Header.Title.size(), 32u);
    // Loading also sets these program-wide values, so they describe the file loaded last and not
    // one particular document.
    EXPECT_EQ(MemoLine1, "title");
    EXPECT_EQ(MemoLine2, "memo");
    EXPECT_EQ(CurrentFilePath, folder_ / "d.jwc");
    EXPECT_TRUE(EditTimeText.empty());
}

// A paper code and a scale base as they stand in block 2, with the factor expected from them.
struct FactorCase {
    const char* Name;
    const char* PaperCode;
    const char* ScaleBase;
    float Factor;
};

// Joins the file helpers of the read fixture with one row of the table below for each run.
class JwcFactorTest : public JwcReadTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(JwcFactorTest, FileUnitsTimesPaperWidthOverBase) {
    JwcFixture f;
    f.Block2[11] = GetParam().PaperCode;
    f.Block2[30] = GetParam().ScaleBase;
    f.Lines.push_back({100, 0, 0, 0});
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    EXPECT_FLOAT_EQ(doc_.Header.CoordFactor, GetParam().Factor);
    // The factor must be applied to the elements and not just kept in the header: with A3 and base
    // 518, 100 becomes about 81.08.
    EXPECT_FLOAT_EQ(doc_.Lines[0].X1, 100 * GetParam().Factor);
}

// Codes 0, 3 and 4 divide the paper width (1189, 420, 297) by the base, and a base of 0 counts as
// 518. Codes 5, 6 and 7 give 1 whatever the base is.
INSTANTIATE_TEST_SUITE_P(Cases, JwcFactorTest,
                         ::testing::Values(FactorCase{"A3_base518", "3", "518", 420.0f / 518},
                                           FactorCase{"A3_base420", "3", "420", 1},
                                           FactorCase{"A3_base0_reads_518", "3", "0", 420.0f / 518},
                                           FactorCase{"A4_base297", "4", "297", 1},
                                           FactorCase{"code5", "5", "518", 1},
                                           FactorCase{"code6", "6", "100", 1},
                                           FactorCase{"code7", "7", "9", 1},
                                           FactorCase{"A0_base1189", "0", "1189", 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(JwcReadTest, WordScalesMoveEveryLaterSectionBy32Bytes) {
    // The 16 group scales take four bytes each as floats and two as words, 64 against 32. A reader
    // that took the wrong form would find every later section 32 bytes off.
    for (bool floats : {true, false}) {
        JwcFixture f = Sample();
        f.FloatScales = floats;
        f.GroupScales[3] = 50;
        ASSERT_TRUE(doc_.LoadFromFile(Write(f))) << floats;
        EXPECT_EQ(doc_.Header.FloatScales, floats);
        EXPECT_EQ(doc_.LayerGroups[3].Scale, 50);
        // The last field of the line record: it comes out as 9 when the section was read from the
        // right place.
        EXPECT_EQ(doc_.Lines[0].Flag3, 9);
        EXPECT_EQ(doc_.Texts[0].Text, "ab");
        EXPECT_EQ(doc_.Layers[0x21].Name, "layer");
    }
    // The offset without scales as floats is worked out in a lambda called on the spot, and must
    // be 32 less than the usual one.
    EXPECT_EQ(Sample().LinesOffset() - 32, [] {
        JwcFixture f;
        f.FloatScales = false;
        return f.LinesOffset();
    }());
}

TEST_F(JwcReadTest, ShortBlockTwoGivesZerosAndTheDefaultBase) {
    JwcFixture f;
    // Twelve values, so the last is entry 11, the paper code. Everything after it is absent,
    // including the base in entry 30.
    f.Block2Text = std::string("0,0,0,0,0,1,1,1,1,1,0,4") + '\0';
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    EXPECT_EQ(doc_.Header.PaperCode(), 4);
    EXPECT_EQ(doc_.Header.Block2[12].Int, 0);
    EXPECT_EQ(doc_.Header.Block2[16].Real, 0);
    EXPECT_EQ(doc_.Header.ScaleBase(), 518);
}

TEST_F(JwcReadTest, PoolTextsTakeTheirBytesFromTheirAddress) {
    JwcFixture f = Sample();
    // The control byte and the tab are dropped on reading, leaving "cd". The literal is split
    // because c is a hex digit and would otherwise join the escape.
    f.AddText({}, "\x01"
                  "c\td");
    // An empty text still takes its NUL; the next text begins after it.
    f.AddText({}, "");
    f.AddText({}, "漢字"_sjis);
    JwcFileText shared;
    // A stored address has the segment in the high word and the offset in the low one. 6000:0001
    // is one byte into the pool, so two texts may share bytes.
    shared.Address = 0x6000u << 16 | 1; // the second byte of "ab"
    f.Texts.push_back(shared);
    JwcFileText outside;
    // Segment 5FFF is linear 0x5FFF0, 16 bytes below the pool start at 0x60000. Taken as an
    // unsigned distance it would become a huge index.
    outside.Address = 0x5FFFu << 16; // before the pool
    f.Texts.push_back(outside);
    JwcFileText beyond;
    // The offset equals the pool size, so this points at the first byte past the end.
    beyond.Address = (0x6000u << 16) + static_cast<uint32_t>(f.Pool.size());
    f.Texts.push_back(beyond);
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    // Texts with a bad address stay in the list, only empty, so the count still agrees with the
    // header.
    ASSERT_EQ(doc_.Texts.size(), 7u);
    EXPECT_EQ(doc_.Texts[1].Text, "cd");
    EXPECT_EQ(doc_.Texts[2].Text, "");
    EXPECT_EQ(doc_.Texts[3].Text, "漢字"_sjis);
    EXPECT_EQ(doc_.Texts[4].Text, "b");
    EXPECT_EQ(doc_.Texts[5].Text, "");
    EXPECT_EQ(doc_.Texts[6].Text, "");
}

TEST_F(JwcReadTest, LastStringWithoutItsNulEndsAtThePoolEnd) {
    JwcFixture f = Sample();
    f.Pool = "ab"; // no NUL
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    EXPECT_EQ(doc_.Texts[0].Text, "ab");
    // The text stops at the end of the pool and does not run on into the point records, which are
    // still found in their place.
    EXPECT_EQ(doc_.Points.size(), 1u);
}

TEST_F(JwcReadTest, CappedReadKeepsTheFirstElementsAndReadsTheRestFromTheirPlaces) {
    JwcFixture f = Sample();
    f.Lines.push_back({9, 9, 9, 9});
    f.AddText({}, "second");
    f.AddText({}, "third");
    // lines 2, arcs 1, texts 3, points 1: a cap of 5 falls inside the texts.
    ASSERT_TRUE(doc_.LoadFromFileLimited(Write(f), 5));
    // The cap is spent in file order: 2 lines, 1 arc and then 2 of the 3 texts make 5, which
    // leaves none for the points. The header counts are lowered to match the lists.
    EXPECT_EQ(doc_.Header.LineCount(), 2);
    EXPECT_EQ(doc_.Header.ArcCount(), 1);
    EXPECT_EQ(doc_.Header.TextCount(), 2);
    EXPECT_EQ(doc_.Header.PointCount(), 0);
    ASSERT_EQ(doc_.Texts.size(), 2u);
    EXPECT_EQ(doc_.Texts[0].Text, "ab");
    EXPECT_EQ(doc_.Texts[1].Text, "second");
    EXPECT_TRUE(doc_.Points.empty());
    // The names come after all the elements, so they are found through the counts in the file and
    // not through the lowered ones.
    EXPECT_EQ(doc_.Layers[0x21].Name, "layer");
    EXPECT_EQ(doc_.Header.VirtualPointCount(), 1);

    ASSERT_TRUE(doc_.LoadFromFileLimited(folder_ / "d.jwc", 1));
    EXPECT_EQ(doc_.Lines.size(), 1u);
    EXPECT_TRUE(doc_.Arcs.empty());
    EXPECT_EQ(doc_.LayerGroups[2].Name, "group");
    // A cap of 0 is a successful read that has no elements, not a failure.
    ASSERT_TRUE(doc_.LoadFromFileLimited(folder_ / "d.jwc", 0));
    EXPECT_TRUE(doc_.Lines.empty());
}

TEST_F(JwcReadTest, VirtualPointCountAbove100UsesTheHundredSlots) {
    JwcFixture f = Sample();
    f.Block2[4] = "250";
    f.VirtualX[100] = 3;
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    // The count is lowered to the number of slots, so loops that run up to it stay inside the
    // table.
    EXPECT_EQ(doc_.Header.VirtualPointCount(), 100);
    EXPECT_EQ(doc_.VirtualPointsInUse(), 100);
    EXPECT_EQ(doc_.View().VirtualPoints.size(), 100u);
    // The view leaves out slot 0, so its last entry is slot 100, the one given x = 3.
    EXPECT_FLOAT_EQ(doc_.View().VirtualPoints.back().X, 3);
}

// Counts in block 2 that the bytes cannot hold.
struct CountCase {
    const char* Name;
    size_t Position;
    const char* Value;
};

class JwcDamagedCountTest : public JwcReadTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(JwcDamagedCountTest, EndsTheReadWithoutAHugeAllocationKeepingWhatCameBefore) {
    JwcFixture f = Sample();
    // Replacing the whole block text bypasses the counts the fixture would supply, so the five are
    // set by hand to the one element of each kind in the sample before one is spoiled.
    std::vector<std::string> values = f.Block2;
    values[0] = "1";
    values[1] = "1";
    values[2] = "1";
    values[3] = "1";
    values[4] = "1";
    // Positions 0 to 4 are the counts of lines, arcs, texts, points and virtual points.
    values[GetParam().Position] = GetParam().Value;
    std::string b2;
    for (size_t i = 0; i < values.size(); ++i)
        b2 += (i > 0 ? "," : "") + values[i];
    f.Block2Text = b2 + '\0';
    EXPECT_FALSE(doc_.LoadFromFile(Write(f)));
    // Even after a failed read each header count equals the size of its list, so code that loops
    // by the count stays in range.
    EXPECT_EQ(doc_.Lines.size(), static_cast<size_t>(doc_.Header.LineCount()));
    EXPECT_EQ(doc_.Arcs.size(), static_cast<size_t>(doc_.Header.ArcCount()));
    EXPECT_EQ(doc_.Texts.size(), static_cast<size_t>(doc_.Header.TextCount()));
    EXPECT_EQ(doc_.Points.size(), static_cast<size_t>(doc_.Header.PointCount()));
    // Lines are read before arcs, texts and points, so a bad count for one of those must leave the
    // line whole.
    if (GetParam().Position > 0 && GetParam().Position < 4) {
        EXPECT_EQ(doc_.Lines.at(0).Flag3, 9);
    }
}

// The largest 32-bit value would overflow a 32-bit size once multiplied by a record length, such
// as 22 bytes for a line, and -1 would turn huge as an unsigned size.
INSTANTIATE_TEST_SUITE_P(
    Cases, JwcDamagedCountTest,
    ::testing::Values(CountCase{"lines_huge", 0, "2147483647"}, CountCase{"lines_negative", 0, "-1"},
                      CountCase{"arcs_huge", 1, "2147483647"}, CountCase{"arcs_negative", 1, "-1"},
                      CountCase{"texts_huge", 2, "2147483647"}, CountCase{"points_huge", 3, "2147483647"},
                      CountCase{"points_negative", 3, "-1"}, CountCase{"virtual_negative", 4, "-1"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(JwcReadTest, TruncatedAtEverySectionKeepsTheRecordsReadAndNoInventedOnes) {
    JwcFixture f = Sample();
    f.Lines.push_back({11, 12, 13, 14});
    const std::string bytes = f.Bytes();
    // Where the file is cut off, and how many whole records of each kind must remain.
    struct Cut {
        size_t At;
        size_t Lines, Arcs, Texts, Points;
    };
    // A record cut in the middle is dropped: 22 + 5 bytes hold one whole line and part of a
    // second, so one line stays. The four header blocks take 200 bytes each, which puts 700 inside
    // the last. The names are 2048 bytes for the layers and 256 for the groups, so the last cut
    // falls in the first group name.
    const Cut cuts[] = {
        {100, 0, 0, 0, 0},
        {700, 0, 0, 0, 0},
        {f.LinesOffset() - 1, 0, 0, 0, 0},
        {f.LinesOffset() + 22 + 5, 1, 0, 0, 0},
        {f.LinesOffset() + 44, 2, 0, 0, 0},
        {f.PoolOffset() - 3, 2, 1, 0, 0},
        {f.PoolOffset() + 1, 2, 1, 1, 0},
        {f.PointsOffset() + 11, 2, 1, 1, 0},
        {f.NamesOffset(), 2, 1, 1, 1},
        {f.NamesOffset() + 2048 + 8, 2, 1, 1, 1},
    };
    // The document is not cleared between cuts, so records left over from an earlier load would
    // also show up in the counts.
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.At);
        EXPECT_FALSE(doc_.LoadFromFile(WriteBytes(bytes.substr(0, cut.At))));
        EXPECT_EQ(doc_.Lines.size(), cut.Lines);
        EXPECT_EQ(doc_.Arcs.size(), cut.Arcs);
        EXPECT_EQ(doc_.Texts.size(), cut.Texts);
        EXPECT_EQ(doc_.Points.size(), cut.Points);
        EXPECT_EQ(doc_.Header.LineCount(), static_cast<int32_t>(cut.Lines));
        EXPECT_EQ(doc_.Header.ArcCount(), static_cast<int32_t>(cut.Arcs));
        EXPECT_EQ(doc_.Header.TextCount(), static_cast<int32_t>(cut.Texts));
        EXPECT_EQ(doc_.Header.PointCount(), static_cast<int32_t>(cut.Points));
        // Both sample lines have an X2 other than 0, so a zero here would mean a record filled in
        // without being read.
        for (const TEntJwcSen& line : doc_.Lines)
            EXPECT_NE(line.X2, 0) << "an invented zero record";
    }
    // Cut inside the pool: the text keeps the bytes that are there.
    EXPECT_FALSE(doc_.LoadFromFile(WriteBytes(bytes.substr(0, f.PoolOffset() + 1))));
    EXPECT_EQ(doc_.Texts.at(0).Text, "a");
    // The pool end is drawn back to the one byte present, so the addresses in the header do not
    // reach past the data.
    EXPECT_EQ(doc_.Header.PoolEnd() - doc_.Header.PoolStart(), 1);
    // Cut inside the group names: the layer names are there.
    EXPECT_FALSE(doc_.LoadFromFile(WriteBytes(bytes.substr(0, f.NamesOffset() + 2048 + 8))));
    EXPECT_EQ(doc_.Layers[0x21].Name, "layer");
    // The memo lines come from the header at the start of the file, so they are set even though
    // the read as a whole fails.
    EXPECT_EQ(MemoLine1, "title");
}

TEST_F(JwcReadTest, StyleNumberBeyondTheTableIsKept) {
    JwcFixture f;
    f.AddText({0, 0, 10, 0, 0, 200}, "x");
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    EXPECT_EQ(doc_.Texts[0].StyleNumber, 200);
    // The number is kept as the file has it, and the lookup answers null for it. Anyone using
    // StyleOf must check for null.
    EXPECT_EQ(doc_.View().StyleOf(doc_.Texts[0]), nullptr);
}

TEST_F(JwcReadTest, ClearGivesTheDefaultsOfAnEmptyDocument) {
    // Starts from a loaded drawing, so that each value below is shown to be reset and not just
    // untouched since construction.
    ASSERT_TRUE(doc_.LoadFromFile(Write(Sample())));
    doc_.Clear();
    EXPECT_TRUE(doc_.HeaderTexts.empty());
    EXPECT_TRUE(doc_.Lines.empty());
    EXPECT_TRUE(doc_.VirtualPoints.empty());
    EXPECT_TRUE(doc_.Header.FloatScales);
    EXPECT_EQ(doc_.Header.CoordFactor, 1);
    // The same base that a file with a 0 in this entry gets.
    EXPECT_EQ(doc_.Header.ScaleBase(), 518);
    EXPECT_EQ(doc_.Header.PaperCode(), 3);
    // The usual pool start, 6000:0000 as a linear address.
    EXPECT_EQ(doc_.Header.PoolStart(), 0x60000);
    EXPECT_EQ(doc_.Header.Block3[27].Real, 1);
    // Nothing to write without the header blocks.
    EXPECT_FALSE(doc_.SaveToFile(folder_ / "empty.jwc"));
}

} // namespace
