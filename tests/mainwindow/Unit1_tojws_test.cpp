// The JWW-to-JWS conversion command: the symbol it writes, the open drawing and the JWS document
// left as they were, the open file refused as target, a failed write, and a QDX drawing as source.
#include "mainwindow/Unit1.h"

#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "support/FileSizeLimit.h"
#include "support/GzipFixture.h"
#include "support/JwcFixture.h"
#include "support/JwwQueryFixture.h"
#include "support/SaveCommandFixture.h"

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// A version-700 drawing: a line, an image text of an image bound into it, a dimension and an
// insert of a one-line block.
std::string PlanBytes() {
    JwwBodyBuilder body(700);
    body.Count(4).Line(BaseOn(0, 0), -10, -5, 200, 80);
    body.Text(TextAt(0, 0, 10, 10, "^@BM%temp%pic.png,10,10"));
    body.Dimension(BaseOn(0, 0), TextAt(0, 20, 50, 20, "1500"));
    body.Block(BaseOn(0, 0), 50, 50, 1, 1, 0, 1);
    body.Count(1).Definition(BaseOn(0, 0), 1, 0, 0, "door", 1).Line(BaseOn(0, 0), 0, 0, 10, 10);
    body.ImageCount(1).Image("pic.png.gz", MakeGzipMember("png"));
    return FixtureHeaderBytes(HeaderOf(700)) + body.Data();
}

class ToJwsTest : public SaveCommandTest {
protected:
    TForm1& OpenPlan() {
        WriteTestFile(DrawingPath("plan.jww"), PlanBytes());
        return StartAndOpen(DrawingPath("plan.jww"));
    }
    void ExpectJwsDocEmptyAndPlanUnchanged(const TForm1& w) {
        EXPECT_EQ(w.JwsDoc->LineCount, 0);
        EXPECT_EQ(w.JwsDoc->TextCount, 0);
        EXPECT_EQ(w.JwsDoc->BlockDefCount, 0);
        EXPECT_EQ(w.JwwDoc->LineCount, 1);
        EXPECT_EQ(w.JwwDoc->TextCount, 1);
        EXPECT_EQ(w.JwwDoc->Texts[0].Text, "^@BM%temp%pic.png,10,10");
    }
};

const std::string kConverted = "JWW→JWSファイル変換を行いました。"_sjis;

TEST_F(ToJwsTest, TheSymbolHoldsTheDrawingAtVersion420WithItsExtents) {
    TForm1& w = OpenPlan();
    answers_ = {DrawingPath("plan.jws")};
    w.MnuFileJWCtoJWSClick();
    EXPECT_EQ(w.StatusText(1), kConverted);
    EXPECT_TRUE(Showed("JWW→JWSファイル変換中です..."_sjis));
    ASSERT_EQ(setups_.size(), 1u);
    EXPECT_EQ(setups_[0].FileName, "plan");
    EXPECT_EQ(setups_[0].Filter, "JWS File(*.jws)|*.jws");
    const std::string bytes = ReadTestFile(DrawingPath("plan.jws"));
    EXPECT_EQ(bytes.substr(0, 7), "JwsData");
    TJwsData symbol;
    ASSERT_TRUE(symbol.LoadFromFile(DrawingPath("plan.jws")));
    EXPECT_EQ(symbol.Version, 420);
    EXPECT_EQ(symbol.BasePoint.X, 0);
    EXPECT_EQ(symbol.BasePoint.Y, 0);
    const TExtents& e = w.JwwDoc->DocExtents;
    EXPECT_EQ(symbol.HeaderReals[6], e.MinX);
    EXPECT_EQ(symbol.HeaderReals[7], e.MinY);
    EXPECT_EQ(symbol.HeaderReals[8], e.MaxX);
    EXPECT_EQ(symbol.HeaderReals[9], e.MaxY);
    ASSERT_EQ(symbol.TextCount, 1);
    EXPECT_EQ(symbol.Texts[0].Text, "^@BMpic.png,10,10");
    ASSERT_EQ(symbol.DimensionCount, 1);
    EXPECT_EQ(symbol.Dimensions[0].Text.Text, "1500");
    EXPECT_EQ(symbol.BlockTreeCount, w.JwwDoc->BlockTreeCount);
    ExpectJwsDocEmptyAndPlanUnchanged(w);
}

