/*
 * Rounding goes by the role a field plays: Rounder splits each element kind into points, segments,
 * radii, angles and factors, and passes each to a shared helper with the decimals and method set
 * for that role. RoundJwwElementLists applies it to the entries in use of each list.
 * RoundJwwDrawing rounds the top level first, then marks the definitions the tree places, and only
 * after that rounds the marked ones. Values are overwritten in place, so a list handed over twice
 * is rounded twice.
 */
#include "jww/JwwRounding.h"

#include "foundation/Func_.h"
#include "platform/VectorState.h"

#include <algorithm>
#include <cmath>

namespace karvo {

namespace {

constexpr uint8_t kSymbolPointType = 100;
constexpr uint8_t kFirstArcSolidCode = 101;
constexpr double kSameCorner = 1e-14;
// Flatness and scales are ratios with no unit to round to: they keep the finest step, so that rounding
// takes floating noise from them and never changes a shape, whatever the coordinate decimals.
constexpr int kFactorDecimals = 12;

// Limits a stored count to what the vector really holds: with 5 items, a count of 8 gives 5 and a
// count of -1 gives 0.
size_t InUse(size_t size, int32_t count) {
    return std::min(size, static_cast<size_t>(std::max(count, 0)));
}

// The settings by role; the helpers take decimals and tolerance within 0..12 themselves.
struct Rounder {
    const TRoundingSettings& s;

    void Point(double& x, double& y) const { RoundPoint(s.CoordDecimals, s.CoordMethod, x, y); }
    // Both ends go to the helper together, because making a nearly vertical or horizontal segment
    // exact needs the two points at once.
    void Segment(double& x1, double& y1, double& x2, double& y2) const {
        RoundSegment(s.CoordDecimals, s.CoordMethod, s.ToleranceIndex, x1, y1, x2, y2);
    }
    void Factor(double& v) const { RoundLengthMin(kFactorDecimals, s.CoordMethod, v); }
    void Radius(double& r) const { RoundPositiveMin(s.RadiusDecimals, s.RadiusMethod, r); }
    void Angle(double& a) const { RoundAngleDeg(s.AngleDecimals, s.AngleMethod, a); }

    void Line(TEntJwwSen& line) const { Segment(line.StartX, line.StartY, line.EndX, line.EndY); }

    void Arc(TEntJwwEnko& arc) const {
        Point(arc.CenterX, arc.CenterY);
        Radius(arc.Radius);
        // A full circle keeps its start and arc angles as they were read; its tilt and flatness
        // are still rounded below.
        if (arc.FullCircle == 0) {
            Angle(arc.StartAngle);
            Angle(arc.ArcAngle);
        }
        Angle(arc.Tilt);
        Factor(arc.Flatness);
    }

    void PointElement(TEntJwwTen& point) const {
        Point(point.X, point.Y);
        // Angle and scale are rounded only for points of this line type; other points keep
        // whatever those fields hold.
        if (point.Base.LineType != kSymbolPointType) return;
        Angle(point.Angle);
        Factor(point.Scale);
    }

    void Text(TEntJwwMoji& text) const {
        Segment(text.StartX, text.StartY, text.EndX, text.EndY);
        RoundLengthMin(s.TextDecimals, s.TextMethod, text.SizeX);
        RoundLengthMin(s.TextDecimals, s.TextMethod, text.SizeY);
        RoundNonNegative(s.TextDecimals, s.TextMethod, text.Spacing);
        RoundSigned(s.AngleDecimals, s.AngleMethod, text.Angle); // degrees
    }

    void Dimension(TEntJwwSunpo& dim) const {
        Line(dim.Line);
        Text(dim.Text);
        // With an SXF mode of 0 the auxiliary lines and the four points are left untouched.
        if (dim.SxfMode == 0) return;
        Line(dim.AuxLine1);
        Line(dim.AuxLine2);
        PointElement(dim.Point1);
        PointElement(dim.Point2);
        PointElement(dim.Point3);
        PointElement(dim.Point4);
    }

