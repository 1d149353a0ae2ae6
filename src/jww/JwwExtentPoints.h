#pragma once
// The points through which each element kind grows extents, handed to add(x, y) in the element's own
// coordinates, and the accumulator they grow. Shared by the drawing extents and the extents of one
// placed block.

#include "foundation/Func_.h"
#include "foundation/jwwtype_records.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace karvo::jww_extents {

// The rule of StartExtents and GrowExtents (graph_f) at the cost of a few compares, for passes over
// millions of points: a point that is not finite is skipped; a minimum below -1e8 becomes -1e8 and a
// maximum above 1e8 becomes 1e8. Holding the bounds after each point or once at the end gives the
// same result, so Limit is called once. Empty (no finite point yet): minimum +inf, maximum -inf.
struct ExtentsAccumulator {
    static constexpr double kLimit = 1e8;
    double MinX = std::numeric_limits<double>::infinity();
    double MinY = std::numeric_limits<double>::infinity();
    double MaxX = -std::numeric_limits<double>::infinity();
    double MaxY = -std::numeric_limits<double>::infinity();

    void Add(double x, double y) {
        if (x - x == 0 && y - y == 0) { // both finite
            MinX = x < MinX ? x : MinX;
            MinY = y < MinY ? y : MinY;
            MaxX = x > MaxX ? x : MaxX;
            MaxY = y > MaxY ? y : MaxY;
        }
    }
    void Merge(const ExtentsAccumulator& o) {
        MinX = o.MinX < MinX ? o.MinX : MinX;
        MinY = o.MinY < MinY ? o.MinY : MinY;
        MaxX = o.MaxX > MaxX ? o.MaxX : MaxX;
        MaxY = o.MaxY > MaxY ? o.MaxY : MaxY;
    }
    bool Empty() const { return MinX == std::numeric_limits<double>::infinity(); }
    void Limit() {
        if (MinX < -kLimit) MinX = -kLimit;
        if (MinY < -kLimit) MinY = -kLimit;
        if (MaxX > kLimit) MaxX = kLimit;
        if (MaxY > kLimit) MaxY = kLimit;
    }
};

// Lines of the drawing itself, the bulk of most drawings: start and end points in two accumulators,
// so that the two chains of compares run side by side. With SSE2 (every x86-64) a point's x and y
// are compared in one instruction; MINPD and MAXPD give the second operand unless the first is
// smaller (larger), which is the rule of Add, so both forms give the same bits.
inline void AddLines(std::span<const TEntJwwSen> lines, ExtentsAccumulator& extents) {
#if defined(__SSE2__)
    __m128d low = _mm_set_pd(extents.MinY, extents.MinX);
    __m128d high = _mm_set_pd(extents.MaxY, extents.MaxX);
    const ExtentsAccumulator empty;
    __m128d endLow = _mm_set_pd(empty.MinY, empty.MinX);
    __m128d endHigh = _mm_set_pd(empty.MaxY, empty.MaxX);
    const __m128d zero = _mm_setzero_pd();
    // p - p is 0 in both lanes exactly when x and y are finite.
    auto finite = [zero](__m128d p) { return _mm_movemask_pd(_mm_cmpeq_pd(_mm_sub_pd(p, p), zero)) == 3; };
    for (const TEntJwwSen& line : lines) {
        const __m128d start = _mm_loadu_pd(&line.StartX); // StartX, StartY
        const __m128d end = _mm_loadu_pd(&line.EndX);     // EndX, EndY
        if (finite(start)) {
            low = _mm_min_pd(start, low);
            high = _mm_max_pd(start, high);
        }
        if (finite(end)) {
            endLow = _mm_min_pd(end, endLow);
            endHigh = _mm_max_pd(end, endHigh);
        }
    }
    low = _mm_min_pd(endLow, low);
    high = _mm_max_pd(endHigh, high);
    extents.MinX = _mm_cvtsd_f64(low);
    extents.MinY = _mm_cvtsd_f64(_mm_unpackhi_pd(low, low));
    extents.MaxX = _mm_cvtsd_f64(high);
    extents.MaxY = _mm_cvtsd_f64(_mm_unpackhi_pd(high, high));
#else
    ExtentsAccumulator ends;
    for (const TEntJwwSen& line : lines) {
        extents.Add(line.StartX, line.StartY);
        ends.Add(line.EndX, line.EndY);
    }
    extents.Merge(ends);
#endif
}

