#include "jww/JwwPick.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/graph_f.h"
#include "platform/VectorState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace karvo {

namespace {

constexpr uint16_t kAuxiliary = 9;       // pen colour and line type of auxiliary elements
constexpr uint16_t kVerticalText = 0x20; // flag bit: the drawer exchanges width and height

// ---- Conservative reach tests ----
// A pick farther from an element's bounding box than the element's tests can reach never hits and
// never snaps, so those tests are skipped. The tests round in doubles to a few units of 1e-16 of the
// magnitudes involved and widen segment ends by 1e-14; the slack (1e-12 plus 1e-9 of the magnitudes)
// lies far beyond that, so the skip never changes a result. A value that is not finite makes the
// slack NaN or infinite, and then nothing is skipped.

// The pick with the part of the magnitudes that is the same for every element.
struct Pick {
    double X, Y, Tol, Magnitude;
    Pick(double x, double y, double tol)
        : X(x), Y(y), Tol(tol), Magnitude((std::fabs(x) + std::fabs(y)) + std::fabs(tol)) {}
};

// The reach tests run for every element: they are forced inline, and their sums are written as
// trees (the compiler keeps the order of floating-point additions, and a chain of them would cost
// more than the rest of the test).
double Slack(double elementMagnitude, const Pick& p) {
    return 1e-12 + 1e-9 * (elementMagnitude + p.Magnitude);
}

bool Beyond(double lo, double hi, double p, double reach) {
    return p < lo - reach || p > hi + reach;
}

// Segment tests reach no farther than the tolerance from the segment. `extraMagnitude`: that of the
// mapping, for a segment mapped out of a block.
[[gnu::always_inline]] inline bool SegmentOutOfReach(double x1, double y1, double x2, double y2,
                                                     const Pick& p, double extraMagnitude = 0) {
    const double m = ((std::fabs(x1) + std::fabs(y1)) + (std::fabs(x2) + std::fabs(y2))) + extraMagnitude;
    const double reach = p.Tol + Slack(m, p);
    return Beyond(std::min(x1, x2), std::max(x1, x2), p.X, reach) ||
           Beyond(std::min(y1, y2), std::max(y1, y2), p.Y, reach);
}

// Curve tests (band, end squares, chords) stay within the circle of radius r max(1, |k|) about the
// centre, widened by the tolerance; inside a block within that circle's mapped bounding box.
[[gnu::always_inline]] inline bool CurveOutOfReach(double cx, double cy, double r, double k, const Pick& p) {
    const double radius = std::fabs(r) * std::max(1.0, std::fabs(k));
    const double m = (std::fabs(cx) + std::fabs(cy)) + radius;
    const double reach = (radius + p.Tol) + Slack(m, p);
    return std::fabs(p.X - cx) > reach || std::fabs(p.Y - cy) > reach;
}

bool MappedCurveOutOfReach(double cx, double cy, double r, double k, const JwwPlacement& t, const Pick& p) {
    const double radius = std::fabs(r) * std::max(1.0, std::fabs(k));
    const double mx = t.MapX(cx, cy);
    const double my = t.MapY(cx, cy);
    const double spreadX = (std::fabs(t.A) + std::fabs(t.B)) * radius;
    const double spreadY = (std::fabs(t.C) + std::fabs(t.D)) * radius;
    const double m = ((std::fabs(mx) + std::fabs(my)) + (std::fabs(t.X0) + std::fabs(t.Y0))) +
                     ((std::fabs(t.A) + std::fabs(t.B)) + (std::fabs(t.C) + std::fabs(t.D))) *
                         ((std::fabs(cx) + std::fabs(cy)) + radius);
    const double slack = Slack(m, p);
    return std::fabs(p.X - mx) > (spreadX + p.Tol) + slack || std::fabs(p.Y - my) > (spreadY + p.Tol) + slack;
}

// The text box starts at the start point and reaches no farther than its length plus its height
// from it, widened by the tolerance on both axes of the box.
[[gnu::always_inline]] inline bool TextBoxOutOfReach(double x1, double y1, double x2, double y2, double h,
                                                     const Pick& p) {
    const double dx = std::fabs(x2 - x1);
    const double dy = std::fabs(y2 - y1);
    const double m = ((std::fabs(x1) + std::fabs(y1)) + (std::fabs(x2) + std::fabs(y2))) + std::fabs(h);
    const double reach = ((dx + dy) + (std::fabs(h) + 2 * p.Tol)) + Slack(m, p);
    return std::fabs(p.X - x1) > reach || std::fabs(p.Y - y1) > reach;
}

bool SameCorner(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) < 1e-14 && std::fabs(y1 - y2) < 1e-14;
}

