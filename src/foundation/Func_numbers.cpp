// Integer and decimal rounding, plane rotation, angles, distances and text run lengths.
#include "foundation/Func_.h"

#include <cmath>
#include <numbers>

namespace karvo {

namespace {

constexpr long double kIntLimit = 1073741824.0L; // 2^30: far beyond any pixel coordinate

} // namespace

int32_t RoundToInt(double x) {
    if (std::isnan(x)) return 0;
    // The truncation of x + 0.5 (x - 0.5 below 0) taken exactly, which is std::round: halves away
    // from zero, and 0.49999999999999994 stays below one half (a sum in double would reach 1).
    // Every pixel of every drawing passes here, so it must be cheap.
    const double r = std::round(x);
    // A conversion out of range is undefined; pixel coordinates far outside the view saturate.
    if (r >= kIntLimit) return static_cast<int32_t>(kIntLimit);
    if (r <= -kIntLimit) return -static_cast<int32_t>(kIntLimit);
    return static_cast<int32_t>(r);
}

double RoundTo12Decimals(double x) {
    const long double r = std::truncl(std::fabs(static_cast<long double>(x)) / 1e-12L + 0.5L) * 1e-12L;
    const double result = static_cast<double>(r);
    return x < 0 ? -result : result;
}

double RoundDecimals(int n, int mode, double x) {
    long double f = 1;
    if (n >= 1 && n <= 9)
        for (int i = 0; i < n; ++i)
            f *= 10;
    const long double v = std::fabs(static_cast<long double>(x)) * f;
    long double r;
    if (mode == 0)
        r = std::truncl(v);
    else if (mode == 1)
        r = std::truncl(v + 0.9999999999L); // a value less than 1e-10 above a step stays on it
    else
        r = std::truncl(v + 0.5L);
    const double result = static_cast<double>(r / f);
    return x < 0 ? -result : result;
}

void SwapDoubles(double& a, double& b) {
    const double t = a;
    a = b;
    b = t;
}

double RotateX(double px, double py, double cx, double cy, double angle) {
    return cx + std::cos(angle) * (px - cx) - std::sin(angle) * (py - cy);
}

double RotateY(double px, double py, double cx, double cy, double angle) {
    return cy + std::sin(angle) * (px - cx) + std::cos(angle) * (py - cy);
}

void RotatePoint(double& x, double& y, double px, double py, double cx, double cy, double angle) {
    // Computed into locals first: the caller may pass its own px, py as x, y.
    const double rx = RotateX(px, py, cx, cy, angle);
    const double ry = RotateY(px, py, cx, cy, angle);
    x = rx;
    y = ry;
}

double VectorAngle(double dx, double dy) {
    if (std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14) return 0;
    const double a = std::atan2(dy, dx);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

double Distance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

bool SamePoint(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) <= 1e-14 && std::fabs(y1 - y2) <= 1e-14;
}

double TextRunLength(std::string_view text, double charWidth, double spacing) {
    double length = 0;
    size_t i = 0;
    while (i < text.size()) {
        // A lead byte in the last position is a one-byte character here, as the renderer advances it.
        const bool pair = IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        i += pair ? 2 : 1;
        const bool more = i < text.size();
        if (pair)
            length += charWidth + (more ? spacing : 0);
        else
            length += charWidth / 2 + (more ? spacing / 2 : 0);
    }
    return length;
}

} // namespace karvo
