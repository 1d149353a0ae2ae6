// The nine statistics reports: their frame, golden "tempo.txt" bytes on a small drawing and on a
// sample drawing, and the cases of their header lines.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "mainwindow/StatisticsReports.h"
#include "mainwindow/UnitMemo.h"
#include "platform/Cp932.h"
#include "support/ClipFixture.h"
#include "support/JwcFixture.h"
#include "support/JwsFixture.h"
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
    // Only a report that opens with the file name heading loses its first line. The test uses the
    // short prefix, so a wrong drawing name still enters the branch and fails the comparison
    // instead of slipping into the golden text.
    if (bytes.starts_with("ファイル名"_sjis)) {
        ASSERT_EQ(bytes.substr(0, first.size()), first);
        bytes.erase(0, first.size());
    }
    const std::string path = std::string(KARVO_TEST_DATA) + "/golden/" + name + ".txt";
    // Only the presence of the variable counts, so even KARVO_UPDATE_GOLDEN=0 rewrites the files.
    // In that mode nothing is compared.
    if (std::getenv("KARVO_UPDATE_GOLDEN") != nullptr) {
        WriteBytes(path, bytes);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    // The bytes are compared inside EXPECT_TRUE so that a failure prints the decoded text, cut to
    // 4000 bytes, and not raw Shift-JIS.
    EXPECT_TRUE(ReadBytes(path) == bytes) << name << " differs from its golden file; it reads:\n"
                                          << Cp932ToUtf8(bytes).substr(0, 4000);
}

// A small drawing for every report: group 0 named "基本", its layer 1 named "壁"; lines on 0-0 and
// 0-1 (one of them an auxiliary line type 9), an arc of pen 2, a temporary point, texts in two fonts
// ("ABC" twice at the top, once in a block), an SXF dimension, a solid, and a block "扉" placed
// twice with the own-layer bit once.
// The body alone serves the symbol and clipboard forms of the drawing (no bound images below 700).
std::string SmallBody(int32_t version) {
    JwwBodyBuilder b(version);
    // The count must equal the elements chained below: two lines, an arc, a point, three texts, a
    // dimension, a solid and two blocks make 11. Adding an element means raising it, and changes
    // the golden files too.
    b.Count(11);
    FixtureBase l0;
    FixtureBase l1;
    l1.Layer = 1;
    // Copied after l1 got its layer, so the auxiliary line lies on layer 1.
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
    // The same text is written twice on purpose, so that the text reports have a repeated entry to
    // add up.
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
    // 0x41 is the value 1 in the low bits plus bit 0x40, the own-layer bit. Only the second
    // placement uses it, so the reports meet both kinds.
    own.LineType = 0x41;
    b.Block(l1, 200, 0, 1, 1, 0, 1).Block(own, 300, 0, 2, 2, 0, 1);
    FixtureBase inner;
    inner.LayerGroup = 2;
    inner.Layer = 3;
    // The definitions have a count of their own, here 1. The final 2 of Definition is the number
    // of elements that follow it, the line and the text. The line lies on 2-3, a layer that no
    // top-level element uses.
    b.Count(1).Definition(l0, 1, 0, 0, "扉"_sjis, 2).Line(inner, 0, 0, 5, 5).Text(t);
    // The image count exists only from version 700 on; writing it for 600 would leave extra bytes
    // after the definitions.
    if (version >= 700) b.ImageCount(0);
    return b.Data();
}

std::string SmallDrawing() {
    FixtureHeader h;
    h.Version = 700;
    h.PaperSize = 3;
    h.EditTime = 3725;
    h.Memo = "memo line";
    h.GroupNames = {"基本"_sjis};
    // The list is filled from layer 0 of group 0, so the empty first entry leaves 0-0 unnamed and
    // puts the name on 0-1.
    h.LayerNames = {"", "壁"_sjis};
    // The header and the body must be given the same version, because the body's layout depends on
    // it.
    return FixtureHeaderBytes(h) + SmallBody(700);
}

