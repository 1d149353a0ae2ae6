// The nine statistics reports: their frame, golden "tempo.txt" bytes on a small drawing and on a
// sample drawing, and the cases of their header lines.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "mainwindow/StatisticsReports.h"
#include "mainwindow/UnitMemo.h"
#include "platform/Cp932.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QFontDatabase>

#include <cstdlib>
#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// The report file against tests/data/golden/<name>.txt; KARVO_UPDATE_GOLDEN=1 writes it afresh
// (read it, decoded from Shift-JIS, before keeping it). The drawing data's first line names the
// drawing, which lies in a folder of this run: it is compared here and left out of the golden file.
void ExpectGoldenReport(std::string bytes, const std::string& name, const std::string& drawing) {
    const std::string first = "ファイル名　　："_sjis + drawing + "\r\n";
    if (bytes.starts_with("ファイル名"_sjis)) {
        ASSERT_EQ(bytes.substr(0, first.size()), first);
        bytes.erase(0, first.size());
    }
    const std::string path = std::string(KARVO_TEST_DATA) + "/golden/" + name + ".txt";
    if (std::getenv("KARVO_UPDATE_GOLDEN") != nullptr) {
        WriteBytes(path, bytes);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_TRUE(ReadBytes(path) == bytes) << name << " differs from its golden file; it reads:\n"
                                          << Cp932ToUtf8(bytes).substr(0, 4000);
}

// A small drawing for every report: group 0 named "基本", its layer 1 named "壁"; lines on 0-0 and
// 0-1 (one of them an auxiliary line type 9), an arc of pen 2, a temporary point, texts in two fonts
// ("ABC" twice at the top, once in a block), an SXF dimension, a solid, and a block "扉" placed
// twice with the own-layer bit once.
std::string SmallDrawing() {
    FixtureHeader h;
    h.Version = 700;
    h.PaperSize = 3;
    h.EditTime = 3725;
    h.Memo = "memo line";
    h.GroupNames = {"基本"_sjis};
    h.LayerNames = {"", "壁"_sjis};
    JwwBodyBuilder b(700);
    b.Count(11);
    FixtureBase l0;
    FixtureBase l1;
    l1.Layer = 1;
    FixtureBase aux = l1;
    aux.LineType = 9;
    aux.PenColor = 9;
    FixtureBase pen2;
    pen2.PenColor = 2;
    pen2.LineType = 2;
    b.Line(l0, 0, 0, 100, 0).Line(aux, 0, 10, 100, 10);
    b.Arc(pen2, 50, 50, 20, 0, 1, 0, 1, 1);
    FixturePoint p;
    p.X = 5;
    p.Y = 5;
    p.Temporary = 1;
    b.Point(p);
    FixtureText t;
    t.Base = l1;
    t.X1 = 10;
    t.Y1 = 20;
    t.X2 = 40;
    t.Y2 = 20;
    t.Font = "ＭＳ ゴシック"_sjis;
    t.Text = "ABC";
    b.Text(t).Text(t);
    FixtureText other = t;
    other.Font = "Arial Unicode Fake";
    other.Text = "扉"_sjis;
    b.Text(other);
    FixtureText value;
    value.Text = "100";
    b.Dimension(l0, value, 1);
    const double corners[8] = {0, 0, 10, 0, 10, 10, 0, 10};
    b.Solid(l1, corners);
    FixtureBase own;
    own.LineType = 0x41;
    b.Block(l1, 200, 0, 1, 1, 0, 1).Block(own, 300, 0, 2, 2, 0, 1);
    FixtureBase inner;
    inner.LayerGroup = 2;
    inner.Layer = 3;
    b.Count(1).Definition(l0, 1, 0, 0, "扉"_sjis, 2).Line(inner, 0, 0, 5, 5).Text(t);
    b.ImageCount(0);
    return FixtureHeaderBytes(h) + b.Data();
}

class StatisticsTest : public MainWindowTest {
protected:
    TForm1& StartWith(const std::string& bytes, const std::string& name = "small.jww") {
        TForm1& w = Start();
        const std::string path = DrawingPath(name);
        WriteBytes(path, bytes);
        w.OpenDrawingFile(path);
        EXPECT_EQ(w.CurrentFile, path);
        return w;
    }
    std::string Tempo() const { return ReadBytes(Home() + "tempo.txt"); }
};

struct ReportItem {
    const char* name;
    QAction* TForm1::*item;
};

const ReportItem kReports[] = {
    {"report-zdata", &TForm1::MnuViewZdata},
    {"report-lgdata", &TForm1::MnuViewLGdata},
    {"report-ldata", &TForm1::MnuViewLdata},
    {"report-cdata", &TForm1::MnuViewCdata},
    {"report-tdata", &TForm1::MnuViewTdata},
    {"report-mdata", &TForm1::MnuViewMdata},
    {"report-totalmoji", &TForm1::MnuViewTotalMoji},
    {"report-totalmojisunpo", &TForm1::MnuViewTotalMojiSunpo},
    {"report-totalblock", &TForm1::MnuViewTotalBlock},
};

TEST_F(StatisticsTest, EveryReportOfASmallDrawingIsItsGoldenFile) {
    TForm1& w = StartWith(SmallDrawing());
    for (const ReportItem& report : kReports) {
        SCOPED_TRACE(report.name);
        QAction* item = w.*report.item;
        ASSERT_TRUE(item->isEnabled());
        std::filesystem::remove(Home() + "tempo.txt");
        w.ClickMode = 3;
        item->trigger();
        EXPECT_EQ(w.ClickMode, 0);
        EXPECT_TRUE(FmMemo->isVisible());
        ExpectGoldenReport(Tempo(), report.name, w.CurrentFile);
    }
    EXPECT_TRUE(notices_.empty());
}

TEST_F(StatisticsTest, TheDrawingDataOfASampleDrawingIsItsGoldenFile) {
    TForm1& w = Start();
    const std::string path = CopyTestData("Test1.jww", "Test1.jww");
    w.OpenDrawingFile(path);
    w.MnuViewZdata->trigger();
    ExpectGoldenReport(Tempo(), "report-zdata-Test1", path);
}

TEST_F(StatisticsTest, WithoutADrawingEveryReportAsksForOneAndWritesNothing) {
    TForm1& w = Start();
    for (const ReportItem& report : kReports) {
        SCOPED_TRACE(report.name);
        w.SetStatusText(1, "");
        (w.*report.item)->trigger();
        EXPECT_EQ(w.StatusText(1), "ファイルを開いて下さい。"_sjis);
        EXPECT_FALSE(std::filesystem::exists(Home() + "tempo.txt"));
    }
}

TEST_F(StatisticsTest, TheReportsCountTheTextsOfTheDrawingAndOfItsBlocks) {
    TForm1& w = StartWith(SmallDrawing());
    w.MnuViewTotalMoji->trigger();
    const std::vector<std::string> lines = ReportLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "利用文字数　　：3"_sjis);
    EXPECT_EQ(lines[1], "　　ブロック内：2"_sjis); // one text, placed twice
    EXPECT_EQ(lines[3], "「ABC」：2（ブロック内：2）"_sjis);
    EXPECT_EQ(NameTallyCount, 2);
}