// P(t) = centre + rot(tilt) (r cos t, r k sin t), with the tilt's cosine and sine computed once (an
// untilted curve, the common case, needs none: cos 0 and sin 0 are exactly 1 and 0).
struct EllipseFrame {
    double CX, CY, R, K, CosTilt = 1, SinTilt = 0;

    EllipseFrame(double cx, double cy, double r, double k, double tilt) : CX(cx), CY(cy), R(r), K(k) {
        if (tilt != 0) {
            CosTilt = std::cos(tilt);
            SinTilt = std::sin(tilt);
        }
    }
    template <typename Add> void AddOffset(double u, double v, Add& add) const {
        add(CX + u * CosTilt - v * SinTilt, CY + u * SinTilt + v * CosTilt);
    }
    template <typename Add> void AddAt(double t, Add& add) const {
        AddOffset(R * std::cos(t), R * K * std::sin(t), add);
    }
    // The axis ends P(0), P(pi/2), P(pi), P(3pi/2), by quarter (0..3).
    template <typename Add> void AddAxisEnd(int quarter, Add& add) const {
        switch (quarter) {
        case 0:
            AddOffset(R, 0, add);
            break;
        case 1:
            AddOffset(0, R * K, add);
            break;
        case 2:
            AddOffset(-R, 0, add);
            break;
        default:
            AddOffset(0, -R * K, add);
            break;
        }
    }
    template <typename Add> void AddAxisEnds(Add& add) const {
        for (int q = 0; q < 4; ++q)
            AddAxisEnd(q, add);
    }
};