class StatisticsTest : public MainWindowTest {
protected:
    // Opens the drawing through OpenDrawingFile, not the command line, so it is ready on return
    // without a timer tick. The check is an EXPECT because ASSERT macros need a function that
    // returns void.
    TForm1& StartWith(const std::string& bytes, const std::string& name = "small.jww") {
        TForm1& w = Start();
        const std::string path = DrawingPath(name);
        WriteBytes(path, bytes);
        w.OpenDrawingFile(path);
        EXPECT_EQ(w.CurrentFile, path);
        return w;
    }
    // Gives the raw Shift-JIS bytes with their CR LF line ends, as the golden comparison needs;
    // ReportLines() serves the tests that look at single lines.
    std::string Tempo() const { return ReadBytes(Home() + "tempo.txt"); }
};

struct ReportItem {
    const char* name;
    // A pointer to member, so the table can be a constant built before any window exists; each
    // test applies it to its own window with w.*item.
    QAction* TForm1::*item;
};

// The names are also the golden file names. The drawing data report must stay first, because the
// symbol and clipboard test skips index 0.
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
        // Removed before each report, so one that writes nothing cannot pass on the bytes left by
        // the one before it.
        std::filesystem::remove(Home() + "tempo.txt");
        // Any value but 0 would do: it makes the reset by the menu item visible.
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
    // The report is the same as report-zdata above, so the sample drawing needs a golden name of
    // its own.
    ExpectGoldenReport(Tempo(), "report-zdata-Test1", path);
}