// The box height of a text: its height, or its width for a vertical text.
double BoxHeight(const TEntJwwMoji& text) {
    return (text.Base.Flags & kVerticalText) != 0 ? text.SizeX : text.SizeY;
}

class Search {
public:
    Search(const JwwDrawingView& drawing, const TgraAttribute& attributes, double px, double py, double tol,
           bool snap)
        : drawing_(drawing), px_(px), py_(py), tol_(tol), pick_(px, py, tol), snap_(snap),
          showAux_(attributes.GetShowAux()) {
        for (int32_t i = 0; i < TgraAttribute::LayerTableSize; ++i)
            hidden_[static_cast<size_t>(i)] = attributes.GetLayerState(i) == 3;
    }

    bool Run(JwwPickResult& r) {
        r = JwwPickResult{};
        if (SearchLists(JwwElementSpans(drawing_.Elements), nullptr, r)) return true;
        const bool stopped = !ForEachPlacedDefinition(
            drawing_, [&](int32_t index, const TEntJwwBlockTree& entry, const TEntJwwBlockDef& def) {
                const JwwPlacement m(entry);
                matrixMagnitude_ = (std::fabs(m.A) + std::fabs(m.B)) + (std::fabs(m.C) + std::fabs(m.D));
                offsetMagnitude_ = std::fabs(m.X0) + std::fabs(m.Y0);
                r.TreeIndex = index;
                return !SearchLists(JwwElementSpans(def), &m, r);
            });
        if (stopped) return true;
        r = JwwPickResult{};
        return false;
    }

private:
    // The element arrays of one list in the search order; `m` is the entry's placement, nullptr for
    // the drawing's own elements.
    bool SearchLists(const JwwElementSpans& e, const JwwPlacement* m, JwwPickResult& r) {
        return SearchKind(e.Points, JwwKindPoint, r,
                          [&](const TEntJwwTen& x) { return TestPoint(x, m, r); }) ||
               SearchKind(e.Lines, JwwKindLine, r, [&](const TEntJwwSen& x) { return TestLine(x, m, r); }) ||
               SearchKind(e.Arcs, JwwKindArc, r, [&](const TEntJwwEnko& x) { return TestArc(x, m, r); }) ||
               SearchKind(e.Texts, JwwKindText, r, [&](const TEntJwwMoji& x) { return TestText(x, m, r); }) ||
               SearchKind(e.Dimensions, JwwKindDimension, r,
                          [&](const TEntJwwSunpo& x) { return TestDimension(x, m, r); }) ||
               SearchKind(e.Solids, JwwKindSolid, r,
                          [&](const TEntJwwSolid& x) { return TestSolid(x, m, r); });
    }

    // The test is a template argument, not a function pointer: the per-element work then inlines,
    // which a pass over millions of elements needs.
    template <typename Element, typename Test>
    static bool SearchKind(std::span<const Element> elements, int32_t kind, JwwPickResult& r, Test&& test) {
        r.Kind = kind;
        for (size_t i = 0; i < elements.size(); ++i) {
            if (test(elements[i])) {
                r.Index = static_cast<int32_t>(i);
                return true;
            }
        }
        return false;
    }

    // `lineLike`: lines, arcs, solids and dimension lines are auxiliary also by line type 9.
    bool Visible(const TEntJwwBase& b, bool lineLike) const {
        const int32_t layer = b.LayerGroup * 16 + b.Layer;
        if (layer < TgraAttribute::LayerTableSize && hidden_[static_cast<size_t>(layer)]) return false;
        if (showAux_) return true;
        return b.PenColor != kAuxiliary && !(lineLike && b.LineType == kAuxiliary);
    }

    // ---- Shapes, in the drawing's own coordinates (m == nullptr) or through a placement ----