// Degrees into [0, 360) the way the sweep rule takes them: the remainder of a division by 360, plus
// 360 when it is negative.
inline double ReduceDegrees(double degrees) {
    // fmod leaves a value of magnitude below 360 as it is.
    const double r = degrees > -360.0 && degrees < 360.0 ? degrees : std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// The axis ends of an arc's ellipse that its sweep passes; all four for a whole circle.
template <typename Add> void PassedAxisEnds(const TEntJwwEnko& arc, const EllipseFrame& e, Add& add) {
    if (arc.FullCircle != 0) {
        e.AddAxisEnds(add);
        return;
    }
    double start = ReduceDegrees(arc.StartAngle * 180.0 / std::numbers::pi);
    double sweep = arc.ArcAngle * 180.0 / std::numbers::pi;
    // A sweep that is not a finite number passes no axis end.
    if (!std::isfinite(start) || !std::isfinite(sweep)) return;
    if (sweep < 0) {
        start = ReduceDegrees(start + sweep);
        sweep = -sweep;
    }
    for (int q = 0; q < 4; ++q) {
        double d = q * 90.0 - start;
        if (d < 0) d += 360.0;
        if (d <= sweep) e.AddAxisEnd(q, add);
    }
}

template <typename Add> void ArcPoints(const TEntJwwEnko& arc, Add& add) {
    const EllipseFrame e(arc.CenterX, arc.CenterY, arc.Radius, arc.Flatness, arc.Tilt);
    if (arc.FullCircle == 0) {
        e.AddAt(arc.StartAngle, add);
        e.AddAt(arc.StartAngle + arc.ArcAngle, add);
    }
    PassedAxisEnds(arc, e, add);
}

// True when every point ArcPoints takes of `arc` lies strictly inside `extents`, so that taking them
// would change nothing. Whatever the tilt, a point's offset from the centre is at most |r| + |r k|
// on each axis; the margin covers the rounding of the point's products and sums and of this test.
// A value that is not a finite number never passes.
inline bool ArcInside(const TEntJwwEnko& arc, const ExtentsAccumulator& extents) {
    const double reach = (std::fabs(arc.Radius) + std::fabs(arc.Radius * arc.Flatness)) * (1 + 1e-12) +
                         (std::fabs(arc.CenterX) + std::fabs(arc.CenterY)) * 1e-15;
    return arc.CenterX - reach > extents.MinX && arc.CenterX + reach < extents.MaxX &&
           arc.CenterY - reach > extents.MinY && arc.CenterY + reach < extents.MaxY;
}

// The drawing's own arcs, taken after its other elements. Most arcs lie inside what those span, and
// an arc's end points cost two sines and cosines: first the axis ends of the untilted arcs, which
// need none, then the points of each arc that reaches beyond the extents so far. A point inside
// the extents changes nothing, so the result is that of taking every point of every arc.
inline void AddArcs(std::span<const TEntJwwEnko> arcs, ExtentsAccumulator& extents) {
    auto add = [&extents](double x, double y) { extents.Add(x, y); };
    for (const TEntJwwEnko& arc : arcs)
        if (arc.Tilt == 0)
            PassedAxisEnds(arc, EllipseFrame(arc.CenterX, arc.CenterY, arc.Radius, arc.Flatness, 0), add);
    for (const TEntJwwEnko& arc : arcs)
        if (!ArcInside(arc, extents)) ArcPoints(arc, add);
}

template <typename Add> void LinePoints(const TEntJwwSen& line, Add& add) {
    add(line.StartX, line.StartY);
    add(line.EndX, line.EndY);
}

template <typename Add> void TextPoints(const TEntJwwMoji& text, Add& add) {
    add(text.StartX, text.StartY);
    add(text.EndX, text.EndY);
}

// "^@BM" + path + "," + width [+ "," + height [+ "," ...]]: the image's far corner, unturned.
template <typename Add> void ImageTextCorner(const TEntJwwMoji& text, Add& add) {
    const std::string_view s = text.Text;
    if (s.substr(0, 4) != "^@BM") return;
    const size_t comma = s.find(',');
    if (comma == std::string_view::npos) return;
    const std::string_view rest = s.substr(comma + 1);
    double width = 0;
    double height = 0;
    const size_t second = rest.find(',');
    if (second == std::string_view::npos) {
        width = height = StrToFloatZero(rest);
    } else {
        width = StrToFloatZero(rest.substr(0, second));
        const std::string_view after = rest.substr(second + 1);
        height = StrToFloatZero(after.substr(0, after.find(',')));
    }
    add(text.StartX + width, text.StartY + height);
}

template <typename Add> void DimensionPoints(const TEntJwwSunpo& dim, Add& add) {
    LinePoints(dim.Line, add);
    TextPoints(dim.Text, add);
    if (dim.SxfMode != 0) {
        LinePoints(dim.AuxLine1, add);
        LinePoints(dim.AuxLine2, add);
    }
}

template <typename Add> void SolidPoints(const TEntJwwSolid& solid, Add& add) {
    add(solid.X1, solid.Y1);
    if (solid.Base.LineType < 101) {
        add(solid.X2, solid.Y2);
        add(solid.X3, solid.Y3);
        add(solid.X4, solid.Y4);
        return;
    }
    // An arc solid: the whole ellipse of centre corner 1, radius corner 2 x, flatness corner 2 y and
    // tilt corner 3 x, whatever part of it the solid covers.
    EllipseFrame(solid.X1, solid.Y1, solid.X2, solid.Y2, solid.X3).AddAxisEnds(add);
}

// Every point of the points, texts, dimensions and solids of `lists`, kind by kind (the lines and
// arcs are taken apart). Only the drawing's own texts are image texts; those inside blocks never are.
template <typename Lists, typename Add>
void PointsBesideLinesAndArcs(const Lists& lists, bool imageTexts, Add& add) {
    for (const TEntJwwTen& point : lists.Points)
        add(point.X, point.Y);
    for (const TEntJwwMoji& text : lists.Texts) {
        TextPoints(text, add);
        if (imageTexts) ImageTextCorner(text, add);
    }
    for (const TEntJwwSunpo& dim : lists.Dimensions)
        DimensionPoints(dim, add);
    for (const TEntJwwSolid& solid : lists.Solids)
        SolidPoints(solid, add);
}

// The contents of a block definition, each point mapped through the placement's matrix.
template <typename Lists, typename Placement>
void AddMappedContents(const Lists& lists, const Placement& m, ExtentsAccumulator& extents) {
    auto add = [&extents, &m](double x, double y) { extents.Add(m.MapX(x, y), m.MapY(x, y)); };
    for (const TEntJwwSen& line : lists.Lines)
        LinePoints(line, add);
    for (const TEntJwwEnko& arc : lists.Arcs)
        ArcPoints(arc, add);
    PointsBesideLinesAndArcs(lists, false, add);
}

} // namespace karvo::jww_extents
