// The converter's state, its setters, the rounding and mapping operations and the appenders.
#include "legacy/jwtrans.h"

#include "foundation/Func_.h"
#include "platform/Cp932.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace karvo {

using namespace karvo::literals;

namespace {

// Halves to even, as the stored integer fields of the appenders take their numbers; a value that is
// no number or beyond 32 bits saturates (the rules only produce small integers here).
int32_t RoundToEven(double v) {
    // NaN is the one value unequal to itself. It has to leave before the cast, as converting it to
    // an integer is undefined and the clamp would not remove it.
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::nearbyint(std::clamp(v, -2147483648.0, 2147483647.0)));
}

// |v| * scale (+ 0.5), cut to its integer part, divided by scale; for v <= 0 with the sign
// restored, so a zero stays a negative zero. In extended precision, cut with truncl: a value from a
// file may be huge or no number.
double RoundMagnitude(float v, long double scale, bool halfAway) {
    // Rounding the magnitude makes negative values mirror positive ones. NaN fails the comparison
    // and passes through as NaN.
    const long double magnitude = v <= 0 ? -static_cast<long double>(v) : static_cast<long double>(v);
    const long double r = std::truncl(magnitude * scale + (halfAway ? 0.5L : 0.0L)) / scale;
    const double result = static_cast<double>(r);
    return v <= 0 ? -result : result;
}

// Keeps the degree products in long double until their final cast to double.
constexpr long double kRadiansPerDegree = std::numbers::pi_v<long double> / 180.0L;

} // namespace

TJwTrans::TJwTrans() : FontName("ＭＳ ゴシック"_sjis) {}

TJwTrans::~TJwTrans() {
    Tokens.clear();
    TextTokens.clear();
    Numbers.clear();
}

// ---- Setters ----

void TJwTrans::SetRoundDigits(int32_t n) {
    Precision = PowerOfTen(std::clamp(n, 0, 6));
}

void TJwTrans::SetTruncate(int32_t flag) {
    Truncate = flag != 0;
}

void TJwTrans::SetKeepTiny(int32_t flag) {
    KeepTiny = flag != 0;
}

void TJwTrans::SetSnapTolerance(int32_t n) {
    // For n = 3 the loop gives 0.001. The small addition lets an extent of exactly that size stay
    // within the limit despite rounding error.
    long double tolerance = 1;
    for (int32_t i = std::clamp(n, 0, 6); i > 0; --i)
        tolerance /= 10;
    SnapLimit = static_cast<double>(tolerance + 1e-12L);
}

// ---- Rounding and mapping ----

double TJwTrans::RoundCoord(float v) const {
    // With Precision 1000, 0.0625 becomes 0.063, or 0.062 when Truncate drops the added half.
    return RoundMagnitude(v, Precision, !Truncate);
}

double TJwTrans::RoundWithFactor(float v, double factor) {
    // Independent of the Precision and Truncate settings.
    return RoundMagnitude(v, factor, true);
}

int32_t TJwTrans::MapPenColor(int32_t c) {
    if (c >= 1 && c <= 6) return c;
    return c == 7 ? 9 : 1;
}

int32_t TJwTrans::NextCurveGroup(uint8_t flag) {
    // Tested first, so a flag with both bits continues the curve. Flags 0x40, 0x80, 0x40 on a new
    // converter give 1, 1, 2. A continuation with no curve started yet gets 1, because 0 is the
    // answer for elements outside a curve.
    if ((flag & 0x80) != 0) {
        if (CurveGroup <= 0) CurveGroup = 1;
        return CurveGroup;
    }
    if ((flag & 0x40) != 0) {
        // Once the maximum is reached, all further curves share that number.
        CurveGroup = std::min(CurveGroup + 1, kMaxCurveGroup);
        return CurveGroup;
    }
    return 0;
}

int32_t TJwTrans::MapLineFlags(uint8_t, uint8_t flag2, uint8_t flag3) {
    // The second part moves up one byte: flag2 0x3F with flag3 0xFF gives 0xB820.
    return (flag2 & 0x20) | ((flag3 & 0xB8) << 8);
}

int32_t TJwTrans::MapArcFlags(uint8_t, uint8_t flag2, uint8_t) {
    return flag2 & 0xF0;
}

int32_t TJwTrans::MapPointFlags(uint8_t flag1, uint8_t) {
    return flag1 & 0xF0;
}

int32_t TJwTrans::MapTextFlags(uint8_t flag1, uint8_t flag2) {
    // flag2 is kept whole in the high byte: 0xA5 and 0x03 give 0x03A0, and the result fits the
    // 16-bit Flags field.
    return (flag1 & 0xF0) | (flag2 << 8);
}