    void Solid(TEntJwwSolid& solid) const {
        const uint8_t code = solid.Base.LineType;
        // From this code on, the corner fields hold other quantities: X1 and Y1 are still a point,
        // but X2 is rounded as a radius, Y2 as a factor, and X3, Y3 and X4 as angles. Treating
        // them as corners would round angles with the coordinate decimals.
        if (code >= kFirstArcSolidCode) {
            Point(solid.X1, solid.Y1);
            Radius(solid.X2);
            Angle(solid.Y3);
            Angle(solid.X4);
            Angle(solid.X3);
            Factor(solid.Y2);
            // Y4 is a length for these two codes only; for the other arc codes it stays as it is.
            if (code == 105 || code == 106) Radius(solid.Y4);
            return;
        }
        auto same = [](double xa, double ya, double xb, double yb) {
            return std::fabs(xa - xb) < kSameCorner && std::fabs(ya - yb) < kSameCorner;
        };
        // Both comparisons come before any rounding, since Segment and Point change the corners
        // being compared.
        const bool twoIsThree = same(solid.X2, solid.Y2, solid.X3, solid.Y3);
        const bool threeIsFour = same(solid.X3, solid.Y3, solid.X4, solid.Y4);
        // A segment or a triangle keeps its repeated corners equal, so that it stays one.
        if (twoIsThree) {
            Segment(solid.X1, solid.Y1, solid.X2, solid.Y2);
            // The rounded corner is copied, not rounded separately: snapping could move corner 2
            // and leave corner 3 behind, turning a triangle into a thin quadrilateral.
            solid.X3 = solid.X2;
            solid.Y3 = solid.Y2;
            if (threeIsFour) {
                solid.X4 = solid.X3;
                solid.Y4 = solid.Y3;
            } else {
                Point(solid.X4, solid.Y4);
            }
        } else if (threeIsFour) {
            Segment(solid.X1, solid.Y1, solid.X2, solid.Y2);
            Segment(solid.X2, solid.Y2, solid.X3, solid.Y3);
            solid.X4 = solid.X3;
            solid.Y4 = solid.Y3;
        } else {
            // Corners are paired as edges 1-2 and 3-4, so each corner is rounded once; the edges
            // 2-3 and 4-1 are not snapped as segments.
            Segment(solid.X1, solid.Y1, solid.X2, solid.Y2);
            Segment(solid.X3, solid.Y3, solid.X4, solid.Y4);
        }
    }

    void Insert(TEntJwwBlock& insert) const {
        Point(insert.X, insert.Y);
        Factor(insert.ScaleX);
        Factor(insert.ScaleY);
        Angle(insert.Angle);
    }
};

template <typename T, typename A, typename F> void Each(std::vector<T, A>& items, int32_t count, const F& f) {
    const size_t n = InUse(items.size(), count);
    for (size_t i = 0; i < n; ++i)
        f(items[i]);
}

} // namespace

void RoundJwwElementLists(TEntJwwElementLists& lists, const TRoundingSettings& settings, bool withInserts) {
    const Rounder r{settings};
    Each(lists.Lines, lists.LineCount, [&](TEntJwwSen& e) { r.Line(e); });
    Each(lists.Arcs, lists.ArcCount, [&](TEntJwwEnko& e) { r.Arc(e); });
    Each(lists.Points, lists.PointCount, [&](TEntJwwTen& e) { r.PointElement(e); });
    Each(lists.Texts, lists.TextCount, [&](TEntJwwMoji& e) { r.Text(e); });
    Each(lists.Dimensions, lists.DimensionCount, [&](TEntJwwSunpo& e) { r.Dimension(e); });
    Each(lists.Solids, lists.SolidCount, [&](TEntJwwSolid& e) { r.Solid(e); });
    if (withInserts) Each(lists.BlockInserts, lists.BlockInsertCount, [&](TEntJwwBlock& e) { r.Insert(e); });
}

void RoundJwwDrawing(TEntJwwElementLists& top, std::vector<TEntJwwBlockDef>& defs, int32_t defCount,
                     const std::vector<TEntJwwBlockTree>& tree, int32_t treeCount,
                     const TRoundingSettings& settings) {
    ClearUpperVectorState();
    RoundJwwElementLists(top, settings, true);
    // A definition placed several times is rounded once: truncation would move it a step each time.
    const size_t usableDefs = InUse(defs.size(), defCount);
    // Flags are collected over the whole tree first, so ten entries naming the same definition
    // still lead to one rounding.
    std::vector<bool> placed(usableDefs, false);
    const size_t entries = InUse(tree.size(), treeCount);
    for (size_t e = 0; e < entries; ++e) {
        const int32_t d = tree[e].DefIndex;
        // An index that is negative or beyond the definitions in use is skipped.
        if (d >= 0 && static_cast<size_t>(d) < usableDefs) placed[static_cast<size_t>(d)] = true;
    }
    // A tree cut at its limits still leaves the definitions beyond the cut flagged; a save writes them.
    for (size_t d = 0; d < usableDefs; ++d)
        if (placed[d] || defs[d].ReferencedInTree) RoundJwwElementLists(defs[d], settings, false);
}

} // namespace karvo
