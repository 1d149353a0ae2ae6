// The element rules of the conversions of JWC and JWK documents: rounding, the horizontal and
// vertical snap, dropping what rounding collapses, arc extents, text angles and styles, and image
// references.
#include "foundation/Func_.h"
#include "legacy/jwtrans_frame.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace karvo {

namespace {

constexpr double kCollapsed = 1e-12;
constexpr double kFullCircle = 1e-14;
constexpr double kAngleFactor = 1000000;

// x reduced to a 32-bit float as the source stores its values; beyond the float range it becomes an
// infinity (a plain conversion would be undefined there).
float Single(double x) {
    if (x > FLT_MAX) return INFINITY;
    if (x < -FLT_MAX) return -INFINITY;
    return static_cast<float>(x);
}

// The extent from start to end into [0, 360]. Whole turns of a huge extent go at once (fmod is
// exact); a value that is no number or infinite is left as it is, so the loops always end.
double ArcExtent(float start, float end) {
    double e = static_cast<double>(end) - static_cast<double>(start);
    if (!std::isfinite(e)) return e;
    if (std::fabs(e) > 720) e = std::fmod(e, 360.0);
    while (e < 0)
        e += 360;
    while (e > 360)
        e -= 360;
    return e;
}

// Empties the work lists when a conversion ends, however it ends.
class WorkListScope {
public:
    WorkListScope(std::vector<int32_t>& tokens, std::vector<std::string>& texts, std::vector<double>& numbers)
        : tokens_(tokens), texts_(texts), numbers_(numbers) {
        tokens_.assign(TJwTrans::kWorkListSize, 0);
        texts_.assign(TJwTrans::kWorkListSize, {});
        numbers_.assign(TJwTrans::kWorkListSize, 0);
    }
    ~WorkListScope() {
        tokens_.clear();
        texts_.clear();
        numbers_.clear();
    }
    WorkListScope(const WorkListScope&) = delete;
    WorkListScope& operator=(const WorkListScope&) = delete;

private:
    std::vector<int32_t>& tokens_;
    std::vector<std::string>& texts_;
    std::vector<double>& numbers_;
};

} // namespace

std::string ConvertedImageText(std::string_view text, bool scaleSizes, double factor) {
    constexpr std::string_view image = "^@BM";
    std::string s(text);
    DropTempFolderReference(s);
    if (!scaleSizes || !std::string_view(s).starts_with(image)) return s;
    const size_t firstComma = s.find(',');
    if (firstComma == std::string::npos) return s;

    // The width and the height after the file name, each up to the next comma or the end.
    std::string out = s.substr(0, firstComma + 1);
    size_t pos = firstComma + 1;
    for (int field = 0; field < 2; ++field) {
        const size_t end = s.find(',', pos);
        const std::string_view value =
            std::string_view(s).substr(pos, end == std::string::npos ? end : end - pos);
        AppendGeneral15(out, StrToFloatZero(value) * factor, -5);
        if (end == std::string::npos) return out;
        out += ',';
        pos = end + 1;
    }
    out.append(s, pos);
    return out;
}

bool TJwTrans::RoundEnds(float x1, float y1, float x2, float y2, const TConversionRules& rules,
                         std::array<double, 4>& ends) const {
    const double f = rules.Factor;
    const double fx1 = x1 * f, fy1 = y1 * f, fx2 = x2 * f, fy2 = y2 * f;
    double a = RoundCoord(Single(fx1)) - rules.ShiftX;
    double b = RoundCoord(Single(fy1)) - rules.ShiftY;
    double c = RoundCoord(Single(fx2)) - rules.ShiftX;
    double d = RoundCoord(Single(fy2)) - rules.ShiftY;

    // Nearly vertical or horizontal: the shorter extent, within the limit, becomes none.
    const double dx = std::fabs(fx2 - fx1);
    const double dy = std::fabs(fy2 - fy1);
    if (dx <= SnapLimit && dx < dy) c = a;
    if (dy <= SnapLimit && dy < dx) d = b;

    if (std::fabs(c - a) <= kCollapsed && std::fabs(d - b) <= kCollapsed) {
        // Rounding made one point of it: gone when it was smaller than half a unit both ways,
        // otherwise kept where it really lies.
        const double halfUnit = 0.5 / Precision;
        if (!KeepTiny && dx < halfUnit && dy < halfUnit) return false;
        a = RoundTo12Decimals(fx1) - rules.ShiftX;
        b = RoundTo12Decimals(fy1) - rules.ShiftY;
        c = RoundTo12Decimals(fx2) - rules.ShiftX;
        d = RoundTo12Decimals(fy2) - rules.ShiftY;
    }
    ends = {a, b, c, d};
    return true;
}

void TJwTrans::ConvertLine(const TEntJwcSen& line, const TConversionRules& rules,
                           TEntJwwElementLists& target) {
    // The curve counter moves before any test, also for a line that is dropped.
    SetBaseTokens(NextCurveGroup(line.Flag2), line.LineType, MapPenColor(line.Color), 0, line.Layer,
                  MapLineFlags(line.Flag1, line.Flag2, line.Flag3));
    std::array<double, 4> ends;
    if (!RoundEnds(line.X1, line.Y1, line.X2, line.Y2, rules, ends)) return;
    for (size_t i = 0; i < ends.size(); ++i)
        Numbers[i] = rules.FinalRounding ? RoundTo12Decimals(ends[i]) : ends[i];
    AddLineTo(target);
}