    bool Point(double x, double y, const JwwPlacement* m, JwwPickResult& r) const {
        if (m == nullptr) {
            if (!HitTestPoint(x, y, px_, py_, tol_)) return false;
            if (snap_) {
                r.SnapX = x;
                r.SnapY = y;
            }
            return true;
        }
        if (snap_)
            return SnapToPointInBlock(r.SnapX, r.SnapY, x, y, m->X0, m->Y0, m->A, m->B, m->C, m->D, px_, py_,
                                      tol_);
        return HitTestPointInBlock(x, y, m->X0, m->Y0, m->A, m->B, m->C, m->D, px_, py_, tol_);
    }

    bool Segment(double x1, double y1, double x2, double y2, const JwwPlacement* m, JwwPickResult& r) const {
        if (m == nullptr) {
            if (SegmentOutOfReach(x1, y1, x2, y2, pick_)) return false;
            if (snap_) return SnapToSegmentEnd(r.SnapX, r.SnapY, x1, y1, x2, y2, px_, py_, tol_);
            return HitTestSegment(x1, y1, x2, y2, px_, py_, tol_);
        }
        const double extra = offsetMagnitude_ + matrixMagnitude_ * ((std::fabs(x1) + std::fabs(y1)) +
                                                                    (std::fabs(x2) + std::fabs(y2)));
        if (SegmentOutOfReach(m->MapX(x1, y1), m->MapY(x1, y1), m->MapX(x2, y2), m->MapY(x2, y2), pick_,
                              extra))
            return false;
        if (snap_)
            return SnapToSegmentEndInBlock(r.SnapX, r.SnapY, x1, y1, x2, y2, m->X0, m->Y0, m->A, m->B, m->C,
                                           m->D, px_, py_, tol_);
        return HitTestSegmentInBlock(x1, y1, x2, y2, m->X0, m->Y0, m->A, m->B, m->C, m->D, px_, py_, tol_);
    }

    bool TextBox(const TEntJwwMoji& t, const JwwPlacement* m, JwwPickResult& r) const {
        const double h = BoxHeight(t);
        if (m == nullptr) {
            if (TextBoxOutOfReach(t.StartX, t.StartY, t.EndX, t.EndY, h, pick_)) return false;
            if (snap_)
                return SnapToTextEnd(r.SnapX, r.SnapY, t.StartX, t.StartY, t.EndX, t.EndY, h, px_, py_, tol_);
            return HitTestTextBox(t.StartX, t.StartY, t.EndX, t.EndY, h, px_, py_, tol_);
        }
        // Inside a block the box is a four-corner test, which accepts picks far away when the box
        // collapses: no reach test here.
        if (snap_)
            return SnapToTextBoxCornerInBlock(r.SnapX, r.SnapY, t.StartX, t.StartY, t.EndX, t.EndY, h, m->X0,
                                              m->Y0, m->A, m->B, m->C, m->D, px_, py_, tol_);
        return HitTestTextBoxInBlock(t.StartX, t.StartY, t.EndX, t.EndY, h, m->X0, m->Y0, m->A, m->B, m->C,
                                     m->D, px_, py_, tol_);
    }

    // An elliptic curve inside a block: arcs, and arc solids, which are hit by their outline there.
    bool CurveInBlock(int32_t full, double cx, double cy, double r, double k, double s, double w, double tilt,
                      const JwwPlacement& m, JwwPickResult& res) const {
        if (MappedCurveOutOfReach(cx, cy, r, k, m, pick_)) return false;
        if (snap_)
            return SnapToArcInBlock(res.SnapX, res.SnapY, full, cx, cy, r, k, s, w, tilt, m.X0, m.Y0, m.A,
                                    m.B, m.C, m.D, px_, py_, tol_);
        return HitTestArcInBlock(full, cx, cy, r, k, s, w, tilt, m.X0, m.Y0, m.A, m.B, m.C, m.D, px_, py_,
                                 tol_);
    }

    // ---- Element kinds ----

    bool TestPoint(const TEntJwwTen& p, const JwwPlacement* m, JwwPickResult& r) {
        return Visible(p.Base, false) && Point(p.X, p.Y, m, r);
    }

    bool TestLine(const TEntJwwSen& l, const JwwPlacement* m, JwwPickResult& r) {
        return Visible(l.Base, true) && Segment(l.StartX, l.StartY, l.EndX, l.EndY, m, r);
    }

