// Block-insert transforms of points, point symbols, elliptic arcs and texts.
#include "foundation/graph_f.h"

#include "foundation/graph_f_curves.h"

#include <cmath>
#include <utility>

namespace karvo {

using graph_f_detail::kPi;
using graph_f_detail::kTwoPi;
using graph_f_detail::TMatrix;
using graph_f_detail::TPoint;

namespace {

bool IsIdentity(double a, double b, double c, double d) {
    return std::fabs(a - 1) <= 1e-14 && std::fabs(b) <= 1e-14 && std::fabs(c) <= 1e-14 &&
           std::fabs(d - 1) <= 1e-14;
}

// A uniform scale, possibly mirrored, without turning.
bool IsDirect(double a, double b, double c, double d) {
    return std::fabs(std::fabs(a) - std::fabs(d)) <= 1e-14 && std::fabs(b) <= 1e-14 && std::fabs(c) <= 1e-14;
}

// Below this the mapped curve is taken as laid onto a line.
constexpr double kMinFlatness = 1e-12;

} // namespace

void TransformPointByBlock(double& xOut, double& yOut, double x, double y, double scale, double x0, double y0,
                           double a, double b, double c, double d) {
    const TPoint p = TMatrix{x0, y0, a, b, c, d}.Map(x, y);
    xOut = p.X / scale;
    yOut = p.Y / scale;
}

void TransformSegmentByBlock(double& x1Out, double& y1Out, double& x2Out, double& y2Out, double x1, double y1,
                             double x2, double y2, double scale, double x0, double y0, double a, double b,
                             double c, double d) {
    TransformPointByBlock(x1Out, y1Out, x1, y1, scale, x0, y0, a, b, c, d);
    TransformPointByBlock(x2Out, y2Out, x2, y2, scale, x0, y0, a, b, c, d);
}

TPointSymbolPlacement TransformPointEntityByBlock(int32_t lineType, int32_t code, double x, double y,
                                                  double angle, double pointScale, double scale, double x0,
                                                  double y0, double a, double b, double c, double d) {
    TPointSymbolPlacement result;
    TransformPointByBlock(result.X, result.Y, x, y, scale, x0, y0, a, b, c, d);
    if (lineType != 100) return result; // only these points carry a symbol
    result.Code = code;
    result.PointScale = pointScale;
    // The symbol follows its own direction through the matrix. Turning it by the mapped x axis alone
    // would leave a mirrored arrowhead pointing the old way and ignore stretching.
    const double dirX = (a * std::cos(angle) + b * std::sin(angle)) / scale;
    const double dirY = (c * std::cos(angle) + d * std::sin(angle)) / scale;
    double delta = 0; // a matrix that collapses the direction leaves the symbol as it was
    if (std::fabs(dirX) >= 1e-14 || std::fabs(dirY) >= 1e-14) {
        delta = std::remainder(VectorAngle(dirX, dirY) - angle, kTwoPi);
        if (delta <= -kPi) delta += kTwoPi; // (-pi, pi]
    }
    result.Angle = angle + delta;
    return result;
}

TEllipsePlacement TransformEllipseByBlock(int32_t full, double cx, double cy, double r, double k, double s,
                                          double w, double tilt, double x0, double y0, double a, double b,
                                          double c, double d) {
    const TMatrix m{x0, y0, a, b, c, d};
    const graph_f_detail::TCurve own = graph_f_detail::MakeCurve(0, 0, r, k, tilt);
    // Mapped P(t) minus the mapped centre: the matrix's linear part applied to P(t) - centre.
    auto offset = [&](double t) {
        const TPoint p = own.At(t);
        return TPoint{a * p.X + b * p.Y, c * p.X + d * p.Y};
    };
    auto reach = [&](double t) {
        const TPoint p = offset(t);
        return std::hypot(p.X, p.Y);
    };

    TEllipsePlacement result;
    const TPoint centre = m.Map(cx, cy);
    result.CenterX = centre.X;
    result.CenterY = centre.Y;

    // Major axis: the parameter in [0, pi] whose mapped point lies farthest from the mapped centre.
    double best = 0;
    if (!IsDirect(a, b, c, d)) {
        double bestReach = reach(0);
        constexpr double firstStep = 0.1 * kPi;
        for (int i = 1; i <= 10; ++i) {
            const double t = i * firstStep;
            const double dt = reach(t);
            if (dt > bestReach) {
                best = t;
                bestReach = dt;
            }
        }
        // Each refining pass samples 21 points at a tenth of the previous step, from one previous step
        // before the best so far. Only a strictly greater reach moves the best.
        double previousStep = firstStep;
        for (int pass = 1; pass <= 15; ++pass) {
            const double step = firstStep * std::pow(10.0, -pass);
            const double from = best - previousStep;
            for (int i = 0; i <= 20; ++i) {
                const double t = from + i * step;
                const double dt = reach(t);
                if (dt > bestReach) {
                    best = t;
                    bestReach = dt;
                }
            }
            previousStep = step;
        }
    }
    const TPoint major = offset(best);
    result.Radius = std::hypot(major.X, major.Y);
    result.Tilt = VectorAngle(major.X, major.Y);

    // In the new curve's frame. Q lies on the diameter conjugate to the major axis.
    auto ownFrame = [&](TPoint p) {
        return TPoint{RotateX(p.X, p.Y, 0, 0, -result.Tilt), RotateY(p.X, p.Y, 0, 0, -result.Tilt)};
    };
    const TPoint q = ownFrame(offset(best + kPi / 2));
    double h = std::sqrt(std::fabs(result.Radius * result.Radius - q.X * q.X));
    if (h < 1e-12) h = 1e-12;
    result.Flatness = std::fabs(q.Y) / h;

    if (full == 1) {
        result.Start = s;
        result.Sweep = w;
        return result;
    }
    const double lo = std::fmin(s, s + w);
    const double hi = std::fmax(s, s + w);
    if (result.Flatness < kMinFlatness) {
        // A curve laid onto a line has no sides to tell its parameters apart: a mapped point sits at
        // r' cos t along the new axis whatever the matrix was, so the arc keeps its parameters.
        result.Start = graph_f_detail::NormalizeHalfOpen(lo);
        result.Sweep = graph_f_detail::NormalizeHalfOpen(hi - lo);
        return result;
    }
    auto newParameter = [&](double t) {
        const TPoint p = ownFrame(offset(t));
        return VectorAngle(p.X, p.Y / result.Flatness);
    };
    const double newLo = newParameter(lo);
    const double newHi = newParameter(hi);
    const double newMid = newParameter(s + w / 2);
    double d1 = newHi - newLo;
    if (d1 < 0) d1 += kTwoPi;
    double d2 = newMid - newLo;
    if (d2 < 0) d2 += kTwoPi;
    if (d1 >= d2) {
        // The middle stayed between the ends: same orientation.
        result.Start = newLo;
        result.Sweep = d1;
    } else {
        // The mapping reversed the orientation.
        result.Start = newHi;
        result.Sweep = newLo - newHi;
        if (result.Sweep < 0) result.Sweep += kTwoPi;
    }
    return result;
}

TTextPlacement TransformTextByBlock(int32_t kind, double x1, double y1, double x2, double y2, double width,
                                    double height, double spacing, double scale, double x0, double y0,
                                    double a, double b, double c, double d) {
    TTextPlacement result;
    TransformSegmentByBlock(result.X1, result.Y1, result.X2, result.Y2, x1, y1, x2, y2, scale, x0, y0, a, b,
                            c, d);
    if (IsIdentity(a, b, c, d)) {
        result.RawWidth = width / scale;
        result.RawHeight = height / scale;
        result.RawSpacing = spacing / scale;
        result.Kind = kind;
    } else {
        const TMatrix m{x0, y0, a, b, c, d};
        const double theta = VectorAngle(x2 - x1, y2 - y1);
        const double upright = theta + kPi / 2;
        const TPoint start = m.Map(x1, y1);
        const TPoint end = m.Map(x2, y2);
        const TPoint widthEnd = m.Map(x1 + width * std::cos(theta), y1 + width * std::sin(theta));
        const TPoint spacingEnd = m.Map(x1 + spacing * std::cos(theta), y1 + spacing * std::sin(theta));
        const TPoint heightEnd = m.Map(x1 + height * std::cos(upright), y1 + height * std::sin(upright));
        result.RawWidth = Distance(start.X, start.Y, widthEnd.X, widthEnd.Y) / scale;
        result.RawSpacing = Distance(start.X, start.Y, spacingEnd.X, spacingEnd.Y) / scale;
        result.RawHeight = PerpDistance(start.X, start.Y, end.X, end.Y, heightEnd.X, heightEnd.Y) / scale;
        if (a * d < 0) {
            // A mirrored text still reads from its start.
            std::swap(result.X1, result.X2);
            std::swap(result.Y1, result.Y2);
        }
        // The last three decimal digits of the kind do not survive a transform.
        result.Kind = (kind / 1000) * 1000;
    }
    result.Width = RoundDecimals(4, 2, result.RawWidth);
    if (result.Width < 1e-4) result.Width = 1e-4;
    result.Height = RoundDecimals(4, 2, result.RawHeight);
    if (result.Height < 1e-4) result.Height = 1e-4;
    result.Spacing = RoundDecimals(4, 2, result.RawSpacing);
    return result;
}

TTextPlacement TransformCenteredTextByBlock(int32_t kind, const std::string& text, double x1, double y1,
                                            double x2, double y2, double width, double height, double spacing,
                                            double scale, double x0, double y0, double a, double b, double c,
                                            double d) {
    TTextPlacement result =
        TransformTextByBlock(kind, x1, y1, x2, y2, width, height, spacing, scale, x0, y0, a, b, c, d);
    if (IsIdentity(a, b, c, d)) return result;
    const double midX = (result.X1 + result.X2) / 2;
    const double midY = (result.Y1 + result.Y2) / 2;
    const double theta = VectorAngle(result.X2 - result.X1, result.Y2 - result.Y1);
    const double half = TextRunLength(text, result.Width, result.Spacing) / 2;
    result.X1 = midX - half * std::cos(theta);
    result.Y1 = midY - half * std::sin(theta);
    result.X2 = midX + half * std::cos(theta);
    result.Y2 = midY + half * std::sin(theta);
    return result;
}

} // namespace karvo