TEST_F(StatisticsTest, AnEmptyDrawingGivesTheFontReportOneLineAndTheTextReportThree) {
    JwwBodyBuilder b(600);
    b.Count(0).Count(0);
    TForm1& w = StartWith(FixtureHeaderBytes(FixtureHeader{}) + b.Data(), "empty.jww");
    w.MnuViewMdata->trigger();
    EXPECT_EQ(Tempo(), "利用文字フォント数：0\r\n"_sjis);
    w.MnuViewTotalMojiSunpo->trigger();
    EXPECT_EQ(Tempo(), "利用文字数　　：0\r\n　　ブロック内：0\r\n----- ----- ----- -----\r\n"_sjis);
}

TEST_F(StatisticsTest, AFailedWriteSaysSoAndKeepsThePreviousReport) {
    TForm1& w = StartWith(SmallDrawing());
    WriteBytes(Home() + "tempo.txt", "previous\r\n");
    ProgramFolder = Home() + "missing-folder/";
    w.MnuViewLdata->trigger();
    ProgramFolder = Home();
    EXPECT_EQ(Tempo(), "previous\r\n");
    EXPECT_EQ(w.StatusText(1), "保存を行う事が出来ませんでした。保存先の空き容量等を確認して下さい。"_sjis);
    EXPECT_FALSE(FmMemo->isVisible());
}