TEST_F(StatisticsTest, WithoutADrawingEveryReportAsksForOneAndWritesNothing) {
    TForm1& w = Start();
    for (const ReportItem& report : kReports) {
        SCOPED_TRACE(report.name);
        // Cleared each round, so the message must come from this report and not from the previous
        // one.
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
    // Three top-level texts: "ABC" twice and "扉" once. The dimension's value "100" is not among
    // them, or this would read 4.
    EXPECT_EQ(lines[0], "利用文字数　　：3"_sjis);
    EXPECT_EQ(lines[1], "　　ブロック内：2"_sjis); // one text, placed twice
    EXPECT_EQ(lines[3], "「ABC」：2（ブロック内：2）"_sjis);
    // Counts distinct texts, not occurrences: "ABC" and "扉". The text inside the block is also
    // "ABC" and adds no entry.
    EXPECT_EQ(NameTallyCount, 2);
}

TEST_F(StatisticsTest, AnEmptyDrawingGivesTheFontReportOneLineAndTheTextReportThree) {
    JwwBodyBuilder b(600);
    // One zero for the elements and one for the block definitions. Version 600 has no image count
    // to follow them.
    b.Count(0).Count(0);
    TForm1& w = StartWith(FixtureHeaderBytes(FixtureHeader{}) + b.Data(), "empty.jww");
    w.MnuViewMdata->trigger();
    EXPECT_EQ(Tempo(), "利用文字フォント数：0\r\n"_sjis);
    w.MnuViewTotalMojiSunpo->trigger();
    // The two totals and the separator are written even when there is nothing to list.
    EXPECT_EQ(Tempo(), "利用文字数　　：0\r\n　　ブロック内：0\r\n----- ----- ----- -----\r\n"_sjis);
}

TEST_F(StatisticsTest, AFailedWriteSaysSoAndKeepsThePreviousReport) {
    TForm1& w = StartWith(SmallDrawing());
    WriteBytes(Home() + "tempo.txt", "previous\r\n");
    // The report is written under ProgramFolder, so a folder that does not exist makes the write
    // fail. Tempo() reads through Home() and still finds the old file. The setting is put back at
    // once, before anything else depends on it.
    ProgramFolder = Home() + "missing-folder/";
    w.MnuViewLdata->trigger();
    ProgramFolder = Home();
    EXPECT_EQ(Tempo(), "previous\r\n");
    EXPECT_EQ(w.StatusText(1), "保存を行う事が出来ませんでした。保存先の空き容量等を確認して下さい。"_sjis);
    // After a failed write the memo window must stay hidden, as it would otherwise show the
    // previous report as if it were new.
    EXPECT_FALSE(FmMemo->isVisible());
}

// ---- JWS symbols and clipboard files ----

// The small drawing's body as a JWS symbol (version 600, a stored range, group 1 at scale 100) and
// as a clipboard file (version 600 from its first class declaration).
std::string SmallSymbol() {
    FixtureJwsHeader h = JwsHeaderOf(600, 5, 5);
    // The reports print a group scale as its reciprocal, so 100 comes out as 0.0100.
    h.Head.GroupScales[1] = 100;
    // Reals 6 to 9 are the range: left, bottom, right, top. The value 1234.5 is large enough to
    // show the thousands separator, as "1,234.500".
    h.Reals[6] = -10;
    h.Reals[7] = -20;
    h.Reals[8] = 1234.5;
    h.Reals[9] = 40;
    return FixtureJwsHeaderBytes(h) + SmallBody(600);
}

std::string SmallClip() {
    return ClipFileBytes(ClipHeadOf(5, 5), SmallBody(600));
}

// The lines of a report without its headings, which name groups, layers, colours and fonts.
std::vector<std::string> CountLines(const std::vector<std::string>& lines) {
    std::vector<std::string> counts;
    // Group and layer headings both have to go. What stays are the count lines, in their order, so
    // two reports can be compared line by line.
    for (const std::string& line : lines)
        if (!line.starts_with("【"_sjis) && !line.starts_with("　《"_sjis)) counts.push_back(line);
    return counts;
}

struct FamilyCase {
    const char* name;
    // A function, not the bytes themselves, so the file is built when the test runs and not while
    // the case table is made.
    std::string (*bytes)();
    const char* file;
};

class FamilyStatisticsTest : public StatisticsTest, public ::testing::WithParamInterface<FamilyCase> {};

// The symbol and the clipboard file hold the drawing's elements: every count report gives the
// drawing's counts under the same headings, the names aside (their layers have default names and no
// SXF colour or line-type names).
TEST_P(FamilyStatisticsTest, EveryCountReportCountsWhatTheDrawingCounts) {
    std::vector<std::vector<std::string>> expected;
    {
        TForm1& w = StartWith(SmallDrawing());
        for (const ReportItem& report : kReports) {
            (w.*report.item)->trigger();
            // Index 0 is stored as well, though it is never compared, so that expected and
            // kReports share their indexes.
            expected.push_back(ReportLines());
        }
    }
    // The second file is opened in the window that still holds the first drawing, so counts left
    // over from that drawing would show up here.
    TForm1& w = Window();
    const std::string path = DrawingPath(GetParam().file);
    WriteBytes(path, GetParam().bytes());
    w.OpenDrawingFile(path);
    ASSERT_EQ(w.CurrentFile, path);
    // Starts at 1 because the drawing data report has different lines for each kind of file; the
    // symbol and the clipboard file have tests of their own for it.
    for (size_t i = 1; i < std::size(kReports); ++i) {
        SCOPED_TRACE(kReports[i].name);
        (w.*kReports[i].item)->trigger();
        const std::vector<std::string> lines = ReportLines();
        ASSERT_EQ(lines.size(), expected[i].size());
        EXPECT_EQ(CountLines(lines), CountLines(expected[i]));
    }
    w.MnuViewLGdata->trigger();
    EXPECT_EQ(ReportLines().front(), "【[0] 】"_sjis);
    w.MnuViewCdata->trigger();
    EXPECT_EQ(ReportLines()[9 * 17], "【SXF線色0】"_sjis);
    w.MnuViewTdata->trigger();
    EXPECT_EQ(ReportLines()[52 * 17], "【SXF線種32】"_sjis);
    w.MnuViewTotalBlock->trigger();
    EXPECT_EQ(ReportLines()[3], "「扉」：2"_sjis);
    EXPECT_TRUE(notices_.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FamilyStatisticsTest,
                         ::testing::Values(FamilyCase{"Symbol", SmallSymbol, "small.jws"},
                                           FamilyCase{"Clipboard", SmallClip, "small.1"}),
                         [](const ::testing::TestParamInfo<FamilyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StatisticsTest, ASymbolsDrawingDataHasItsRangeVersionGroupScalesAndCounts) {
    TForm1& w = StartWith(SmallSymbol(), "small.jws");
    w.MnuViewZdata->trigger();
    const std::vector<std::string> lines = ReportLines();
    // Asserted because the fixed indexes below would read past the end of a shorter report.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[3], "図範囲(左下)　：-10.000, -20.000"_sjis);
    EXPECT_EQ(lines[4], "図範囲(右上)　：1,234.500, 40.000"_sjis);
    EXPECT_EQ(lines[5], "JWW バージョン：600"_sjis);
    EXPECT_EQ(lines[6], "線幅1/100mm単位： － (設定無し)"_sjis);
    EXPECT_EQ(lines[7], "　"_sjis);
    EXPECT_EQ(lines[8], "Ｌグループ尺度：1.0000, 0.0100, 1.0000, 1.0000, "_sjis);
    // Only top-level elements count here: the line inside the block definition would make it 3.
    // The same holds for the three texts below.
    EXPECT_EQ(lines[12], "直線要素の数　：2"_sjis);
    EXPECT_EQ(lines[15], "文字要素の数　：3"_sjis);
    EXPECT_EQ(lines[18], "ブロック図形数：2"_sjis);
    w.MnuViewLGdata->trigger();
    // 16 groups of nine lines each, a heading and eight counts.
    EXPECT_EQ(ReportLines().size(), 144u);
    w.MnuViewLdata->trigger();
    // Each group has one heading and 16 layers of nine lines: 16 * (1 + 16 * 9) = 2320.
    EXPECT_EQ(ReportLines().size(), 2320u);
    w.MnuViewCdata->trigger();
    // 266 colours of 17 lines each make 4522; the 901 lines of the line type report are 53 * 17.
    EXPECT_EQ(ReportLines().size(), 4522u);
    w.MnuViewTdata->trigger();
    EXPECT_EQ(ReportLines().size(), 901u);
}

TEST_F(StatisticsTest, AClipboardFilesDrawingDataHasItsVersionGroupScalesAndCounts) {
    TForm1& w = StartWith(SmallClip(), "small.1");
    w.MnuViewZdata->trigger();
    const std::vector<std::string> lines = ReportLines();
    // Two lines fewer than a symbol, because a clipboard file has no stored range. The later lines
    // all move up by two: the version is at 3 here and at 5 there.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[3], "JWW バージョン：600"_sjis);
    EXPECT_EQ(lines[4], "線幅1/100mm単位： － (設定無し)"_sjis);
    EXPECT_EQ(lines[6], "Ｌグループ尺度：1.0000, 1.0000, 1.0000, 1.0000, "_sjis);
    EXPECT_EQ(lines[10], "直線要素の数　：2"_sjis);
    EXPECT_EQ(lines[16], "ブロック図形数：2"_sjis);
}

// ---- JWC drawings and JWK symbols ----

// A JWC drawing on A3 with memo lines, two lines on 0-0 (colour 2, line type 3) and 1-2, an arc, a
// point, a virtual point, two texts "AB" and a style; its group 1 at scale 50.
JwcFixture SmallJwc() {
    JwcFixture f;
    f.Title = "title";
    f.Comment = "comment";
    f.Block2[11] = "3";
    f.Block2[30] = "420";
    // Printed as its reciprocal, 1 / 50 = 0.0200.
    f.GroupScales[1] = 50;
    // Colour, then width, height and spacing in tenths: 25, 30 and 5 are printed as 2.5, 3.0 and
    // 0.5.
    f.Styles[1] = {4, 25, 30, 5};
    f.Lines.push_back({0, 0, 100, 0, 3, 2, 0x00});
    // The last byte holds the group in its high half and the layer in its low half, so 0x12 is
    // layer 1-2. The two numbers before it are the line type and the colour, in that order.
    f.Lines.push_back({0, 10, 100, 10, 1, 1, 0x12});
    f.Arcs.push_back({50, 50, 10});
    f.Points.push_back({5, 5});
    f.VirtualX[1] = 7;
    f.VirtualY[1] = 7;
    f.Block2[4] = "1";
    f.AddText({0, 20, 10, 20, 0, 1, 0x12}, "AB");
    f.AddText({0, 30, 10, 30, 0, 1, 0x00}, "AB");
    return f;
}

class LegacyStatisticsTest : public StatisticsTest {
protected:
    TForm1& StartWithJwc() {
        TForm1& w = Start();
        const std::string path = DrawingPath("small.jwc");
        SmallJwc().WriteTo(path);
        w.OpenDrawingFile(path);
        EXPECT_EQ(w.CurrentFile, path);
        return w;
    }
    TForm1& StartWithJwk() {
        TForm1& w = Start();
        JwkFixture s;
        s.Title = "symbol";
        // One scale for the whole symbol: every group printed below shows 1 / 2 = 0.5000.
        s.Scale = "2";
        s.Lines.push_back({0, 0, 40, 0, 1, 3, 0x00});
        s.Points.push_back({1, 1});
        s.AddText({0, 5, 10, 5, 0, 1, 0x00}, "K");
        const std::string path = DrawingPath("part.jwk");
        s.WriteTo(path);
        w.OpenDrawingFile(path);
        EXPECT_EQ(w.CurrentFile, path);
        return w;
    }
};

TEST_F(LegacyStatisticsTest, AJwcDrawingsDrawingDataHasMemoPaperStylesAndHeaderCounts) {
    TForm1& w = StartWithJwc();
    w.MnuViewZdata->trigger();
    const std::vector<std::string> l = ReportLines();
    ASSERT_EQ(l.size(), 30u);
    EXPECT_EQ(l[3], "図面メモ(上段)：title"_sjis);
    EXPECT_EQ(l[4], "図面メモ(下段)：comment"_sjis);
    EXPECT_EQ(l[5], "用紙サイズ　　：Ａ３"_sjis);
    EXPECT_EQ(l[7], "線幅1/100mm単位： － (設定無し)"_sjis);
    EXPECT_EQ(l[8], "　"_sjis);
    EXPECT_EQ(l[9], "Ｌグループ尺度：1.0000, 0.0200, 1.0000, 1.0000, "_sjis);
    EXPECT_EQ(l[13], "文字種設定："_sjis);
    EXPECT_EQ(l[14], "【 1】線色 4 幅  2.5 高  3.0 間  0.5"_sjis);
    // The styles take the ten lines from 14 to 23, so the separator follows at 24 and the counts
    // start at 25.
    EXPECT_EQ(l[24], "-----");
    EXPECT_EQ(l[25], "直線要素の数　：2"_sjis);
    EXPECT_EQ(l[26], "円弧要素の数　：1"_sjis);
    EXPECT_EQ(l[27], "点要素の数　　：1"_sjis);
    EXPECT_EQ(l[28], "仮想点の数　　：1"_sjis);
    EXPECT_EQ(l[29], "文字要素の数　：2"_sjis);
}

TEST_F(LegacyStatisticsTest, AJwcDrawingsCountReportsHaveFiveLineBlocks) {
    TForm1& w = StartWithJwc();
    w.MnuViewLGdata->trigger();
    std::vector<std::string> l = ReportLines();
    // A heading and five counts per group: lines, arcs, points, temporary points and texts. These
    // files have no blocks or solids to count, so the blocks are shorter than those of a JWW
    // drawing.
    ASSERT_EQ(l.size(), 16u * 6);
    EXPECT_EQ(l[1], "　　直線要素：1"_sjis);
    EXPECT_EQ(l[4], "　　仮点要素：1"_sjis);
    EXPECT_EQ(l[5], "　　文字要素：1"_sjis);
    EXPECT_EQ(l[7], "　　直線要素：1"_sjis); // group 1
    w.MnuViewLdata->trigger();
    l = ReportLines();
    ASSERT_EQ(l.size(), 16u * (1 + 16 * 6));
    EXPECT_EQ(l[1 + 2 * 6 + 97 + 1], "　　直線要素：1"_sjis); // group 1, layer 2
    w.MnuViewCdata->trigger();
    l = ReportLines();
    ASSERT_EQ(l.size(), 6u * 6);
    // Colours start at 1, so colour 2 is the second block. Line types start at 0, which is why
    // type 3 is found at 3 * 6 further down.
    EXPECT_EQ(l[6], "【線色2】"_sjis);
    EXPECT_EQ(l[7], "　　直線要素：1"_sjis);
    EXPECT_EQ(l.back(), "　　文字要素：0"_sjis);
    w.MnuViewTdata->trigger();
    l = ReportLines();
    ASSERT_EQ(l.size(), 20u * 6);
    EXPECT_EQ(l[0], "【線種0】"_sjis);
    EXPECT_EQ(l[3 * 6 + 1], "　　直線要素：1"_sjis);
    w.MnuViewTotalMojiSunpo->trigger();
    // The two "AB" texts lie on different layers yet share one entry. With nothing inside blocks
    // the entry has no bracketed part.
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"利用文字数　　：2"_sjis, "　　ブロック内：0"_sjis,
                                                       "----- ----- ----- -----", "「AB」：2"_sjis}));
}