    bool TestArc(const TEntJwwEnko& a, const JwwPlacement* m, JwwPickResult& r) {
        if (!Visible(a.Base, true)) return false;
        if (m != nullptr)
            return CurveInBlock(a.FullCircle, a.CenterX, a.CenterY, a.Radius, a.Flatness, a.StartAngle,
                                a.ArcAngle, a.Tilt, *m, r);
        if (CurveOutOfReach(a.CenterX, a.CenterY, a.Radius, a.Flatness, pick_)) return false;
        if (snap_)
            return SnapToArcOrEllipse(r.SnapX, r.SnapY, a.FullCircle, a.CenterX, a.CenterY, a.Radius,
                                      a.Flatness, a.StartAngle, a.ArcAngle, a.Tilt, px_, py_, tol_);
        return HitTestArcOrEllipse(a.FullCircle, a.CenterX, a.CenterY, a.Radius, a.Flatness, a.StartAngle,
                                   a.ArcAngle, a.Tilt, px_, py_, tol_);
    }

    bool TestText(const TEntJwwMoji& t, const JwwPlacement* m, JwwPickResult& r) {
        return Visible(t.Base, false) && TextBox(t, m, r);
    }

    bool TestDimension(const TEntJwwSunpo& d, const JwwPlacement* m, JwwPickResult& r) {
        auto line = [&](const TEntJwwSen& l, bool& hit) {
            if (!Visible(l.Base, true)) return false;
            hit = Segment(l.StartX, l.StartY, l.EndX, l.EndY, m, r);
            return true;
        };
        auto point = [&](const TEntJwwTen& p, bool& hit) {
            if (!Visible(p.Base, false)) return false;
            hit = Point(p.X, p.Y, m, r);
            return true;
        };
        bool hit = false;
        // Each part is tried only while the parts before it were visible.
        if (!line(d.Line, hit) || hit) return hit;
        if (!Visible(d.Text.Base, false)) return false;
        if (TextBox(d.Text, m, r)) return true;
        if (d.SxfMode == 0) return false;
        for (const TEntJwwSen* l : {&d.AuxLine1, &d.AuxLine2})
            if (!line(*l, hit) || hit) return hit;
        for (const TEntJwwTen* p : {&d.Point1, &d.Point2, &d.Point3, &d.Point4})
            if (!point(*p, hit) || hit) return hit;
        return false;
    }

    bool TestSolid(const TEntJwwSolid& s, const JwwPlacement* m, JwwPickResult& r) {
        if (!Visible(s.Base, true)) return false;
        return s.Base.LineType < 101 ? CornerSolid(s, m, r) : ArcSolid(s, m, r);
    }

    // Tested by its corners: two equal corners make it a segment or a triangle.
    bool CornerSolid(const TEntJwwSolid& s, const JwwPlacement* m, JwwPickResult& r) const {
        if (SameCorner(s.X2, s.Y2, s.X3, s.Y3)) return Segment(s.X1, s.Y1, s.X2, s.Y2, m, r);
        if (SameCorner(s.X4, s.Y4, s.X3, s.Y3)) {
            if (m == nullptr) {
                if (snap_)
                    return SnapToTriangleCorner(r.SnapX, r.SnapY, s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3, px_,
                                                py_, tol_);
                return HitTestTriangle(s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3, px_, py_, tol_);
            }
            if (snap_)
                return SnapToTriangleCornerInBlock(r.SnapX, r.SnapY, s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3,
                                                   m->X0, m->Y0, m->A, m->B, m->C, m->D, px_, py_, tol_);
            return HitTestTriangleInBlock(s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3, m->X0, m->Y0, m->A, m->B, m->C,
                                          m->D, px_, py_, tol_);
        }
        if (m == nullptr) {
            if (snap_)
                return SnapToQuadCorner(r.SnapX, r.SnapY, s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3, s.X4, s.Y4, px_,
                                        py_, tol_);
            return HitTestQuad(s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3, s.X4, s.Y4, px_, py_, tol_);
        }
        if (snap_)
            return SnapToQuadCornerInBlock(r.SnapX, r.SnapY, s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3, s.X4, s.Y4,
                                           m->X0, m->Y0, m->A, m->B, m->C, m->D, px_, py_, tol_);
        return HitTestQuadInBlock(s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3, s.X4, s.Y4, m->X0, m->Y0, m->A, m->B,
                                  m->C, m->D, px_, py_, tol_);
    }

