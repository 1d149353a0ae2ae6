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
// so that the two chains of compares run side by side.
inline void AddLines(std::span<const TEntJwwSen> lines, ExtentsAccumulator& extents) {
    ExtentsAccumulator ends;
    for (const TEntJwwSen& line : lines) {
        extents.Add(line.StartX, line.StartY);
        ends.Add(line.EndX, line.EndY);
    }
    extents.Merge(ends);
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

template <typename Add> void ArcPoints(const TEntJwwEnko& arc, Add& add) {
    const EllipseFrame e(arc.CenterX, arc.CenterY, arc.Radius, arc.Flatness, arc.Tilt);
    if (arc.FullCircle != 0) {
        e.AddAxisEnds(add);
        return;
    }
    e.AddAt(arc.StartAngle, add);
    e.AddAt(arc.StartAngle + arc.ArcAngle, add);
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

// Every point of the arcs, points, texts, dimensions and solids of `lists`, kind by kind (the lines
// are taken apart). Only the drawing's own texts are image texts; those inside blocks never are.
template <typename Lists, typename Add>
void PointsBesideLines(const Lists& lists, bool imageTexts, Add& add) {
    for (const TEntJwwEnko& arc : lists.Arcs)
        ArcPoints(arc, add);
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
    PointsBesideLines(lists, false, add);
}

} // namespace karvo::jww_extents