TEST_F(LegacyStatisticsTest, AJwkSymbolHasFourLineBlocksAndNoPaper) {
    TForm1& w = StartWithJwk();
    w.MnuViewZdata->trigger();
    std::vector<std::string> l = ReportLines();
    ASSERT_EQ(l.size(), 15u);
    EXPECT_EQ(l[3], "図面メモ(上段)：symbol"_sjis);
    EXPECT_EQ(l[5], "線幅1/100mm単位： － (設定無し)"_sjis);
    EXPECT_EQ(l[7], "Ｌグループ尺度：0.5000, 0.5000, 0.5000, 0.5000, "_sjis);
    EXPECT_EQ(l[11], "直線要素の数　：1"_sjis);
    EXPECT_EQ(l[14], "文字要素の数　：1"_sjis);
    w.MnuViewCdata->trigger();
    l = ReportLines();
    // Five lines per colour, since a symbol has no count of temporary points. The line has colour
    // 3, the third block, so its count is at 2 * 5 + 1.
    ASSERT_EQ(l.size(), 6u * 5);
    EXPECT_EQ(l[2 * 5 + 1], "　　直線要素：1"_sjis);
    EXPECT_EQ(l[2 * 5 + 4], "　　文字要素：0"_sjis);
    w.MnuViewLGdata->trigger();
    l = ReportLines();
    ASSERT_EQ(l.size(), 16u * 5);
    EXPECT_EQ(l[4], "　　文字要素：1"_sjis);
}