// ---- Header lines ----

struct LineCase {
    const char* name;
    std::string actual;
    std::string expected;
};

class HeaderLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(HeaderLineTest, IsTheLineOfTheCase) {
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderLineTest,
    ::testing::Values(
        LineCase{"Rotation21", PrintRotationText(21), "90°"_sjis},
        LineCase{"Position21", PrintBasePositionText(21), "[右下]"_sjis},
        LineCase{"Rotation95", PrintRotationText(95), "－"_sjis},
        LineCase{"Position95", PrintBasePositionText(95), ""},
        LineCase{"RotationNegative", PrintRotationText(-1), "－"_sjis},
        LineCase{"PositionNegative", PrintBasePositionText(-10), ""},
        LineCase{"WidthMinus100", LineWidthLine(true, -100, 0), "線幅1/100mm単位： ○ "_sjis},
        LineCase{"WidthMinus5", LineWidthLine(true, -5, 0), "線幅1/100mm単位：-5"_sjis},
        LineCase{"Width0Dots2", LineWidthLine(true, 0, 2), "線幅1/100mm単位： － (600dpi指定)"_sjis},
        LineCase{"Width0Dots7", LineWidthLine(true, 0, 7),
                 "線幅1/100mm単位： － (プリンタドット指定/300dpi指定)"_sjis},
        LineCase{"WidthOtherKinds", LineWidthLine(false, -100, 1), "線幅1/100mm単位： － (設定無し)"_sjis}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(PaperLines, CodeThreeIsA3AndCodeSixWritesNone) {
    TReportLines lines;
    AppendPaperLines(lines, 3);
    EXPECT_EQ(lines, (TReportLines{"用紙サイズ　　：Ａ３"_sjis, "　　　　　　　：420mm , 297mm"_sjis}));
    lines.clear();
    for (int32_t code : {5, 6, 7, -1, 15})
        AppendPaperLines(lines, code);
    EXPECT_TRUE(lines.empty());
    AppendPaperLines(lines, 14);
    EXPECT_EQ(lines.back(), "　　　　　　　：100000mm , 70732mm"_sjis);
}

TEST(ColorReport, ADrawingWithoutSxfNamesGivesEmptyNames) {
    const std::vector<TJwwAttributeCounts> counts(266);
    const std::vector<TEntJwwColorExNo> none;
    const TReportLines lines = ColorReport(counts, &none);
    ASSERT_EQ(lines.size(), 266u * 17);
    EXPECT_EQ(lines[9 * 17], "【SXF線色0】　線色名「」"_sjis);
    EXPECT_EQ(lines.back(), "　　ブロック：0"_sjis);
    // A kind that has no colour names writes the heading alone.
    EXPECT_EQ(ColorReport(counts, nullptr)[9 * 17], "【SXF線色0】"_sjis);
}

TEST(LineTypeReport, HasFiftyThreeHeadingsEndingWithSxfLineType32) {
    const std::vector<TJwwAttributeCounts> counts(53);
    std::vector<TEntJwwLineTypeExNo> names(33);
    names[32].Name = "dash";
    const TReportLines lines = LineTypeReport(counts, &names);
    ASSERT_EQ(lines.size(), 53u * 17);
    EXPECT_EQ(lines[0], "【線種0】"_sjis);
    EXPECT_EQ(lines[52 * 17], "【SXF線種32】　線種名「dash」"_sjis);
}

TEST(InstalledFonts, AreComparedWithoutRegardToCaseAndMappedFacesAreNotInstalled) {
    EnsureWidgetApp();
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    EXPECT_TRUE(IsFontInstalled(QStringToCp932(families.front().toUpper())));
    EXPECT_FALSE(IsFontInstalled("ＭＳ ゴシック"_sjis));
    EXPECT_FALSE(IsFontInstalled("No Such Font Family"));
}

} // namespace