    // The eight values of an arc solid: centre, radius, flatness, tilt, start angle, arc angle, and the
    // sub-kind (codes 101 and 111, its integer part) or the inner radius (rings 105 and 106).
    bool ArcSolid(const TEntJwwSolid& s, const JwwPlacement* m, JwwPickResult& r) const {
        const double cx = s.X1, cy = s.Y1, rad = s.X2, k = s.Y2, tilt = s.X3, start = s.Y3, sweep = s.X4;
        const double subKind = std::trunc(s.Y4);
        const double tol = tol_;
        switch (s.Base.LineType) {
        case 111:
            // Sub-kind 0 is the arc; every other value the whole curve.
            if (m != nullptr)
                return CurveInBlock(subKind == 0 ? 0 : 1, cx, cy, rad, k, start, sweep, tilt, *m, r);
            if (subKind == 0) {
                if (snap_)
                    return SnapToArc(r.SnapX, r.SnapY, cx, cy, rad, k, start, sweep, tilt, px_, py_, tol);
                return HitTestArc(cx, cy, rad, k, start, sweep, tilt, px_, py_, tol);
            }
            if (snap_) return SnapToEllipse(r.SnapX, r.SnapY, cx, cy, rad, k, tilt, px_, py_, tol);
            return HitTestEllipse(cx, cy, rad, k, tilt, px_, py_, tol);
        case 101:
            if (subKind == 100) {
                // The whole disc; inside a block only its outline.
                if (m != nullptr)
                    return CurveInBlock(1, cx, cy, rad, k, 0, 2 * std::numbers::pi, tilt, *m, r);
                if (snap_) return SnapToEllipseArea(r.SnapX, r.SnapY, cx, cy, rad, k, tilt, px_, py_, tol);
                return HitTestEllipseArea(cx, cy, rad, k, tilt, px_, py_, tol);
            }
            if (subKind == 0) return Sector(cx, cy, rad, k, start, sweep, tilt, m, r);
            if (subKind == 5) return Bow(cx, cy, rad, k, start, sweep, tilt, m, r);
            return ArcOutside(cx, cy, rad, k, start, sweep, tilt, m, r);
        case 105:
        case 106:
            return Ring(s.Base.LineType == 105 ? 0 : 1, cx, cy, rad, k, start, sweep, tilt, s.Y4, m, r);
        default:
            // Other arc-solid codes are drawn as nothing, so there is nothing to pick.
            return false;
        }
    }

    bool Sector(double cx, double cy, double rad, double k, double s, double w, double tilt,
                const JwwPlacement* m, JwwPickResult& r) const {
        if (m == nullptr) {
            if (snap_) return SnapToSector(r.SnapX, r.SnapY, cx, cy, rad, k, s, w, tilt, px_, py_, tol_);
            return HitTestSector(cx, cy, rad, k, s, w, tilt, px_, py_, tol_);
        }
        if (snap_)
            return SnapToSectorInBlock(r.SnapX, r.SnapY, cx, cy, rad, k, s, w, tilt, m->X0, m->Y0, m->A, m->B,
                                       m->C, m->D, px_, py_, tol_);
        return HitTestSectorInBlock(cx, cy, rad, k, s, w, tilt, m->X0, m->Y0, m->A, m->B, m->C, m->D, px_,
                                    py_, tol_);
    }

    bool Bow(double cx, double cy, double rad, double k, double s, double w, double tilt,
             const JwwPlacement* m, JwwPickResult& r) const {
        if (m == nullptr) {
            if (snap_) return SnapToBow(r.SnapX, r.SnapY, cx, cy, rad, k, s, w, tilt, px_, py_, tol_);
            return HitTestBow(cx, cy, rad, k, s, w, tilt, px_, py_, tol_);
        }
        if (snap_)
            return SnapToBowInBlock(r.SnapX, r.SnapY, cx, cy, rad, k, s, w, tilt, m->X0, m->Y0, m->A, m->B,
                                    m->C, m->D, px_, py_, tol_);
        return HitTestBowInBlock(cx, cy, rad, k, s, w, tilt, m->X0, m->Y0, m->A, m->B, m->C, m->D, px_, py_,
                                 tol_);
    }

