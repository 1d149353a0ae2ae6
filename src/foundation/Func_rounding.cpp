// Rounding of drawing coordinates, radii, angles and text sizes to a chosen number of decimals.
#include "foundation/Func_.h"

#include <cmath>

namespace karvo {

namespace {

// The pi of the angle conversion, used both ways so that a rounded angle converts back exactly.
constexpr long double kPi15 = 3.14159265358979L;

// Truncation of |x| * f + h with h = 0.5 for method 0, else 0, then divided by f. Formed in extended
// precision (64-bit mantissa); truncl, because an integer cast overflows from about 9.2e18 (12
// decimals of a coordinate above 9.2e6).
double RoundMagnitude(int n, int m, long double x) {
    const long double f = PowerOfTen(n);
    const long double h = m == 0 ? 0.5L : 0.0L;
    return static_cast<double>(std::truncl(std::fabs(x) * f + h) / f);
}

double WithSignOf(double magnitude, long double x) {
    return x < 0 ? -magnitude : magnitude;
}

double Step(int n) {
    return 1.0 / PowerOfTen(n);
}

} // namespace

double PowerOfTen(int n) {
    if (n < 0) n = 0;
    if (n > 12) n = 12;
    double f = 1;
    for (int i = 0; i < n; ++i)
        f *= 10; // every power up to 1e12 is exact
    return f;
}

void RoundLengthMin(int n, int m, double& x) {
    double r = RoundMagnitude(n, m, x);
    if (r < Step(n)) r = Step(n);
    x = WithSignOf(r, x);
}

void RoundPoint(int n, int m, double& x, double& y) {
    x = WithSignOf(RoundMagnitude(n, m, x), x);
    y = WithSignOf(RoundMagnitude(n, m, y), y);
}

void RoundSegment(int n, int m, int t, double& x1, double& y1, double& x2, double& y2) {
    const double rx1 = WithSignOf(RoundMagnitude(n, m, x1), x1);
    const double ry1 = WithSignOf(RoundMagnitude(n, m, y1), y1);
    double rx2 = WithSignOf(RoundMagnitude(n, m, x2), x2);
    double ry2 = WithSignOf(RoundMagnitude(n, m, y2), y2);
    const double s = 1.0 / PowerOfTen(t);
    // The slope is judged on the values before rounding.
    const double dx = std::fabs(x2 - x1);
    const double dy = std::fabs(y2 - y1);
    if (dx <= s && dx < dy) rx2 = rx1; // nearly vertical
    if (dy <= s && dy < dx) ry2 = ry1; // nearly horizontal
    if (std::fabs(rx2 - rx1) <= 1e-12 && std::fabs(ry2 - ry1) <= 1e-12) {
        // A segment never collapses to a point: it keeps one tolerance step along x.
        rx2 = rx1 + s;
        ry2 = ry1;
    }
    x1 = rx1;
    y1 = ry1;
    x2 = rx2;
    y2 = ry2;
}

void RoundPositiveMin(int n, int m, double& r) {
    double v = RoundMagnitude(n, m, r);
    if (v < Step(n)) v = Step(n);
    r = v;
}

void RoundSigned(int n, int m, double& v) {
    v = WithSignOf(RoundMagnitude(n, m, v), v);
}

void RoundAngleDeg(int n, int m, double& a) {
    const long double degrees = static_cast<long double>(a) * 180 / kPi15;
    const long double r = WithSignOf(RoundMagnitude(n, m, degrees), a);
    a = static_cast<double>(r * kPi15 / 180);
}

void RoundNonNegative(int n, int m, double& v) {
    // The magnitude is rounded, so a negative spacing becomes its positive rounded magnitude.
    const double r = RoundMagnitude(n, m, v);
    v = r < 0 ? 0 : r;
}

} // namespace karvo