void TJwTrans::ConvertArc(const TEntJwcEnko& arc, const TConversionRules& rules,
                          TEntJwwElementLists& target) {
    SetBaseTokens(0, arc.LineType, MapPenColor(arc.Color), 0, arc.Layer,
                  MapArcFlags(arc.Flag1, arc.Flag2, arc.Flag3));
    const double f = rules.Factor;
    double cx = RoundCoord(Single(arc.CX * f)) - rules.ShiftX;
    double cy = RoundCoord(Single(arc.CY * f)) - rules.ShiftY;
    double r = RoundCoord(Single(arc.Radius * f));
    if (std::fabs(r) <= kCollapsed) {
        const double radius = arc.Radius * f;
        if (!KeepTiny && 0.5 / Precision > std::fabs(radius)) return;
        r = radius;
    }

    // An end equal to the start, or a whole turn away, makes a full circle.
    double extent = ArcExtent(arc.StartAngle, arc.EndAngle);
    int32_t full = 0;
    if (std::fabs(extent) < kFullCircle || std::fabs(extent - 360) < kFullCircle) {
        full = 1;
        extent = 360;
    }
    if (rules.FinalRounding) {
        cx = RoundTo12Decimals(cx);
        cy = RoundTo12Decimals(cy);
    }
    Numbers[0] = cx;
    Numbers[1] = cy;
    Numbers[2] = r;
    Numbers[3] = RoundWithFactor(arc.StartAngle, kAngleFactor);
    Numbers[4] = RoundWithFactor(Single(extent), kAngleFactor);
    Numbers[5] = RoundWithFactor(arc.Tilt, kAngleFactor);
    Numbers[6] = RoundWithFactor(arc.Flatness, kAngleFactor);
    Numbers[7] = full;
    AddArcTo(target);
}

bool TJwTrans::ConvertText(const TEntJwcMoji2& text, const TConversionRules& rules,
                           TEntJwwElementLists& target) {
    if (text.StyleNumber >= kStyleCount || text.StyleNumber >= rules.Styles.size()) return false;
    const TEntJwcMojiStyle& style = rules.Styles[text.StyleNumber];
    SetBaseTokens(0, 1, MapPenColor(style.Color), 1, text.Layer, MapTextFlags(text.Flag1, text.Flag2));
    std::array<double, 4> ends;
    if (!RoundEnds(text.X1, text.Y1, text.X2, text.Y2, rules, ends)) return true;

    // The direction of the base line in degrees to two decimals, into [0, 360).
    const double radians = VectorAngle(ends[2] - ends[0], ends[3] - ends[1]);
    double angle = RoundDecimals(2, 2, radians * 180 / std::numbers::pi);
    while (angle >= 360)
        angle -= 360;
    while (angle < 0)
        angle += 360;

    for (size_t i = 0; i < ends.size(); ++i)
        Numbers[i] = rules.FinalRounding ? RoundTo12Decimals(ends[i]) : ends[i];
    Numbers[4] = text.StyleNumber;
    Numbers[5] = static_cast<double>(style.Width * 0.1L);
    Numbers[6] = static_cast<double>(style.Height * 0.1L);
    Numbers[7] = static_cast<double>(style.Spacing * 0.1L);
    Numbers[8] = angle;
    TextTokens[8] = FontName;
    TextTokens[9] = ConvertedImageText(text.Text, rules.ScaleImageSizes, rules.Factor);
    AddTextTo(target, rules.MaxTextBytes);
    return true;
}

void TJwTrans::ConvertPoint(const TEntJwcTen& point, bool isVirtual, const TConversionRules& rules,
                            TEntJwwElementLists& target) {
    // A virtual point becomes a temporary point of pen 2.
    if (isVirtual)
        SetBaseTokens(0, 1, 2, 0, point.Layer, 0);
    else
        SetBaseTokens(0, 1, MapPenColor(point.Color), 0, point.Layer,
                      MapPointFlags(point.Flag1, point.Flag2));
    double x = RoundCoord(Single(point.X * rules.Factor)) - rules.ShiftX;
    double y = RoundCoord(Single(point.Y * rules.Factor)) - rules.ShiftY;
    Numbers[0] = rules.FinalRounding ? RoundTo12Decimals(x) : x;
    Numbers[1] = rules.FinalRounding ? RoundTo12Decimals(y) : y;
    Numbers[2] = isVirtual ? 1 : 0;
    Numbers[3] = 0;
    Numbers[4] = 0;
    Numbers[5] = 1;
    AddPointTo(target);
}

bool TJwTrans::ConvertElements(const TConversionSource& source, const TConversionRules& rules,
                               TEntJwwElementLists& target) {
    const WorkListScope workLists(Tokens, TextTokens, Numbers);
    // Every array sized once before the first element; dropped elements leave room unused.
    target.OrderList.reserve(source.Lines.size() + source.Arcs.size() + source.Texts.size() +
                             source.Points.size() + source.VirtualPoints.size());
    target.Lines.reserve(source.Lines.size());
    target.Arcs.reserve(source.Arcs.size());
    target.Texts.reserve(source.Texts.size());
    target.Points.reserve(source.Points.size() + source.VirtualPoints.size());

    for (const TEntJwcSen& line : source.Lines)
        ConvertLine(line, rules, target);
    for (const TEntJwcEnko& arc : source.Arcs)
        ConvertArc(arc, rules, target);
    for (const TEntJwcMoji2& text : source.Texts)
        if (!ConvertText(text, rules, target)) return false;
    for (const TEntJwcTen& point : source.Points)
        ConvertPoint(point, false, rules, target);
    for (const TEntJwcTen& point : source.VirtualPoints)
        ConvertPoint(point, true, rules, target);
    return true;
}

} // namespace karvo