    bool ArcOutside(double cx, double cy, double rad, double k, double s, double w, double tilt,
                    const JwwPlacement* m, JwwPickResult& r) const {
        if (m == nullptr) {
            if (snap_) return SnapToArcOutside(r.SnapX, r.SnapY, cx, cy, rad, k, s, w, tilt, px_, py_, tol_);
            return HitTestArcOutside(cx, cy, rad, k, s, w, tilt, px_, py_, tol_);
        }
        if (snap_)
            return SnapToArcOutsideInBlock(r.SnapX, r.SnapY, cx, cy, rad, k, s, w, tilt, m->X0, m->Y0, m->A,
                                           m->B, m->C, m->D, px_, py_, tol_);
        return HitTestArcOutsideInBlock(cx, cy, rad, k, s, w, tilt, m->X0, m->Y0, m->A, m->B, m->C, m->D, px_,
                                        py_, tol_);
    }

    bool Ring(int32_t widthRule, double cx, double cy, double rad, double k, double s, double w, double tilt,
              double rIn, const JwwPlacement* m, JwwPickResult& r) const {
        if (m == nullptr) {
            if (snap_)
                return SnapToRing(r.SnapX, r.SnapY, widthRule, cx, cy, rad, k, s, w, tilt, rIn, px_, py_,
                                  tol_);
            return HitTestRing(widthRule, cx, cy, rad, k, s, w, tilt, rIn, px_, py_, tol_);
        }
        if (snap_)
            return SnapToRingInBlock(r.SnapX, r.SnapY, widthRule, cx, cy, rad, k, s, w, tilt, rIn, m->X0,
                                     m->Y0, m->A, m->B, m->C, m->D, px_, py_, tol_);
        return HitTestRingInBlock(widthRule, cx, cy, rad, k, s, w, tilt, rIn, m->X0, m->Y0, m->A, m->B, m->C,
                                  m->D, px_, py_, tol_);
    }

    const JwwDrawingView& drawing_;
    double px_;
    double py_;
    double tol_;
    Pick pick_;
    // The magnitude of the current block entry's matrix and offset, for the slack of mapped points.
    double matrixMagnitude_ = 0;
    double offsetMagnitude_ = 0;
    bool snap_;
    bool showAux_;
    std::array<bool, TgraAttribute::LayerTableSize> hidden_{};
};

} // namespace

const TgraAttribute& JwwSearchAttributes() {
    static const TgraAttribute defaults;
    return GraAttribute ? *GraAttribute : defaults;
}

bool FindJwwElementAt(const JwwDrawingView& drawing, const TgraAttribute& attributes, double x, double y,
                      double tolerance, JwwPickResult& result) {
    ClearUpperVectorState();
    return Search(drawing, attributes, x, y, tolerance, false).Run(result);
}

bool FindJwwSnapPointAt(const JwwDrawingView& drawing, const TgraAttribute& attributes, double x, double y,
                        double tolerance, JwwPickResult& result) {
    ClearUpperVectorState();
    return Search(drawing, attributes, x, y, tolerance, true).Run(result);
}

bool FindJwwElementAt(const JwwDrawingView& drawing, double x, double y, double tolerance, int32_t& kind,
                      int32_t& treeIndex, int32_t& index) {
    JwwPickResult r;
    const bool found = FindJwwElementAt(drawing, JwwSearchAttributes(), x, y, tolerance, r);
    kind = r.Kind;
    treeIndex = r.TreeIndex;
    index = r.Index;
    return found;
}

bool FindJwwSnapPointAt(const JwwDrawingView& drawing, double x, double y, double tolerance, int32_t& kind,
                        int32_t& treeIndex, int32_t& index, double& snapX, double& snapY) {
    JwwPickResult r;
    const bool found = FindJwwSnapPointAt(drawing, JwwSearchAttributes(), x, y, tolerance, r);
    kind = r.Kind;
    treeIndex = r.TreeIndex;
    index = r.Index;
    snapX = r.SnapX;
    snapY = r.SnapY;
    return found;
}

} // namespace karvo