TEST_F(LegacyStatisticsTest, TheFontAndBlockReportsRefuseAndLeaveTheReportFileAlone) {
    TForm1& w = StartWithJwc();
    // The file is filled beforehand to show that a refused report neither empties nor replaces it.
    WriteBytes(Home() + "tempo.txt", "previous\r\n");
    w.MnuViewMdata->trigger();
    EXPECT_EQ(w.StatusText(1), "JWC/JWK形式ファイルでは文字フォントは扱えませんので表示出来ません。"_sjis);
    w.MnuViewTotalBlock->trigger();
    EXPECT_EQ(w.StatusText(1), "JWC/JWK形式ファイルではブロックは扱えませんので表示出来ません。"_sjis);
    EXPECT_EQ(Tempo(), "previous\r\n");
}

// ---- Header lines ----

struct LineCase {
    const char* name;
    // The functions under test run while the case list is built, before any test body, so they
    // have to work without a window or an open drawing.
    std::string actual;
    std::string expected;
};

class HeaderLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(HeaderLineTest, IsTheLineOfTheCase) {
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

// Codes outside the table give "－" for the rotation but an empty text for the position. For the
// width, -100 prints a circle, another negative value prints itself, and 0 names the printer dot
// setting. With false as first argument the other two values are ignored.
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
    // AppendPaperLines adds to what is there, so one list can collect all five codes and a single
    // check at the end covers them. Codes -1 and 15 lie just outside the accepted range.
    for (int32_t code : {5, 6, 7, -1, 15})
        AppendPaperLines(lines, code);
    EXPECT_TRUE(lines.empty());
    AppendPaperLines(lines, 14);
    EXPECT_EQ(lines.back(), "　　　　　　　：100000mm , 70732mm"_sjis);
}

