/*
 * Builds the text reports about a loaded drawing: its general data, its element counts by layer
 * group, layer, colour and line type, and its fonts, texts and blocks. Small writers append
 * label-and-number lines to one list, and the report functions set them under headings. Counts
 * arrive as arrays, through callbacks or from the document, while extents, memo lines, edit time,
 * layer names and the name tally come from shared state that must already belong to the drawing
 * being reported. Labels are Shift-JIS, so the names joined to them must be too.
 */
#include "mainwindow/StatisticsReports.h"

#include "clipfile/jclfunit.h"
#include "foundation/Func_.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "platform/Cp932.h"

#include <QFontDatabase>
#include <QStringList>

#include <array>
#include <cstdio>
#include <set>

namespace karvo {

using namespace karvo::literals;

namespace {

std::string Decimal(int64_t n) {
    return std::to_string(n);
}

// "%2d" and "%5.1f".
std::string D2(int32_t n) {
    // The longest value, -2147483648, takes 11 characters and a terminator, so 16 bytes are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%2d", n);
    return text;
}

// Pads on the left to five characters, so 2.5 gets two spaces in front. A longer number is kept
// whole and pushes the rest of its line to the right.
std::string R5(double x) {
    std::string text = FormatFixed(1, x);
    if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
    return text;
}

// The kinds of a count block in order, with the counter outside blocks (1-based) and inside.
struct CountLine {
    std::string outside;
    std::string inside;
    int counter;
    int insideCounter;
};

// An inside counter is its outside counter plus 8. Numbers 7, 8 and 15 are absent because
// AppendSolidAndInsertLines writes them. AppendLegacyCountBlock picks labels by position, so the
// order of the rows matters as well as their numbers.
const std::vector<CountLine>& KindLines() {
    static const std::vector<CountLine> lines = {
        {"　　直線要素："_sjis, "ブロック内の直線要素："_sjis, 1, 9},
        {"　　円弧要素："_sjis, "ブロック内の円弧要素："_sjis, 2, 10},
        {"　　点　要素："_sjis, "ブロック内の点　要素："_sjis, 3, 11},
        {"　　仮点要素："_sjis, "ブロック内の仮点要素："_sjis, 4, 12},
        {"　　文字要素："_sjis, "ブロック内の文字要素："_sjis, 5, 13},
        {"　　寸法図形："_sjis, "ブロック内の寸法図形："_sjis, 6, 14},
    };
    return lines;
}

// The position of a label is its part number: part 0 belongs to counters 16 and 24, part 7 to
// counters 23 and 31.
const std::vector<std::string>& PartLabels() {
    static const std::vector<std::string> labels = {
        "　　寸法図形／文字要素："_sjis, "　　寸法図形／寸法値線："_sjis, "　　寸法図形／補助線１："_sjis,
        "　　寸法図形／補助線２："_sjis, "　　寸法図形／矢印点１："_sjis, "　　寸法図形／矢印点２："_sjis,
        "　　寸法図形／基準点１："_sjis, "　　寸法図形／基準点２："_sjis,
    };
    return labels;
}

// Writes the outside and the inside count on one line with a tab between them. It is a template so
// that the layer counts and the longer attribute counts can share it.
template <size_t N>
std::string Paired(const std::string& outside, const std::array<int32_t, N>& c, int counter,
                   const std::string& inside, int insideCounter) {
    // Counters are numbered from 1 and the array from 0, so counter 1 reads c[0] and counter 9
    // reads c[8]. A counter of 0 must not be passed: the cast would turn -1 into a huge index.
    return outside + Decimal(c[static_cast<size_t>(counter - 1)]) + "\t" + inside +
           Decimal(c[static_cast<size_t>(insideCounter - 1)]);
}

template <size_t N> void AppendKindLines(TReportLines& lines, const std::array<int32_t, N>& c) {
    for (const CountLine& kind : KindLines())
        lines.push_back(Paired(kind.outside, c, kind.counter, kind.inside, kind.insideCounter));
}

// Kept apart from the kind lines because the parts report puts its dimension part lines between
// the two.
template <size_t N> void AppendSolidAndInsertLines(TReportLines& lines, const std::array<int32_t, N>& c) {
    lines.push_back(Paired("　　ソリッド："_sjis, c, 7, "ブロック内のソリッド："_sjis, 15));
    // c[7] is counter 8. Block inserts are written with a single count, without an inside partner.
    lines.push_back("　　ブロック："_sjis + Decimal(c[7]));
}

// Layers are numbered through all groups, 16 to a group, and a group is addressed by its first
// layer: group 3 is asked for as 48. Without an attribute object the name is empty.
std::string GroupName(int32_t g) {
    return GraAttribute ? GraAttribute->GetGroupName(g * 16) : std::string();
}

// Group 2, layer 5 is number 2 * 16 + 5 = 37.
std::string LayerName(int32_t g, int32_t l) {
    return GraAttribute ? GraAttribute->GetLayerName(g * 16 + l) : std::string();
}

// Without an attribute object the scale is 1.0, so the scale lines can still be written.
double GroupScaleOf(int32_t g) {
    return GraAttribute ? GraAttribute->GetLayerScale(g * 16) : 1.0;
}

// A missing table, a negative number or one past the end gives an empty name, so callers need not
// check the range first.
template <typename Entry> std::string NameOf(const std::vector<Entry>* table, int32_t n) {
    if (table == nullptr || n < 0 || static_cast<size_t>(n) >= table->size()) return {};
    return (*table)[static_cast<size_t>(n)].Name;
}

// Adds up one column of the name tally: Count1 for counter 1, Count3 for any other value. The sum
// is 64 bits wide, so many large counts do not overflow it.
int64_t SumOf(int counter) {
    int64_t sum = 0;
    // The smaller of the stated count and the table's size bounds the loop, so a count ahead of
    // the table does not read past its end.
    const int32_t count = std::min<int32_t>(NameTallyCount, static_cast<int32_t>(NameTally.size()));
    for (int32_t i = 0; i < count; ++i) {
        const TStrNList& e = NameTally[static_cast<size_t>(i)];
        sum += counter == 1 ? e.Count1 : e.Count3;
    }
    return sum;
}

// The totals and the entries of the text and block-name reports.
TReportLines TotalReport(const std::string& totalLabel) {
    TReportLines lines;
    // The heading totals are summed from the same entries that are listed below them.
    lines.push_back(totalLabel + Decimal(SumOf(1)));
    lines.push_back("　　ブロック内："_sjis + Decimal(SumOf(3)));
    lines.push_back("----- ----- ----- -----");
    const int32_t count = std::min<int32_t>(NameTallyCount, static_cast<int32_t>(NameTally.size()));
    for (int32_t i = 0; i < count; ++i) {
        const TStrNList& e = NameTally[static_cast<size_t>(i)];
        std::string line = "「"_sjis + e.Name + "」："_sjis + Decimal(e.Count1);
        // The part in brackets appears when the name occurs inside blocks; a count of 0 leaves it
        // out.
        if (e.Count3 > 0) line += "（ブロック内："_sjis + Decimal(e.Count3) + "）"_sjis;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

// ---- Pieces ----

void AppendJwwCountBlock(TReportLines& lines, const TJwwLayerCounts& counts) {
    // Gives eight lines: six kinds, solids and block inserts. LayerReport's reserve counts on this
    // number.
    AppendKindLines(lines, counts);
    AppendSolidAndInsertLines(lines, counts);
}

// Gives 16 lines: six kinds, eight dimension parts, solids and block inserts. The reserves in
// ColorReport and LineTypeReport count on this number.
void AppendJwwPartsCountBlock(TReportLines& lines, const TJwwAttributeCounts& counts) {
    AppendKindLines(lines, counts);
    const std::string inside = "ブロック内："_sjis;
    // The last round reads counters 23 and 31, that is indexes 22 and 30, so the array needs at
    // least 31 counts.
    for (int part = 0; part < 8; ++part)
        lines.push_back(
            Paired(PartLabels()[static_cast<size_t>(part)], counts, 16 + part, inside, 24 + part));
    AppendSolidAndInsertLines(lines, counts);
}

// The order of the counts must be that of KindLines: lines, arcs, points, virtual points, texts.
// Skipping index 3 for a symbol leaves the others at their own labels, so texts still use index 4.
void AppendLegacyCountBlock(TReportLines& lines, const TLegacyCounts& counts, bool symbol) {
    for (size_t k = 0; k < counts.size(); ++k) {
        if (symbol && k == 3) continue; // a symbol has no virtual points
        lines.push_back(KindLines()[k].outside + Decimal(counts[k]));
    }
}

// The file name comes from the caller but the corners from the shared DrawingExtents, which must
// have been worked out for the same drawing beforehand.
void AppendFileAndExtentLines(TReportLines& lines, const std::string& file) {
    lines.push_back("ファイル名　　："_sjis + file);
    lines.push_back("図形範囲(左下)："_sjis + FormatSeparated(3, DrawingExtents.MinX) + ", " +
                    FormatSeparated(3, DrawingExtents.MinY));
    lines.push_back("図形範囲(右上)："_sjis + FormatSeparated(3, DrawingExtents.MaxX) + ", " +
                    FormatSeparated(3, DrawingExtents.MaxY));
}

void AppendPaperLines(TReportLines& lines, int32_t paperCode) {
    struct Paper {
        const char* name;
        const char* size;
    };
    // The paper code is the index. The empty entries at 5 to 7 keep code 8 on its own row;
    // removing them would shift the larger sizes.
    static const std::array<Paper, 15> papers = {{
        {"Ａ０", "1189mm , 841mm"},
        {"Ａ１", "841mm , 594mm"},
        {"Ａ２", "594mm , 420mm"},
        {"Ａ３", "420mm , 297mm"},
        {"Ａ４", "297mm , 210mm"},
        {nullptr, nullptr},
        {nullptr, nullptr},
        {nullptr, nullptr},
        {"２Ａ", "1682mm , 1189mm"},
        {"３Ａ", "2378mm , 1682mm"},
        {"４Ａ", "3364mm , 2378mm"},
        {"５Ａ", "4756mm , 3364mm"},
        {"１０ｍ", "10000mm , 7073mm"},
        {"５０ｍ", "50000mm , 35366mm"},
        {"１００ｍ", "100000mm , 70732mm"},
    }};
    // A code outside the table, like one of its empty entries, adds no line at all instead of a
    // label without a value.
    if (paperCode < 0 || paperCode >= static_cast<int32_t>(papers.size())) return;
    const Paper& paper = papers[static_cast<size_t>(paperCode)];
    if (paper.name == nullptr) return;
    // The names are stored as UTF-8 and converted here. The sizes are plain ASCII, which reads the
    // same in both encodings, and need no conversion.
    lines.push_back("用紙サイズ　　："_sjis + Utf8ToCp932(paper.name));
    lines.push_back("　　　　　　　："_sjis + paper.size);
}

// Without the jww flag both modes are ignored. Otherwise a negative width mode decides the text
// and dotMode counts from 0 upward.
std::string LineWidthLine(bool jww, int32_t lineWidthMode, int32_t dotMode) {
    const std::string label = "線幅1/100mm単位："_sjis;
    if (!jww) return label + " － (設定無し)"_sjis;
    // This test must come before the next one, as -100 is below 0 too. So -100 gives the circle,
    // while -50 is printed as the number.
    if (lineWidthMode <= -100) return label + " ○ "_sjis;
    if (lineWidthMode < 0) return label + Decimal(lineWidthMode);
    if (dotMode == 1) return label + " － (300dpi指定)"_sjis;
    if (dotMode == 2) return label + " － (600dpi指定)"_sjis;
    return label + " － (プリンタドット指定/300dpi指定)"_sjis;
}

std::string PrintRotationText(int32_t printSettings) {
    // The last decimal digit holds the rotation and the tens digit the base position: 21 means 90°
    // and "[右下]". A negative value leaves a negative remainder or 0, and a negative one falls to
    // the default dash.
    switch (printSettings % 10) {
    case 0:
        return "0°"_sjis;
    case 1:
        return "90°"_sjis;
    case 2:
        return "-90°"_sjis;
    default:
        return "－"_sjis;
    }
}

std::string PrintBasePositionText(int32_t printSettings) {
    static const std::array<const char*, 9> positions = {"[左下]", "[中下]", "[右下]", "[左中]", "[中中]",
                                                         "[右中]", "[左上]", "[中上]", "[右上]"};
    // Division comes first, then the remainder, so higher digits are dropped: 121 gives 12 and
    // then 2. A tens digit of 9 has no position and yields an empty text.
    const int32_t at = printSettings / 10 % 10;
    if (at < 0 || at >= static_cast<int32_t>(positions.size())) return {};
    return Utf8ToCp932(positions[static_cast<size_t>(at)]);
}

void AppendGroupScaleLines(TReportLines& lines) {
    // The 16 groups are laid out as four rows of four. The first row carries the label and the
    // others a blank of the same width; a comma also follows the last scale of a row.
    for (int32_t row = 0; row < 4; ++row) {
        std::string line = row == 0 ? "Ｌグループ尺度："_sjis : "　　　　　　　："_sjis;
        for (int32_t g = row * 4; g < row * 4 + 4; ++g)
            line += FormatSeparated(4, GroupScaleOf(g)) + ", ";
        lines.push_back(std::move(line));
    }
}

// The trailing underscore in lines_ tells the number of line elements from the report being
// written.
void AppendJwwElementCountLines(TReportLines& lines, int32_t lines_, int32_t arcs, int32_t points,
                                int32_t texts, int32_t dimensions, int32_t solids, int32_t inserts) {
    lines.push_back("直線要素の数　："_sjis + Decimal(lines_));
    lines.push_back("円弧要素の数　："_sjis + Decimal(arcs));
    lines.push_back("点要素の数　　："_sjis + Decimal(points));
    lines.push_back("文字要素の数　："_sjis + Decimal(texts));
    lines.push_back("寸法図形要素数："_sjis + Decimal(dimensions));
    lines.push_back("ソリッド図形数："_sjis + Decimal(solids));
    lines.push_back("ブロック図形数："_sjis + Decimal(inserts));
}

const std::vector<int32_t>& ColorReportPens() {
    static const std::vector<int32_t> pens = [] {
        std::vector<int32_t> p;
        // Gives 1 to 9 and then 100 to 356: n = 10 becomes 100 and n = 266 becomes 356.
        // ColorReport changes its headings at the same place, so the two ranges have to be changed
        // together.
        for (int32_t n = 1; n <= 266; ++n)
            p.push_back(n <= 9 ? n : n + 90);
        return p;
    }();
    return pens;
}

const std::vector<int32_t>& LineTypeReportValues() {
    static const std::vector<int32_t> values = [] {
        std::vector<int32_t> v;
        // Gives 0 to 19 and then 30 to 62: n = 20 becomes 30 and n = 52 becomes 62. LineTypeReport
        // splits its headings at the same place.
        for (int32_t n = 0; n <= 52; ++n)
            v.push_back(n <= 19 ? n : n + 10);
        return v;
    }();
    return values;
}

// ---- Reports ----

namespace {

// The lines of a base-point document from the pen-width line on; `version` and the lines before it
// are the caller's.
void AppendBasePointDataTail(TReportLines& lines, const TEntJwwElementLists& e) {
    // With the first argument false the two numbers have no effect, so zeros will do.
    lines.push_back(LineWidthLine(false, 0, 0));
    lines.push_back("　"_sjis);
    AppendGroupScaleLines(lines);
    AppendJwwElementCountLines(lines, e.LineCount, e.ArcCount, e.PointCount, e.TextCount, e.DimensionCount,
                               e.SolidCount, e.BlockInsertCount);
}

void AppendMemoLines(TReportLines& lines) {
    lines.push_back("図面メモ(上段)："_sjis + MemoLine1);
    lines.push_back("図面メモ(下段)："_sjis + MemoLine2);
}

// "【 k】線色 c 幅  w.w 高  h.h 間  s.s", the sizes in millimetres.
std::string TextKindLine(int32_t k, int32_t color, double width, double height, double spacing) {
    // The padded numbers keep the columns of the ten text kinds under each other.
    return "【"_sjis + D2(k) + "】"_sjis + "線色"_sjis + D2(color) + " 幅"_sjis + R5(width) + " 高"_sjis +
           R5(height) + " 間"_sjis + R5(spacing);
}

// LegacyLayerGroupReport passes -1 as the layer to ask for a whole group. The five results land in
// the order that AppendLegacyCountBlock labels.
TLegacyCounts LegacyLayerCounts(const TLegacyDocument& doc, int32_t group, int32_t layer) {
    TLegacyCounts c{};
    doc.CountByLayer(group, layer, c[0], c[1], c[2], c[3], c[4]);
    return c;
}

std::string VersionLine(int32_t version) {
    return "JWW バージョン："_sjis + Decimal(version);
}

} // namespace

// Paper, print settings, version and counts come from the document; extents, memo lines, edit time
// and group scales come from shared state. Both must describe the same drawing when this is
// called.
TReportLines JwwDrawingDataReport(const TJwwData& doc, const std::string& file) {
    const TEntJwwHeader& h = doc.Header;
    TReportLines lines;
    AppendFileAndExtentLines(lines, file);
    AppendMemoLines(lines);
    AppendPaperLines(lines, h.PaperSize);
    // The header holds a factor, so 0.5 is shown as 50 percent.
    lines.push_back("印刷倍率　　　："_sjis + FormatSeparated(2, h.PrintMagnification * 100) + "％"_sjis);
    lines.push_back("印刷回転角度　："_sjis + PrintRotationText(h.PrintSettings));
    lines.push_back("印刷出力基準点："_sjis + FormatSeparated(4, h.PrintOriginX) + "," +
                    FormatSeparated(4, h.PrintOriginY) + "　"_sjis + PrintBasePositionText(h.PrintSettings));
    lines.push_back("作図時間　　　："_sjis + EditTimeText);
    lines.push_back(VersionLine(h.Version));
    lines.push_back(LineWidthLine(true, h.LineWidthMode, h.ResolutionTens));
    lines.push_back("　"_sjis);
    AppendGroupScaleLines(lines);
    lines.push_back("文字種設定："_sjis);
    for (int32_t k = 1; k <= 10; ++k) {
        // Kinds are shown from 1 but stored from 0, so kind 1 is entry 0. If the table is short, a
        // default entry fills the line and the report still lists ten kinds.
        const TEntJwwTextKind kind = static_cast<size_t>(k - 1) < doc.TextKinds.size()
                                         ? doc.TextKinds[static_cast<size_t>(k - 1)]
                                         : TEntJwwTextKind{};
        lines.push_back(TextKindLine(k, kind.Color, kind.Width, kind.Height, kind.Spacing));
    }
    lines.push_back("-----");
    AppendJwwElementCountLines(lines, doc.LineCount, doc.ArcCount, doc.PointCount, doc.TextCount,
                               doc.DimensionCount, doc.SolidCount, doc.BlockInsertCount);
    return lines;
}

TReportLines JwsDrawingDataReport(const TJwsData& doc, const std::string& file) {
    // Reals 6 and 7 are written as the lower left corner of the drawing range, 8 and 9 as the
    // upper right. This range is the file's own and is listed beside the extents taken from
    // DrawingExtents.
    const auto& r = doc.HeaderReals;
    TReportLines lines;
    AppendFileAndExtentLines(lines, file);
    lines.push_back("図範囲(左下)　："_sjis + FormatSeparated(3, r[6]) + ", " + FormatSeparated(3, r[7]));
    lines.push_back("図範囲(右上)　："_sjis + FormatSeparated(3, r[8]) + ", " + FormatSeparated(3, r[9]));
    lines.push_back(VersionLine(doc.Version));
    AppendBasePointDataTail(lines, doc);
    return lines;
}

TReportLines ClipDrawingDataReport(const TJcfData& doc, const std::string& file) {
    TReportLines lines;
    AppendFileAndExtentLines(lines, file);
    lines.push_back(VersionLine(doc.Version));
    AppendBasePointDataTail(lines, doc);
    return lines;
}

// Follows the JWW report as far as this format has the data, with virtual points as a count of
// their own and no solids or blocks.
TReportLines JwcDrawingDataReport(const TJwcData& doc, const std::string& file) {
    TReportLines lines;
    AppendFileAndExtentLines(lines, file);
    AppendMemoLines(lines);
    AppendPaperLines(lines, doc.Header.PaperCode());
    lines.push_back(LineWidthLine(false, 0, 0));
    lines.push_back("　"_sjis);
    AppendGroupScaleLines(lines);
    lines.push_back("文字種設定："_sjis);
    for (int32_t k = 1; k <= 10; ++k) {
        // A style is held in tenths of a millimetre.
        const TEntJwcMojiStyle style = static_cast<size_t>(k) < doc.TextStyles.size()
                                           ? doc.TextStyles[static_cast<size_t>(k)]
                                           : TEntJwcMojiStyle{};
        // Dividing by 10.0 keeps the fraction: a stored 25 prints as 2.5.
        lines.push_back(
            TextKindLine(k, style.Color, style.Width / 10.0, style.Height / 10.0, style.Spacing / 10.0));
    }
    lines.push_back("-----");
    const TEntJwcHeader& h = doc.Header;
    lines.push_back("直線要素の数　："_sjis + Decimal(h.LineCount()));
    lines.push_back("円弧要素の数　："_sjis + Decimal(h.ArcCount()));
    lines.push_back("点要素の数　　："_sjis + Decimal(h.PointCount()));
    lines.push_back("仮想点の数　　："_sjis + Decimal(h.VirtualPointCount()));
    lines.push_back("文字要素の数　："_sjis + Decimal(h.TextCount()));
    return lines;
}

TReportLines JwkDrawingDataReport(const TJwkData& doc, const std::string& file) {
    TReportLines lines;
    AppendFileAndExtentLines(lines, file);
    AppendMemoLines(lines);
    lines.push_back(LineWidthLine(false, 0, 0));
    lines.push_back("　"_sjis);
    AppendGroupScaleLines(lines);
    const TEntJwkHeader& h = doc.Header;
    lines.push_back("直線要素の数　："_sjis + Decimal(h.LineCount));
    lines.push_back("円弧要素の数　："_sjis + Decimal(h.ArcCount));
    lines.push_back("点要素の数　　："_sjis + Decimal(h.PointCount));
    lines.push_back("文字要素の数　："_sjis + Decimal(h.TextCount));
    return lines;
}

// Writes the 16 group headings and lets the callback append the counts below each. The layer
// argument -1 stands for the whole group. A group without elements still gets its heading.
TReportLines LayerGroupReport(const TCountBlockWriter& block) {
    TReportLines lines;
    for (int32_t g = 0; g < 16; ++g) {
        lines.push_back("【"_sjis + GroupName(g) + "】"_sjis);
        block(lines, g, -1);
    }
    return lines;
}

TReportLines LayerReport(const TCountBlockWriter& block) {
    TReportLines lines;
    // Room for 16 groups of one heading and 16 layers of nine lines, 2320 in all. Nine is the
    // layer heading plus the eight lines of AppendJwwCountBlock; shorter legacy blocks simply use
    // less.
    lines.reserve(size_t{16} * (1 + 16 * 9));
    for (int32_t g = 0; g < 16; ++g) {
        lines.push_back("【"_sjis + GroupName(g) + "】"_sjis);
        for (int32_t l = 0; l < 16; ++l) {
            lines.push_back("　《"_sjis + LayerName(g, l) + "》"_sjis);
            block(lines, g, l);
        }
    }
    return lines;
}

TReportLines LayerGroupReport(const TJwwLayerTally& tally) {
    // The tally is captured by reference, which is enough because the callback is used up before
    // this function returns. The unnamed argument is the -1 for the layer.
    return LayerGroupReport([&](TReportLines& lines, int32_t g, int32_t) {
        AppendJwwCountBlock(lines, tally.Groups[static_cast<size_t>(g)]);
    });
}

TReportLines LayerReport(const TJwwLayerTally& tally) {
    return LayerReport([&](TReportLines& lines, int32_t g, int32_t l) {
        // The layer table is flat, 16 entries to a group, so group 2, layer 5 is entry 37.
        AppendJwwCountBlock(lines, tally.Layers[static_cast<size_t>(g) * 16 + static_cast<size_t>(l)]);
    });
}

TReportLines ColorReport(const std::vector<TJwwAttributeCounts>& counts,
                         const std::vector<TEntJwwColorExNo>* names) {
    TReportLines lines;
    lines.reserve(size_t{266} * 17);
    // n starts at 1 and its counts lie at n - 1, hence the "<=" against the size. A shorter table
    // ends the report early.
    for (int32_t n = 1; n <= 266 && static_cast<size_t>(n) <= counts.size(); ++n) {
        if (n <= 9) {
            lines.push_back("【線色"_sjis + Decimal(n) + "】"_sjis);
        } else {
            // The SXF numbers start again from 0: n = 10 is SXF colour 0 and n = 266 is 256. The
            // same number looks up the name. With no table the name part is left out; with a table
            // that lacks the entry the brackets stay empty.
            std::string heading = "【SXF線色"_sjis + Decimal(n - 10) + "】"_sjis;
            if (names != nullptr) heading += "　線色名「"_sjis + NameOf(names, n - 10) + "」"_sjis;
            lines.push_back(std::move(heading));
        }
        AppendJwwPartsCountBlock(lines, counts[static_cast<size_t>(n - 1)]);
    }
    return lines;
}

TReportLines LineTypeReport(const std::vector<TJwwAttributeCounts>& counts,
                            const std::vector<TEntJwwLineTypeExNo>* names) {
    TReportLines lines;
    // One heading and 16 count lines for each of the 53 line types.
    lines.reserve(size_t{53} * 17);
    // Line types start at 0, so n is the index itself and the comparison is "<", unlike in
    // ColorReport.
    for (int32_t n = 0; n <= 52 && static_cast<size_t>(n) < counts.size(); ++n) {
        if (n <= 19) {
            lines.push_back("【線種"_sjis + Decimal(n) + "】"_sjis);
        } else {
            // n = 20 is SXF line type 0 and n = 52 is 32; missing names are handled as in
            // ColorReport.
            std::string heading = "【SXF線種"_sjis + Decimal(n - 20) + "】"_sjis;
            if (names != nullptr) heading += "　線種名「"_sjis + NameOf(names, n - 20) + "」"_sjis;
            lines.push_back(std::move(heading));
        }
        AppendJwwPartsCountBlock(lines, counts[static_cast<size_t>(n)]);
    }
    return lines;
}

TReportLines LegacyLayerGroupReport(const TLegacyDocument& doc, bool symbol) {
    return LayerGroupReport([&](TReportLines& lines, int32_t g, int32_t) {
        AppendLegacyCountBlock(lines, LegacyLayerCounts(doc, g, -1), symbol);
    });
}

TReportLines LegacyLayerReport(const TLegacyDocument& doc, bool symbol) {
    return LayerReport([&](TReportLines& lines, int32_t g, int32_t l) {
        AppendLegacyCountBlock(lines, LegacyLayerCounts(doc, g, l), symbol);
    });
}

namespace {

// Headings "【<label><n>】" for n from `first` to `last`, each with the count block `count` fills.
TReportLines LegacyAttributeReport(const std::string& label, int32_t first, int32_t last, bool symbol,
                                   const std::function<void(int32_t, TLegacyCounts&)>& count) {
    TReportLines lines;
    for (int32_t n = first; n <= last; ++n) {
        lines.push_back("【"_sjis + label + Decimal(n) + "】"_sjis);
        // A new zeroed set for each n keeps the numbers of one heading from carrying over to the
        // next.
        TLegacyCounts c{};
        count(n, c);
        AppendLegacyCountBlock(lines, c, symbol);
    }
    return lines;
}

} // namespace

TReportLines LegacyColorReport(const TLegacyDocument& doc, bool symbol) {
    // Covers colours 1 to 6. The callback fills the five counts in the order of the legacy labels.
    return LegacyAttributeReport("線色"_sjis, 1, 6, symbol, [&](int32_t n, TLegacyCounts& c) {
        doc.CountByColor(n, c[0], c[1], c[2], c[3], c[4]);
    });
}

TReportLines LegacyLineTypeReport(const TLegacyDocument& doc, bool symbol) {
    // Covers line types 0 to 19, so unlike the colours the numbering begins at 0.
    return LegacyAttributeReport("線種"_sjis, 0, 19, symbol, [&](int32_t n, TLegacyCounts& c) {
        doc.CountByLineType(n, c[0], c[1], c[2], c[3], c[4]);
    });
}

// Reads the name tally, which must hold font names at this point. The installed check is handed
// in, so the report itself does not depend on the machine's fonts.
TReportLines FontReport(const std::function<bool(const std::string&)>& installed) {
    TReportLines lines;
    lines.push_back("利用文字フォント数："_sjis + Decimal(NameTallyCount));
    const int32_t count = std::min<int32_t>(NameTallyCount, static_cast<int32_t>(NameTally.size()));
    for (int32_t i = 0; i < count; ++i) {
        const TStrNList& e = NameTally[static_cast<size_t>(i)];
        lines.push_back(
            "【"_sjis + e.Name + "】 "_sjis +
            (installed(e.Name) ? "（インストール済フォント）"_sjis : "（※非インストールフォント）"_sjis));
        // Count1 and Count3 are the texts outside and inside blocks, Count2 and Count4 the same
        // for dimension texts.
        lines.push_back("　　文字要素数　　："_sjis + Decimal(e.Count1));
        lines.push_back("　　　　ブロック内："_sjis + Decimal(e.Count3));
        lines.push_back("　　寸法図形文字数："_sjis + Decimal(e.Count2));
        lines.push_back("　　　　ブロック内："_sjis + Decimal(e.Count4));
    }
    return lines;
}

TReportLines TextTotalReport() {
    // Reads the same NameTally as the block report, so the caller must fill it with texts before
    // this call.
    return TotalReport("利用文字数　　："_sjis);
}

TReportLines BlockTotalReport() {
    // NameTally must hold block names by now; the label is the one thing that differs from the
    // text report.
    return TotalReport("利用ブロック数："_sjis);
}

bool IsFontInstalled(const std::string& name) {
    // The name is Shift-JIS and Qt lists families in Unicode, so it is converted once before the
    // loop.
    const QString wanted = Cp932ToQString(name);
    // The whole family name must match, apart from upper and lower case. Qt's font database needs
    // the application object to exist first.
    for (const QString& family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace karvo