// Each field keeps the low bits of its token.
void TJwTrans::SetEntityBaseFromTokens(TEntJwwBase& base) const {
    // Plain indexing does not grow the vector, so Tokens must already be sized and its entries 1
    // to 7 set, which SetBaseTokens does.
    base.CurveAttr = Tokens[1];
    base.LineType = static_cast<uint8_t>(Tokens[2]);
    base.PenColor = static_cast<uint16_t>(Tokens[3]);
    base.PenWidth = static_cast<uint16_t>(Tokens[4]);
    base.Layer = static_cast<uint16_t>(Tokens[5]);
    base.LayerGroup = static_cast<uint16_t>(Tokens[6]);
    base.Flags = static_cast<uint16_t>(Tokens[7]);
}

void TJwTrans::SetBaseTokens(int32_t curve, int32_t lineType, int32_t pen, int32_t width, uint8_t layer,
                             int32_t flags) {
    Tokens[1] = curve;
    Tokens[2] = lineType;
    Tokens[3] = pen;
    Tokens[4] = width;
    // The layer byte packs two numbers: 0x3A is layer 10 in group 3.
    Tokens[5] = layer & 0x0F;
    Tokens[6] = layer >> 4;
    Tokens[7] = flags;
}

// ---- Appenders ----

void TJwTrans::AddOrderItemTo(TEntJwwElementLists& target, int32_t kind, int32_t index) const {
    // The index counts within the array of that kind, so the pair is needed to find an element;
    // the list itself records the order of appending across kinds.
    target.OrderList.push_back({kind, index});
}

void TJwTrans::AddLineTo(TEntJwwElementLists& target) const {
    TEntJwwSen& line = target.Lines.emplace_back();
    SetEntityBaseFromTokens(line.Base);
    line.StartX = Numbers[0];
    line.StartY = Numbers[1];
    line.EndX = Numbers[2];
    line.EndY = Numbers[3];
    // The post-increment passes the old count, which is the zero-based index of the line just
    // appended. This holds only while LineCount equals the size of Lines on entry; the other
    // appenders depend on their counts in the same way.
    AddOrderItemTo(target, JwwKindLine, target.LineCount++);
}

void TJwTrans::AddArcTo(TEntJwwElementLists& target) const {
    TEntJwwEnko& arc = target.Arcs.emplace_back();
    SetEntityBaseFromTokens(arc.Base);
    arc.CenterX = Numbers[0];
    arc.CenterY = Numbers[1];
    arc.Radius = Numbers[2];
    // Entries 3 to 5 of Numbers are in degrees and the target takes radians, so 90 is stored as
    // about 1.5708.
    arc.StartAngle = static_cast<double>(Numbers[3] * kRadiansPerDegree);
    arc.ArcAngle = static_cast<double>(Numbers[4] * kRadiansPerDegree);
    arc.Tilt = static_cast<double>(Numbers[5] * kRadiansPerDegree);
    arc.Flatness = Numbers[6];
    arc.FullCircle = RoundToEven(Numbers[7]);
    AddOrderItemTo(target, JwwKindArc, target.ArcCount++);
}

void TJwTrans::AddPointTo(TEntJwwElementLists& target) const {
    TEntJwwTen& point = target.Points.emplace_back();
    SetEntityBaseFromTokens(point.Base);
    point.X = Numbers[0];
    point.Y = Numbers[1];
    // Numbers holds doubles only, so integer fields travel through it and are rounded back here.
    point.Temporary = RoundToEven(Numbers[2]);
    point.Code = RoundToEven(Numbers[3]);
    point.Angle = Numbers[4];
    point.Scale = Numbers[5];
    AddOrderItemTo(target, JwwKindPoint, target.PointCount++);
}

void TJwTrans::AddTextTo(TEntJwwElementLists& target, size_t maxBytes) const {
    TEntJwwMoji2& text = target.Texts.emplace_back();
    SetEntityBaseFromTokens(text.Base);
    text.StartX = Numbers[0];
    text.StartY = Numbers[1];
    text.EndX = Numbers[2];
    text.EndY = Numbers[3];
    text.TextType = RoundToEven(Numbers[4]);
    text.SizeX = Numbers[5];
    text.SizeY = Numbers[6];
    text.Spacing = Numbers[7];
    text.Angle = Numbers[8];
    const auto cut = [maxBytes](const std::string& s) {
        // Strings that fit are copied whole. With maxBytes 4, one single-byte character followed
        // by two double-byte ones (5 bytes) is cut to 3 bytes, since the fourth would be half a
        // character.
        return maxBytes == 0 || s.size() <= maxBytes ? s : CopyBytesSjis(s, 1, static_cast<int>(maxBytes));
    };
    text.FontName = cut(TextTokens[8]);
    text.Text = cut(TextTokens[9]);
    AddOrderItemTo(target, JwwKindText, target.TextCount++);
}

} // namespace karvo
