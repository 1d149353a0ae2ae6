/*
 * Decides whether two models are equal, for tests that need the first difference rather than a
 * plain yes or no. The overloads of Same compare one record each, sending doubles through a
 * bitwise test and the rest through ==, and larger records reuse the overloads of their parts.
 * SameArray applies them to one element array, SameElementLists runs it over the seven arrays
 * after the file order, and SameBlockDefs does that for each definition. Sizes and counts are
 * checked before any indexing, and that order must stay.
 */
#include "support/JwwModelCompare.h"

#include <cstring>
#include <sstream>
#include <tuple>

namespace karvo::test {

namespace {

// Doubles compare by their bits, so that NaNs and signed zeros must survive too.
bool SameDouble(double a, double b) {
    // With == a NaN would differ from itself and 0.0 would equal -0.0; the copied bit patterns
    // give the opposite answer in both cases.
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// The tuple holds references, so it must not outlive b. A field left out here is ignored in every
// record that has a base.
auto Tie(const TEntJwwBase& b) {
    return std::tie(b.CurveAttr, b.LineType, b.PenColor, b.PenWidth, b.Layer, b.LayerGroup, b.Flags);
}

bool Same(const TEntJwwBase& a, const TEntJwwBase& b) {
    return Tie(a) == Tie(b);
}

bool Doubles(std::initializer_list<std::pair<double, double>> pairs) {
    for (const auto& [x, y] : pairs)
        if (!SameDouble(x, y)) return false;
    return true;
}

bool Same(const TEntJwwSen& a, const TEntJwwSen& b) {
    return Same(a.Base, b.Base) &&
           Doubles({{a.StartX, b.StartX}, {a.StartY, b.StartY}, {a.EndX, b.EndX}, {a.EndY, b.EndY}});
}
// The angles count even when FullCircle is set on both sides.
bool Same(const TEntJwwEnko& a, const TEntJwwEnko& b) {
    return Same(a.Base, b.Base) && a.FullCircle == b.FullCircle &&
           Doubles({{a.CenterX, b.CenterX},
                    {a.CenterY, b.CenterY},
                    {a.Radius, b.Radius},
                    {a.StartAngle, b.StartAngle},
                    {a.ArcAngle, b.ArcAngle},
                    {a.Tilt, b.Tilt},
                    {a.Flatness, b.Flatness}});
}
// Angle and Scale are compared for every line type, although the file holds them only for type
// 100, so other points need equal values in both models too.
bool Same(const TEntJwwTen& a, const TEntJwwTen& b) {
    return Same(a.Base, b.Base) && a.Temporary == b.Temporary && a.Code == b.Code &&
           Doubles({{a.X, b.X}, {a.Y, b.Y}, {a.Angle, b.Angle}, {a.Scale, b.Scale}});
}
bool Same(const TEntJwwMoji& a, const TEntJwwMoji& b) {
    return Same(a.Base, b.Base) && a.TextType == b.TextType && a.FontName == b.FontName && a.Text == b.Text &&
           Doubles({{a.StartX, b.StartX},
                    {a.StartY, b.StartY},
                    {a.EndX, b.EndX},
                    {a.EndY, b.EndY},
                    {a.SizeX, b.SizeX},
                    {a.SizeY, b.SizeY},
                    {a.Spacing, b.Spacing},
                    {a.Angle, b.Angle}});
}
// Value-format flags kept in the text's pen width are covered through the text's own base.
bool Same(const TEntJwwSunpo& a, const TEntJwwSunpo& b) {
    return Same(a.Base, b.Base) && Same(a.Line, b.Line) && Same(a.Text, b.Text) && a.SxfMode == b.SxfMode &&
           Same(a.AuxLine1, b.AuxLine1) && Same(a.AuxLine2, b.AuxLine2) && Same(a.Point1, b.Point1) &&
           Same(a.Point2, b.Point2) && Same(a.Point3, b.Point3) && Same(a.Point4, b.Point4);
}
bool Same(const TEntJwwSolid& a, const TEntJwwSolid& b) {
    return Same(a.Base, b.Base) && a.Color == b.Color &&
           Doubles({{a.X1, b.X1},
                    {a.Y1, b.Y1},
                    {a.X2, b.X2},
                    {a.Y2, b.Y2},
                    {a.X3, b.X3},
                    {a.Y3, b.Y3},
                    {a.X4, b.X4},
                    {a.Y4, b.Y4}});
}
// DefNumber is compared as a number; the definition it names is not followed.
bool Same(const TEntJwwBlock& a, const TEntJwwBlock& b) {
    return Same(a.Base, b.Base) && a.DefNumber == b.DefNumber &&
           Doubles({{a.X, b.X}, {a.Y, b.Y}, {a.ScaleX, b.ScaleX}, {a.ScaleY, b.ScaleY}, {a.Angle, b.Angle}});
}

// The overloads of Same must stand above this template, since argument-dependent lookup does not
// reach into the unnamed namespace.
template <typename T, typename A>
::testing::AssertionResult SameArray(const char* what, const std::vector<T, A>& a, int32_t countA,
                                     const std::vector<T, A>& b, int32_t countB) {
    // The counts, not the vector sizes, bound the loop, so each count must not exceed its vector's
    // size. Items past the count are not looked at.
    if (countA != countB)
        return ::testing::AssertionFailure() << what << " count " << countA << " vs " << countB;
    for (int32_t i = 0; i < countA; ++i)
        if (!Same(a[static_cast<size_t>(i)], b[static_cast<size_t>(i)]))
            return ::testing::AssertionFailure() << what << " " << i << " differs";
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult SameElementLists(const TEntJwwElementLists& a, const TEntJwwElementLists& b) {
    if (a.OrderList.size() != b.OrderList.size())
        return ::testing::AssertionFailure()
               << "order list " << a.OrderList.size() << " vs " << b.OrderList.size();
    // Equal arrays can still be interleaved differently: line, arc, line gives (line, 0), (arc,
    // 0), (line, 1), while line, line, arc gives (line, 0), (line, 1), (arc, 0), and entry 1 is
    // reported.
    for (size_t i = 0; i < a.OrderList.size(); ++i)
        if (a.OrderList[i].Kind != b.OrderList[i].Kind || a.OrderList[i].Index != b.OrderList[i].Index)
            return ::testing::AssertionFailure() << "order entry " << i << " differs";
    // All seven results are computed before the loop starts; the first failure in this sequence is
    // the one returned.
    for (const auto& r :
         {SameArray("line", a.Lines, a.LineCount, b.Lines, b.LineCount),
          SameArray("arc", a.Arcs, a.ArcCount, b.Arcs, b.ArcCount),
          SameArray("point", a.Points, a.PointCount, b.Points, b.PointCount),
          SameArray("text", a.Texts, a.TextCount, b.Texts, b.TextCount),
          SameArray("dimension", a.Dimensions, a.DimensionCount, b.Dimensions, b.DimensionCount),
          SameArray("solid", a.Solids, a.SolidCount, b.Solids, b.SolidCount),
          SameArray("insert", a.BlockInserts, a.BlockInsertCount, b.BlockInserts, b.BlockInsertCount)})
        if (!r) return r;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameBlockDefs(const std::vector<TEntJwwBlockDef>& a,
                                         const std::vector<TEntJwwBlockDef>& b) {
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "definitions " << a.size() << " vs " << b.size();
    // Definitions pair up by position, not by Number, so the same set in another order fails.
    for (size_t i = 0; i < a.size(); ++i) {
        const TEntJwwBlockDef& x = a[i];
        const TEntJwwBlockDef& y = b[i];
        if (!Same(x.Base, y.Base) || x.Number != y.Number || x.Referenced != y.Referenced ||
            x.Time != y.Time || x.Name != y.Name || x.ObjectCount != y.ObjectCount)
            return ::testing::AssertionFailure() << "definition " << i << " head differs";
        auto lists = SameElementLists(x, y);
        if (!lists) return lists << " in definition " << i;
    }
    return ::testing::AssertionSuccess();
}

} // namespace karvo::test
