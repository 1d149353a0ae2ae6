/*
 * Writes the fields of a drawing element as labelled text lines, one value to a line. A formatter
 * sets a LineWriter at line s and hands it through shared helpers, each of which moves it on by a
 * fixed number of lines, so the Put calls on a path must add up to the count the header gives for
 * that element. FormatSunpoInfo builds a dimension from the line, text and point formatters at
 * fixed offsets. LegacyElementReport sizes its own list and takes its element from a pick.
 */
#include "mainwindow/ElementInfo.h"

#include "foundation/Func_.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "platform/Cp932.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace karvo {

using namespace karvo::literals;

namespace {

// From this line type on, a solid's corner fields hold a centre, a radius and angles.
// SolidInfoLineCount and FormatSolidInfo must test against the same value, since one gives the
// number of lines the other fills.
constexpr uint8_t kArcSolidLineType = 101;

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

// Layers are numbered through all groups, 16 to a group: group 2, layer 3 is 35. With no attribute
// object the scale is 1 and real sizes equal drawing sizes.
double LayerScaleOf(const TEntJwwBase& b) {
    return GraAttribute ? GraAttribute->GetLayerScale(b.LayerGroup * 16 + b.Layer) : 1.0;
}

std::string Hex4(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// Writes the lines from s on, one call per line.
class LineWriter {
public:
    LineWriter(TInfoLines& lines, int32_t s) : lines_(lines), at_(s) {}

    // A position outside the list drops the line but still counts, so the lines after it keep
    // their places and no write leaves the list.
    void Put(std::string line) {
        if (at_ >= 0 && static_cast<size_t>(at_) < lines_.size())
            lines_[static_cast<size_t>(at_)] = std::move(line);
        ++at_;
    }
    void Label(const char* label) { Put(Utf8ToCp932(label)); }
    void Decimal(const char* label, int64_t value) { Put(Utf8ToCp932(label) + std::to_string(value)); }
    void Hex(const char* label, uint32_t value) { Put(Utf8ToCp932(label) + Hex4(value)); }
    void Fixed(const char* label, double value, const char* unit = "mm") {
        Put(Utf8ToCp932(label) + FormatNumber17(value) + unit);
    }
    void General(const char* label, double value, const char* unit) {
        Put(Utf8ToCp932(label) + ReportGeneral(value) + Utf8ToCp932(unit));
    }
    void Text(const char* label, const std::string& value) { Put(Utf8ToCp932(label) + value); }
    void Separator() { Label("--------------"); }
    void Base(const TEntJwwBase& b) {
        Decimal("曲線属性番号　：", static_cast<uint32_t>(b.CurveAttr));
        Decimal("レイヤグループ：", b.LayerGroup);
        Decimal("レイヤ　　　　：", b.Layer);
        Decimal("線色番号　　　：", b.PenColor);
    }
    // The head of a line or an arc: the base, the line type, the width in millimetres, the flags.
    void LineHead(const TEntJwwBase& b) {
        Base(b);
        Decimal("線種番号　　　：", b.LineType);
        // The stored width counts hundredths of a millimetre here: 25 gives 0.25mm. CodeHead shows
        // the same field unconverted, as a code.
        General("線幅　　　　　：", b.PenWidth * 0.01, "mm");
        Hex("属性フラグ　　：0x", b.Flags);
    }
    // The head of a point or a solid: the base, the line type, the width code, the flags.
    void CodeHead(const TEntJwwBase& b) {
        Base(b);
        Decimal("線種番号　　　：", b.LineType);
        Decimal("線幅コード　　：", b.PenWidth);
        Hex("属性フラグ　　：0x", b.Flags);
    }
    int32_t At() const { return at_; }

private:
    TInfoLines& lines_;
    int32_t at_;
};

// Drawing size and real size of a stored value: the value itself and the value / k (the JWW family,
// JWC), or, for a symbol that stores real sizes (JWK), the value x k and the value itself.
struct Sizes {
    // The layer scale. With k = 0.01 a stored 50 is 50 mm on the drawing and 5000 mm real; a
    // symbol that stores 5000 gives the same pair.
    double k = 1;
    bool storedReal = false;
    double Drawing(double v) const { return storedReal ? v * k : v; }
    double Real(double v) const { return storedReal ? v : v / k; }
};

// The start and end points and the length of a line or text, in drawing and in real size.
void SegmentLines(LineWriter& w, double sx, double sy, double ex, double ey, const Sizes& z) {
    // The length is measured on the stored values and converted like a coordinate, which holds
    // because one k scales both axes.
    const double length = Distance(sx, sy, ex, ey);
    w.Fixed("開始点Ｘ(図寸)：", z.Drawing(sx));
    w.Fixed("開始点Ｙ(図寸)：", z.Drawing(sy));
    w.Fixed("終了点Ｘ(図寸)：", z.Drawing(ex));
    w.Fixed("終了点Ｙ(図寸)：", z.Drawing(ey));
    w.Fixed("長さ　　(図寸)：", z.Drawing(length));
    w.Separator();
    w.Fixed("開始点Ｘ(実寸)：", z.Real(sx));
    w.Fixed("開始点Ｙ(実寸)：", z.Real(sy));
    w.Fixed("終了点Ｘ(実寸)：", z.Real(ex));
    w.Fixed("終了点Ｙ(実寸)：", z.Real(ey));
    w.Fixed("長さ　　(実寸)：", z.Real(length));
}

// The centre and radius of an arc or arc solid, in drawing and in real size.
void CircleLines(LineWriter& w, double cx, double cy, double radius, const Sizes& z) {
    w.Fixed("中心点Ｘ(図寸)：", z.Drawing(cx));
    w.Fixed("中心点Ｙ(図寸)：", z.Drawing(cy));
    w.Fixed("半　径　(図寸)：", z.Drawing(radius));
    w.Separator();
    w.Fixed("中心点Ｘ(実寸)：", z.Real(cx));
    w.Fixed("中心点Ｙ(実寸)：", z.Real(cy));
    w.Fixed("半　径　(実寸)：", z.Real(radius));
    w.Separator();
}

double Heron(double a, double b, double c) {
    // Half the perimeter. Sides 3, 4 and 5 give h = 6 and the root of 3 * 6 * 2 * 1 = 36, an area
    // of 6.
    const double h = (a + b + c) / 2;
    // Three corners on one line can round to a product just below 0: that triangle has no area.
    return std::sqrt(std::max(0.0, (h - a) * h * (h - b) * (h - c)));
}

void FourCornerLines(LineWriter& w, const TEntJwwSolid& e, double k) {
    const double x[4] = {e.X1, e.X2, e.X3, e.X4};
    const double y[4] = {e.Y1, e.Y2, e.Y3, e.Y4};
    static const char* const drawing[8] = {"第１点Ｘ(図寸)：", "第１点Ｙ(図寸)：", "第２点Ｘ(図寸)：",
                                           "第２点Ｙ(図寸)：", "第３点Ｘ(図寸)：", "第３点Ｙ(図寸)：",
                                           "第４点Ｘ(図寸)：", "第４点Ｙ(図寸)："};
    static const char* const real[8] = {"第１点Ｘ(実寸)：", "第１点Ｙ(実寸)：", "第２点Ｘ(実寸)：",
                                        "第２点Ｙ(実寸)：", "第３点Ｘ(実寸)：", "第３点Ｙ(実寸)：",
                                        "第４点Ｘ(実寸)：", "第４点Ｙ(実寸)："};
    for (size_t i = 0; i < 4; ++i) {
        w.Fixed(drawing[2 * i], x[i]);
        w.Fixed(drawing[2 * i + 1], y[i]);
    }
    w.Separator();
    for (size_t i = 0; i < 4; ++i) {
        w.Fixed(real[2 * i], x[i] / k);
        w.Fixed(real[2 * i + 1], y[i] / k);
    }
    w.Separator();
    const double d12 = Distance(x[0], y[0], x[1], y[1]);
    const double d23 = Distance(x[1], y[1], x[2], y[2]);
    const double d34 = Distance(x[2], y[2], x[3], y[3]);
    const double d41 = Distance(x[3], y[3], x[0], y[0]);
    // The diagonal from corner 1 to corner 3 splits the figure into two triangles whose areas are
    // added. Corners (0,0), (4,0), (4,3), (0,3) have a diagonal of 5, so the area is 6 + 6 = 12
    // and the perimeter 14. If corner 4 repeats corner 1 or 3, the second triangle adds 0.
    const double d13 = Distance(x[0], y[0], x[2], y[2]);
    const double perimeter = d12 + d23 + d34 + d41;
    const double area = Heron(d12, d23, d13) + Heron(d34, d41, d13);
    w.Fixed("第1～2長(図寸)：", d12);
    w.Fixed("第2～3長(図寸)：", d23);
    w.Fixed("第3～4長(図寸)：", d34);
    w.Fixed("第4～1長(図寸)：", d41);
    w.Fixed("第1～4長(図寸)：", perimeter);
    w.Fixed("第1～4面積(図)：", area, "mm2");
    w.Separator();
    w.Fixed("第1～2長(実寸)：", d12 / k);
    w.Fixed("第2～3長(実寸)：", d23 / k);
    w.Fixed("第3～4長(実寸)：", d34 / k);
    w.Fixed("第4～1長(実寸)：", d41 / k);
    w.Fixed("第1～4長(実寸)：", perimeter / k);
    w.Fixed("第1～4面積(実)：", area / k / k, "mm2");
}

// An arc solid reuses the corner fields: X1 and Y1 are the centre, X2 the radius, Y2 the flatness,
// X3 the tilt, Y3 the start angle and X4 the arc angle, with the angles in radians.
void ArcSolidLines(LineWriter& w, const TEntJwwSolid& e, double k) {
    CircleLines(w, e.X1, e.Y1, e.X2, Sizes{k});
    w.Fixed("扁平率　　　　：", e.Y2, "");
    w.General("傾き角度　　　：", Degrees(e.X3), "°");
    w.General("開始角度　　　：", Degrees(e.Y3), "°");
    w.General("円弧角度　　　：", Degrees(e.X4), "°");
    // Y4 is a length, shown in both sizes, for these two line types and a plain number for the
    // others. The second branch adds a separator so that both write two lines and the total stays
    // at 22.
    if (e.Base.LineType == 105 || e.Base.LineType == 106) {
        w.Fixed("内　径　(図寸)：", e.Y4);
        w.Fixed("内　径　(実寸)：", e.Y4 / k);
    } else {
        w.Fixed("他　　　　　　：", e.Y4, "");
        w.Separator();
    }
}

void PointLines(LineWriter& w, double x, double y, const Sizes& z) {
    w.Fixed("描画点Ｘ(図寸)：", z.Drawing(x));
    w.Fixed("描画点Ｙ(図寸)：", z.Drawing(y));
    w.Fixed("描画点Ｘ(実寸)：", z.Real(x));
    w.Fixed("描画点Ｙ(実寸)：", z.Real(y));
}

void Sxf(int32_t& at, const char* title, TInfoLines& lines) {
    LineWriter w(lines, at);
    w.Label(title);
    at = w.At();
}

void Equals(int32_t at, TInfoLines& lines) {
    LineWriter(lines, at).Label("============================");
}

} // namespace

std::string ReportGeneral(double x) {
    return FormatGeneral15(x, -5);
}

int32_t SunpoInfoLineCount(const TEntJwwSunpo& dim) {
    return dim.SxfMode == 0 ? kSunpoInfoLines : kSxfSunpoInfoLines;
}

int32_t SolidInfoLineCount(const TEntJwwSolid& solid) {
    return solid.Base.LineType >= kArcSolidLineType ? kArcSolidInfoLines : kSolidInfoLines;
}

void FormatSenInfo(int32_t s, const TEntJwwSen& e, TInfoLines& lines) {
    const double k = LayerScaleOf(e.Base);
    LineWriter w(lines, s);
    w.LineHead(e.Base);
    SegmentLines(w, e.StartX, e.StartY, e.EndX, e.EndY, Sizes{k});
    w.General("傾き角度　　　：", Degrees(VectorAngle(e.EndX - e.StartX, e.EndY - e.StartY)), "°");
}

void FormatEnkoInfo(int32_t s, const TEntJwwEnko& e, TInfoLines& lines) {
    const double k = LayerScaleOf(e.Base);
    LineWriter w(lines, s);
    w.LineHead(e.Base);
    CircleLines(w, e.CenterX, e.CenterY, e.Radius, Sizes{k});
    w.Fixed("偏平率　　　　：", e.Flatness, "");
    w.General("開始角度　　　：", Degrees(e.StartAngle), "°");
    w.General("円弧角度　　　：", Degrees(e.ArcAngle), "°");
    w.General("傾き角度　　　：", Degrees(e.Tilt), "°");
    w.Decimal("全円フラグ　　：", static_cast<uint32_t>(e.FullCircle));
}

void FormatTenInfo(int32_t s, const TEntJwwTen& e, TInfoLines& lines) {
    const double k = LayerScaleOf(e.Base);
    LineWriter w(lines, s);
    w.CodeHead(e.Base);
    w.Decimal("仮点フラグ　　：", static_cast<uint32_t>(e.Temporary));
    PointLines(w, e.X, e.Y, Sizes{k});
    w.Separator();
    w.Decimal("点コード　　　：", e.Code);
    w.General("回転角度　　　：", Degrees(e.Angle), "°");
    w.Fixed("倍率　　　　　：", e.Scale, "");
}

void FormatMojiInfo(int32_t s, const TEntJwwMoji& e, TInfoLines& lines) {
    const double k = LayerScaleOf(e.Base);
    LineWriter w(lines, s);
    // A text does not use LineHead: its LineType field holds the base point code, and its PenWidth
    // is shown in hexadecimal instead of millimetres.
    w.Base(e.Base);
    w.Decimal("文字基点コード：", e.Base.LineType);
    w.Hex("線幅コード　　：0x", e.Base.PenWidth);
    w.Hex("属性フラグ　　：0x", e.Base.Flags);
    w.Decimal("文字種番号　　：", static_cast<uint32_t>(e.TextType));
    SegmentLines(w, e.StartX, e.StartY, e.EndX, e.EndY, Sizes{k});
    w.Separator();
    w.General("文字　横(図寸)：", e.SizeX, "mm");
    w.General("文字　縦(図寸)：", e.SizeY, "mm");
    w.General("文字間隔(図寸)：", e.Spacing, "mm");
    // A text's angle is already in degrees, unlike those of arcs and points, so it is not
    // converted.
    w.General("傾き角度　　　：", e.Angle, "°");
    w.Text("フォント名　　：", e.FontName);
    w.Text("文字内容　　　：", e.Text);
}

void FormatSunpoInfo(int32_t s, const TEntJwwSunpo& e, TInfoLines& lines) {
    // The line fills s to s + 18 and the text s + 20 to s + 45, each followed by a row of equal
    // signs, which makes 47 lines. The fixed offsets here and below depend on the lengths of those
    // two blocks.
    FormatSenInfo(s, e.Line, lines);
    Equals(s + 19, lines);
    FormatMojiInfo(s + 20, e.Text, lines);
    Equals(s + 46, lines);
    if (e.SxfMode == 0) return;
    int32_t at = s + 47;
    Sxf(at, "SXF対応：補助線１", lines);
    FormatSenInfo(at, e.AuxLine1, lines);
    Equals(s + 67, lines);
    at = s + 68;
    Sxf(at, "SXF対応：補助線２", lines);
    FormatSenInfo(at, e.AuxLine2, lines);
    Equals(s + 88, lines);
    const TEntJwwTen* points[4] = {&e.Point1, &e.Point2, &e.Point3, &e.Point4};
    static const char* const titles[4] = {"SXF対応：端点１", "SXF対応：端点２", "SXF対応：基点１",
                                          "SXF対応：基点２"};
    at = s + 89;
    // Each point takes a title and 16 lines, and a row of equal signs follows all but the last.
    // That is 3 * 18 + 17 = 71 lines from s + 89, ending at s + 159, the last of 160.
    for (int i = 0; i < 4; ++i) {
        Sxf(at, titles[i], lines);
        FormatTenInfo(at, *points[i], lines);
        at += kTenInfoLines;
        if (i < 3) Equals(at++, lines);
    }
}

void FormatSolidInfo(int32_t s, const TEntJwwSolid& e, TInfoLines& lines) {
    const double k = LayerScaleOf(e.Base);
    LineWriter w(lines, s);
    w.CodeHead(e.Base);
    w.Decimal("任意色コード　：", e.Color);
    if (e.Base.LineType >= kArcSolidLineType)
        ArcSolidLines(w, e, k);
    else
        FourCornerLines(w, e, k);
}

TInfoLines LegacyElementReport(const LegacyDrawingView& drawing, const TLegacyPick& pick) {
    // Found before the element itself, since the layer gives both the scale and two of the head
    // lines.
    const int32_t layer = PickedLegacyLayer(drawing, pick);
    if (layer < 0) return {};
    const Sizes z{GraAttribute ? GraAttribute->GetLayerScale(layer) : 1.0, drawing.IsSymbol};
    TInfoLines lines;
    const auto start = [&](size_t count, const char* label, int64_t number) {
        lines.assign(count, {});
        LineWriter w(lines, 0);
        w.Label(label);
        w.Decimal("要素番号：", number);
        w.Decimal("レイヤグループ：", layer / 16);
        w.Decimal("レイヤ　　　　：", layer % 16);
        return w;
    };
    const int64_t number = static_cast<int64_t>(pick.Index) + 1;
    // The kinds are tried in turn and the first helper to return an element decides the report. If
    // none does, start is not called and the list stays empty.
    if (const TEntJwcSen* e = PickedLegacyLine(drawing, pick)) {
        LineWriter w = start(kLegacyLineInfoLines, "要素種別：直線", number);
        w.Decimal("線色番号　　　：", e->Color);
        w.Decimal("線種番号　　　：", e->LineType);
        SegmentLines(w, e->X1, e->Y1, e->X2, e->Y2, z);
        w.General("傾き角度　　　：", Degrees(VectorAngle(double(e->X2) - e->X1, double(e->Y2) - e->Y1)),
                  "°");
    } else if (const TEntJwcEnko* e = PickedLegacyArc(drawing, pick)) {
        LineWriter w = start(kLegacyArcInfoLines, "要素種別：円円弧", number);
        w.Decimal("線色番号　　　：", e->Color);
        w.Decimal("線種番号　　　：", e->LineType);
        CircleLines(w, e->CX, e->CY, e->Radius, z);
        w.Fixed("偏平率　　　　：", e->Flatness, "");
        // Legacy angles are printed as stored, with no conversion from radians, and the arc has an
        // end angle where a JWW arc has its sweep.
        w.General("開始角度　　　：", e->StartAngle, "°");
        w.General("終了角度　　　：", e->EndAngle, "°");
        w.General("傾き角度　　　：", e->Tilt, "°");
    } else if (const TEntJwcTen* e = PickedLegacyPoint(drawing, pick)) {
        LineWriter w = start(kLegacyPointInfoLines, "要素種別：点", number);
        w.Decimal("線色番号　　　：", e->Color);
        PointLines(w, e->X, e->Y, z);
    } else if (const TEntJwcTen* e = PickedLegacyVirtualPoint(drawing, pick)) {
        // A virtual point is numbered by its slot.
        LineWriter w = start(kLegacyVirtualPointInfoLines, "要素種別：仮点", pick.Index);
        PointLines(w, e->X, e->Y, z);
    } else if (const TEntJwcMoji2* e = PickedLegacyText(drawing, pick)) {
        const bool symbol = drawing.IsSymbol;
        // A symbol's text leaves out the colour and the three sizes, hence 19 lines and not 23.
        // The tests on symbol below must match this choice.
        LineWriter w = start(symbol ? kJwkTextInfoLines : kJwcTextInfoLines, "要素種別：文字", number);
        w.Decimal("文字種番号　　：", e->StyleNumber);
        // A style number outside the style table shows colour and sizes 0.
        const TEntJwcMojiStyle* found = drawing.StyleOf(*e);
        const TEntJwcMojiStyle style = found != nullptr ? *found : TEntJwcMojiStyle{};
        if (!symbol) w.Decimal("線色番号　　　：", style.Color);
        SegmentLines(w, e->X1, e->Y1, e->X2, e->Y2, z);
        w.Separator();
        if (!symbol) {
            // The style's sizes are tenths of a millimetre.
            w.General("文字　横(図寸)：", style.Width / 10.0, "mm");
            // Dividing by 10.0 keeps the fraction even for a whole-number field: 35 gives 3.5mm.
            w.General("文字　縦(図寸)：", style.Height / 10.0, "mm");
            w.General("文字間隔(図寸)：", style.Spacing / 10.0, "mm");
        }
        w.General("傾き角度　　　：", Degrees(VectorAngle(double(e->X2) - e->X1, double(e->Y2) - e->Y1)),
                  "°");
        w.Text("文字内容　　　：", e->Text);
    }
    return lines;
}

} // namespace karvo