TEST(ColorReport, ADrawingWithoutSxfNamesGivesEmptyNames) {
    const std::vector<TJwwAttributeCounts> counts(266);
    // An empty list and a null pointer mean different things: the first still writes the name part
    // with nothing between the brackets, the second leaves that part out.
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
    // SXF line types run from 0 to 32, so 33 names are needed. They follow 20 ordinary types,
    // which puts number 32 in block 52, the last one.
    std::vector<TEntJwwLineTypeExNo> names(33);
    names[32].Name = "dash";
    const TReportLines lines = LineTypeReport(counts, &names);
    ASSERT_EQ(lines.size(), 53u * 17);
    EXPECT_EQ(lines[0], "【線種0】"_sjis);
    EXPECT_EQ(lines[52 * 17], "【SXF線種32】　線種名「dash」"_sjis);
}

TEST(InstalledFonts, AreComparedWithoutRegardToCaseAndMappedFacesAreNotInstalled) {
    // QFontDatabase needs a running application object, so this has to come before the list of
    // families is read.
    EnsureWidgetApp();
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    // Uses whatever family the machine lists first, so no particular font has to be installed. The
    // upper-case form must still be found.
    EXPECT_TRUE(IsFontInstalled(QStringToCp932(families.front().toUpper())));
    EXPECT_FALSE(IsFontInstalled("ＭＳ ゴシック"_sjis));
    EXPECT_FALSE(IsFontInstalled("No Such Font Family"));
}

} // namespace
