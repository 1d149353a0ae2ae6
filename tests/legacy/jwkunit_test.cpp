// JWK symbols: the file layout, the scale, the styles from the text kinds, the pool, the capped
// read, damage and the writer.
#include "legacy/jwkunit.h"

#include "support/JwcFixture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::test;

namespace {

// Builds JWK files from a JwkFixture, loads them into doc_ and checks the records, the counts and
// the written bytes. Write puts a fixture into the scratch folder; the saving tests then compare
// raw bytes or load the result into a second TJwkData. The text kinds are the global JwkTextKinds,
// which Clear turns into styles, so TearDown restores the defaults lest a changed kind reach later
// tests. Offsets follow from the layout: a 400-byte head, lines of 22 bytes, arcs of 32, points of
// 12, then the texts and their pool.
class JwkTest : public ::testing::Test {
protected:
    void TearDown() override { JwkTextKinds = DefaultJwkTextKinds; }
    // The default name matters to tests that open the file again by hand, as the second capped
    // read does with s.jwk.
    std::string Write(const JwkFixture& f, const std::string& name = "s.jwk") {
        const std::string path = folder_ / name;
        f.WriteTo(path);
        return path;
    }
    // Points and texts carry differing colours and layers, so a record read from the wrong place
    // shows up. The pool is "first" and "second" with their NULs: 6 + 7 = 13 bytes, the second
    // text starting at 6.
    JwkFixture Sample() {
        JwkFixture f;
        f.Lines.push_back({0, 0, 100, 0, 2, 3, 0x11, 1, 2, 3});
        f.Arcs.push_back({5, 5, 2, 10000, 0, AngleWord(90), 0, 1, 2});
        f.Points.push_back({7, 8, 0x22, 4});
        f.Points.push_back({9, 10, 0x23, 5});
        f.AddText({1, 1, 20, 1, 0, 3, 0x30}, "first");
        f.AddText({2, 2, 20, 2, 0, 4, 0x31}, "second");
        return f;
    }
    ScratchFolder folder_;
    TJwkData doc_;
};

TEST_F(JwkTest, OneLineFileIs422BytesWithTheLineAt400) {
    JwkFixture f;
    // Seventeen characters and the closing NUL make the 18 bytes looked for at offset 200 after
    // saving; the leading 1 is the line count.
    f.Block2Text = std::string("1,0,0,0,0,0,1,0,1") + '\0';
    f.Lines.push_back({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const std::string bytes = f.Bytes();
    // 400 bytes of head and one line record: four 4-byte floats and six single bytes, 22 in all.
    ASSERT_EQ(bytes.size(), 422u);
    karvo::test::WriteBytes(folder_ / "s.jwk", bytes);
    EXPECT_TRUE(TJwkData::IsValidFile(folder_ / "s.jwk"));
    ASSERT_TRUE(doc_.LoadFromFile(folder_ / "s.jwk"));
    ASSERT_EQ(doc_.Lines.size(), 1u);
    EXPECT_EQ(doc_.Lines[0], (TEntJwcSen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(doc_.Header.Carried[2], 1);

    const std::string out = folder_ / "out.jwk";
    ASSERT_TRUE(doc_.SaveToFile(out));
    const std::string written = ReadBytes(out);
    ASSERT_EQ(written.size(), 422u);
    EXPECT_EQ(written.substr(200, 18), std::string("1,0,0,0,0,0,1,0,1") + '\0');
    // From 400 on the output must match byte for byte, so the line goes through reading and
    // writing without a change.
    EXPECT_EQ(written.substr(400), bytes.substr(400));
}

// The two heads differ in the word after the common start, and the second is also a byte shorter,
// 19 against 20. Neither is accepted, so naming sym is not enough by itself.
TEST_F(JwkTest, SignatureOfASymbol) {
    karvo::test::WriteBytes(folder_ / "a.jwk", "jw_cad(c)data.......");
    EXPECT_FALSE(TJwkData::IsValidFile(folder_ / "a.jwk"));
    karvo::test::WriteBytes(folder_ / "b.jwk", "jw_cad(c)sym.......");
    EXPECT_FALSE(TJwkData::IsValidFile(folder_ / "b.jwk"));
}

// The limit lies between 1E-15, which reads as 1, and 1E-13, which is kept. Zero, negative numbers
// and text that is no number fall back to 1 as well; -2 does not become 2.
TEST_F(JwkTest, ScalesNotAboveTheToleranceReadAsOne) {
    for (const auto& [text, expected] : std::vector<std::pair<std::string, float>>{
             {"0", 1}, {"1E-15", 1}, {"-2", 1}, {"x", 1}, {"1E-13", 1e-13f}, {"2", 2}}) {
        JwkFixture f;
        f.Scale = text;
        ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
        EXPECT_EQ(doc_.Header.Scale, expected) << text;
    }
}

TEST_F(JwkTest, PointsComeBeforeTextsInTheFile) {
    ASSERT_TRUE(doc_.LoadFromFile(Write(Sample())));
    ASSERT_EQ(doc_.Points.size(), 2u);
    EXPECT_EQ(doc_.Points[1].Color, 5);
    ASSERT_EQ(doc_.Texts.size(), 2u);
    EXPECT_EQ(doc_.Texts[0].Text, "first");
    EXPECT_EQ(doc_.Texts[1].Text, "second");
    // "first" and its NUL fill addresses 0 to 5.
    EXPECT_EQ(doc_.Texts[1].PoolAddress, 6u);
    EXPECT_EQ(doc_.Header.PoolSize, 13);
}

TEST_F(JwkTest, TextsMayShareThePoolOnReadingButAreWrittenApart) {
    JwkFixture f = Sample();
    // Both texts now point at the start of the pool, and the third points far beyond its end,
    // which reads as an empty text and does not fail the load.
    f.Texts[1].Address = 0;
    JwcFileText outside;
    outside.Address = 1000;
    f.Texts.push_back(outside);
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    EXPECT_EQ(doc_.Texts[1].Text, "first");
    EXPECT_EQ(doc_.Texts[2].Text, "");
    const std::string out = folder_ / "out.jwk";
    ASSERT_TRUE(doc_.SaveToFile(out));
    // Written apart, the pool is "first", "first" and an empty text, each with its NUL: 6 + 6 + 1
    // = 13, hence the addresses 6 and 12 below. Saving also updates the header of doc_ itself.
    EXPECT_EQ(doc_.Header.PoolSize, 13);
    TJwkData back;
    ASSERT_TRUE(back.LoadFromFile(out));
    EXPECT_EQ(back.Texts[1].PoolAddress, 6u);
    EXPECT_EQ(back.Texts[2].PoolAddress, 12u);
    EXPECT_EQ(back.Texts[1].Text, "first");
}

// The cap is spent on lines, arcs, texts and then points, although the points stand before the
// texts in the file. With 3, one line and one arc leave room for one text, and the reader must
// still step over both point records to find it.
TEST_F(JwkTest, CapInsideTheTextsReadsTheTextAfterTheSkippedPoints) {
    // lines 1, arcs 1, texts 2, points 2: a cap of 3 keeps one text and no point.
    ASSERT_TRUE(doc_.LoadFromFileLimited(Write(Sample()), 3));
    EXPECT_EQ(doc_.Lines.size(), 1u);
    EXPECT_EQ(doc_.Arcs.size(), 1u);
    EXPECT_TRUE(doc_.Points.empty());
    ASSERT_EQ(doc_.Texts.size(), 1u);
    EXPECT_EQ(doc_.Texts[0].Text, "first");
    EXPECT_EQ(doc_.Texts[0].Layer, 0x30);
    // The header counts are lowered to what was kept, so they agree with the lists.
    EXPECT_EQ(doc_.Header.TextCount, 1);
    EXPECT_EQ(doc_.Header.PointCount, 0);
    // A cap beyond the texts keeps points too.
    ASSERT_TRUE(doc_.LoadFromFileLimited(folder_ / "s.jwk", 5));
    // A cap of 5 less one line, one arc and two texts leaves one point.
    EXPECT_EQ(doc_.Points.size(), 1u);
    EXPECT_EQ(doc_.Texts.size(), 2u);
}

TEST_F(JwkTest, StylesComeFromTheTextKindsAtClear) {
    // Kind 0 becomes style 1; styles 0 and 11 have no kind and stay at their defaults. Sizes are
    // held in tenths: 3.35 gives 33.5 and so 34, and -100 gives -1000.
    JwkTextKinds[0] = {3, 2.25, 3.35, -100};
    doc_.Clear();
    ASSERT_EQ(doc_.TextStyles.size(), 12u);
    EXPECT_EQ(doc_.TextStyles[0], TEntJwcMojiStyle{});
    EXPECT_EQ(doc_.TextStyles[11], TEntJwcMojiStyle{});
    // Halves to even: 22.5 tenths -> 22; a negative spacing enters as it is.
    EXPECT_EQ(doc_.TextStyles[1], (TEntJwcMojiStyle{3, 22, 34, -1000}));
    EXPECT_EQ(doc_.TextStyles[10], (TEntJwcMojiStyle{5, 100, 100, 10}));
    doc_.ClearAll();
    EXPECT_TRUE(doc_.TextStyles.empty());
    // ClearAll leaves no styles at all, so loading has to set up the twelve again.
    ASSERT_TRUE(doc_.LoadFromFile(Write(Sample())));
    EXPECT_EQ(doc_.TextStyles.size(), 12u);
}

TEST_F(JwkTest, DamagedFilesKeepWhatWasRead) {
    const std::string bytes = Sample().Bytes();
    // At is the length the file is cut to; the other members are the whole records expected before
    // that point.
    struct Cut {
        size_t At;
        size_t Lines, Arcs, Points, Texts;
    };
    // 300 ends inside the head. 430 holds the line and 8 bytes of the arc. 466 ends exactly after
    // the first point. 508 holds one whole text record and part of the second.
    for (const Cut& cut : {Cut{300, 0, 0, 0, 0}, Cut{400 + 30, 1, 0, 0, 0},
                           Cut{400 + 22 + 32 + 12, 1, 1, 1, 0}, Cut{400 + 22 + 32 + 24 + 30, 1, 1, 2, 1}}) {
        SCOPED_TRACE(cut.At);
        karvo::test::WriteBytes(folder_ / "cut.jwk", bytes.substr(0, cut.At));
        EXPECT_FALSE(doc_.LoadFromFile(folder_ / "cut.jwk"));
        EXPECT_EQ(doc_.Lines.size(), cut.Lines);
        EXPECT_EQ(doc_.Arcs.size(), cut.Arcs);
        EXPECT_EQ(doc_.Points.size(), cut.Points);
        EXPECT_EQ(doc_.Texts.size(), cut.Texts);
        // The counts follow the records read, not the numbers in the damaged file's head.
        EXPECT_EQ(doc_.Header.LineCount, static_cast<int32_t>(cut.Lines));
        EXPECT_EQ(doc_.Header.ArcCount, static_cast<int32_t>(cut.Arcs));
        EXPECT_EQ(doc_.Header.PointCount, static_cast<int32_t>(cut.Points));
        EXPECT_EQ(doc_.Header.TextCount, static_cast<int32_t>(cut.Texts));
    }
    // Cut inside the pool: the first text is whole, the second cut short.
    karvo::test::WriteBytes(folder_ / "cut.jwk", bytes.substr(0, bytes.size() - 3));
    EXPECT_FALSE(doc_.LoadFromFile(folder_ / "cut.jwk"));
    EXPECT_EQ(doc_.Texts.at(0).Text, "first");
    EXPECT_EQ(doc_.Texts.at(1).Text, "seco");
    // Of the 13 pool bytes 10 are left: "first" with its NUL and the four letters "seco".
    EXPECT_EQ(doc_.Header.PoolSize, 10);

    // Counts far beyond the file's size or below zero must fail the load. doc_ still holds the
    // line of the previous file here, so an empty list also shows that a failed load drops the old
    // contents.
    for (const char* block2 :
         {"2147483647,0,0,0,0,0,1,0,1", "-1,0,0,0,0,0,1,0,1", "0,0,0,0,0,0,1,2147483647,1"}) {
        JwkFixture f;
        f.Block2Text = std::string(block2) + '\0';
        EXPECT_FALSE(doc_.LoadFromFile(Write(f))) << block2;
        EXPECT_TRUE(doc_.Lines.empty());
        EXPECT_EQ(doc_.Header.LineCount, 0);
    }
}

TEST_F(JwkTest, RoundTripKeepsRecordsAndTheHeader) {
    JwkFixture f = Sample();
    f.Scale = "0.5";
    f.Title = "sym";
    ASSERT_TRUE(doc_.LoadFromFile(Write(f)));
    doc_.Texts[0].Text = "^@BM%temp%a.bmp";
    const std::string out = folder_ / "out.jwk";
    ASSERT_TRUE(doc_.SaveToFile(out));
    // Saving strips the temporary folder prefix in the document in memory too, not just in the
    // file.
    EXPECT_EQ(doc_.Texts[0].Text, "^@BMa.bmp");
    TJwkData back;
    ASSERT_TRUE(back.LoadFromFile(out));
    EXPECT_EQ(back.Lines, doc_.Lines);
    EXPECT_EQ(back.Arcs, doc_.Arcs);
    EXPECT_EQ(back.Points, doc_.Points);
    ASSERT_EQ(back.Texts.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Addresses are those of the written pool; everything else is as it was.
        TEntJwcMoji2 expected = doc_.Texts[i];
        expected.PoolAddress = back.Texts[i].PoolAddress;
        EXPECT_EQ(back.Texts[i], expected);
    }
    // "^@BMa.bmp" has 9 bytes and a NUL, so the second text starts at 10.
    EXPECT_EQ(back.Texts[1].PoolAddress, 10u);
    EXPECT_EQ(back.Header.Scale, 0.5f);
    EXPECT_EQ(back.Header.Title, doc_.Header.Title);
    EXPECT_EQ(MemoLine1, "sym");
}

} // namespace