TEST_F(ToJwsTest, TheOpenDrawingIsRefusedAsTarget) {
    TForm1& w = OpenPlan();
    answers_ = {DrawingPath("plan.jww")};
    answer_ = TMessageAnswer::Yes;
    w.MnuFileJWCtoJWSClick();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].first, TMessageKind::ErrorOk);
    EXPECT_EQ(w.StatusText(1), "ファイル保存しませんでした。"_sjis);
    EXPECT_EQ(ReadTestFile(DrawingPath("plan.jww")), PlanBytes());
    EXPECT_FALSE(PathExists(DrawingPath("plan._JWW")));
}

TEST_F(ToJwsTest, AFailedWriteSaysSoAndStillEmptiesTheJwsDocument) {
    TForm1& w = OpenPlan();
    answers_ = {DrawingPath("plan.jws")};
    {
        FileSizeLimit limit(300);
        w.MnuFileJWCtoJWSClick();
    }
    EXPECT_EQ(w.StatusText(1), "JWW→JWSファイル変換出来ませんでした。"_sjis);
    EXPECT_FALSE(PathExists(DrawingPath("plan.jws")));
    ExpectJwsDocEmptyAndPlanUnchanged(w);
}

TEST_F(ToJwsTest, ADeclinedOverwriteKeepsTheFile) {
    TForm1& w = OpenPlan();
    WriteTestFile(DrawingPath("plan.jws"), "old");
    answers_ = {DrawingPath("plan.jws")};
    w.MnuFileJWCtoJWSClick();
    EXPECT_EQ(w.StatusText(1), "ファイル保存しませんでした。"_sjis);
    EXPECT_EQ(ReadTestFile(DrawingPath("plan.jws")), "old");
}

TEST_F(ToJwsTest, AQdxDrawingIsConvertedFromTheJwwDocument) {
    TForm1& w = OpenPlan();
    ASSERT_TRUE(w.JwwDoc->SaveAsQdx(DrawingPath("plan.qdx"), 600, "", false, 0));
    w.OpenDrawingFile(DrawingPath("plan.qdx"));
    ASSERT_EQ(w.CurrentFile, DrawingPath("plan.qdx"));
    answers_ = {DrawingPath("fromqdx.jws")};
    w.MnuFileJWCtoJWSClick();
    EXPECT_EQ(w.StatusText(1), kConverted);
    TJwsData symbol;
    ASSERT_TRUE(symbol.LoadFromFile(DrawingPath("fromqdx.jws")));
    EXPECT_EQ(symbol.LineCount, 1);
    EXPECT_EQ(symbol.DimensionCount, 1);
}

TEST_F(ToJwsTest, AJwcDrawingIsConvertedByItsOwnWorker) {
    JwcFixture drawing;
    drawing.Lines.push_back({0, 0, 50, 50});
    drawing.WriteTo(DrawingPath("old.jwc"));
    TForm1& w = StartAndOpen(DrawingPath("old.jwc"));
    answers_ = {DrawingPath("old.jws")};
    w.MnuFileJWCtoJWSClick();
    EXPECT_EQ(w.StatusText(1), "JWC→JWSファイル変換を行いました。"_sjis);
    TJwsData symbol;
    ASSERT_TRUE(symbol.LoadFromFile(DrawingPath("old.jws")));
    EXPECT_EQ(symbol.LineCount, 1);
}

TEST_F(ToJwsTest, OtherKindsAreRefusedBeforeTheDialog) {
    JwkFixture symbol;
    symbol.Lines.push_back({0, 0, 50, 50});
    symbol.WriteTo(DrawingPath("part.jwk"));
    TForm1& w = StartAndOpen(DrawingPath("part.jwk"));
    w.MnuFileJWCtoJWSClick();
    EXPECT_EQ(w.StatusText(1), "JWC/JWW/QDX形式ファイルを開いている場合にのみ利用可能です。"_sjis);
    EXPECT_TRUE(setups_.empty());
}

} // namespace
