// Curves, arc solids and turned rectangles just outside, on and just inside each edge of the view.
// Those outside draw nothing, and are left out before they are sampled; every other one draws the
// calls kept in tests/data/golden/shapes-view-edges.txt (recorded when every shape was still sampled
// first). KARVO_UPDATE_GOLDEN=1 writes that file afresh.

#include "support/GoldenImage.h"
#include "support/RenderFixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>

namespace karvo {
namespace {

constexpr double kPi = std::numbers::pi;

// A shape about the centre (cx, cy), with how far its outline reaches from it to the left, right,
// bottom and top.
struct Shape {
    const char* Name;
    double Left, Right, Bottom, Top;
    int32_t PenWidth;
    std::function<void(TCanvas&, double cx, double cy)> Draw;
};

// Half extents of an ellipse of semi-axes a and b turned by t.
double HalfXOf(double a, double b, double t) {
    return std::sqrt(a * a * std::cos(t) * std::cos(t) + b * b * std::sin(t) * std::sin(t));
}
double HalfYOf(double a, double b, double t) {
    return std::sqrt(a * a * std::sin(t) * std::sin(t) + b * b * std::cos(t) * std::cos(t));
}

std::vector<Shape> Shapes() {
    const double tilt = 30 * kPi / 180;
    // A square of side 80 turned by 30 degrees about its first corner: its box about the centre.
    const double c = std::cos(tilt), s = std::sin(tilt);
    const double half = 40 * (c + s);
    return {
        {"circle", 50, 50, 50, 50, 1, [](TCanvas& k, double x, double y) { GraEllipse(k, x, y, 50, 1, 0); }},
        {"tilted ellipse", HalfXOf(60, 24, tilt), HalfXOf(60, 24, tilt), HalfYOf(60, 24, tilt),
         HalfYOf(60, 24, tilt), 1,
         [tilt](TCanvas& k, double x, double y) { GraEllipse(k, x, y, 60, 0.4, tilt); }},
        {"arc", 50, 50, 50, 50, 1,
         [](TCanvas& k, double x, double y) { GraArc(k, x, y, 50, 1, 0, 0.3, 2 * kPi); }},
        {"ring", 50, 50, 50, 50, 1,
         [](TCanvas& k, double x, double y) { GraArcSolid(k, 105, x, y, 50, 1, 0, 0, 2 * kPi, 30); }},
        {"band", 50, 50, 30, 30, 1,
         [](TCanvas& k, double x, double y) { GraArcSolid(k, 106, x, y, 50, 0.6, 0, 0, 2 * kPi, 30); }},
        // The right half of a circle closed by its chord.
        {"bow", 0, 50, 50, 50, 1,
         [](TCanvas& k, double x, double y) { GraArcSolid(k, 101, x, y, 50, 1, 0, -kPi / 2, kPi, 5); }},
        {"disc", 50, 50, 50, 50, 1,
         [](TCanvas& k, double x, double y) { GraArcSolid(k, 101, x, y, 50, 1, 0, 0, kPi, 100); }},
        {"turned rectangle", half, half, half, half, 1,
         [c, s, tilt](TCanvas& k, double x, double y) {
             // Its first corner placed so that the square's centre lies at (x, y).
             const double x1 = x - 40 * (c - s), y1 = y - 40 * (s + c);
             GraRotatedRect(k, x1, y1, x1 + 80, y1 + 80, tilt);
         }},
        {"thick pen circle", 50, 50, 50, 50, 21,
         [](TCanvas& k, double x, double y) { GraEllipse(k, x, y, 50, 1, 0); }},
    };
}

class ViewEdgeTest : public test::RenderTest {};

TEST_F(ViewEdgeTest, OutsideDrawsNothingAndTheRestDrawAsBefore) {
    // The view: world 0..1000 on both axes, one pixel per unit.
    struct Edge {
        const char* Name;
        double Dx, Dy; // outwards
    };
    const Edge edges[] = {{"left", -1, 0}, {"right", 1, 0}, {"bottom", 0, -1}, {"top", 0, 1}};
    // Where the outline's point nearest to the view lies against the edge, outwards positive:
    // beyond the thick pen, just beyond, on, and just inside.
    const struct {
        const char* Name;
        double Offset;
        bool Outside;
    } places[] = {{"well outside", 12, true},
                  {"just outside", 0.5, true},
                  {"on", 0, false},
                  {"just inside", -0.5, false}};
    std::ostringstream out;
    for (const Shape& shape : Shapes()) {
        for (const Edge& edge : edges) {
            for (const auto& place : places) {
                canvas.Clear();
                canvas.Pen.Width = shape.PenWidth;
                // The centre near the middle of the edge, the outline's nearest point to the view at
                // the offset from the edge.
                double cx = 400, cy = 400;
                if (edge.Dx < 0) cx = -place.Offset - shape.Right;
                if (edge.Dx > 0) cx = 1000 + place.Offset + shape.Left;
                if (edge.Dy < 0) cy = -place.Offset - shape.Top;
                if (edge.Dy > 0) cy = 1000 + place.Offset + shape.Bottom;
                shape.Draw(canvas, cx, cy);
                const std::string what = std::string(shape.Name) + ", " + edge.Name + " edge, " + place.Name;
                if (place.Outside && place.Offset > shape.PenWidth) {
                    EXPECT_EQ(canvas.Calls().size(), 0u) << what;
                }
                EXPECT_EQ(WorldPointCount, 0) << what;
                out << what << ":\n" << DescribeCalls(canvas.Calls()) << "\n";
            }
        }
    }
    // A quarter arc about a point beyond the bottom-left corner that crosses into the view, and a
    // smaller one that passes outside the corner beyond neither edge alone.
    for (const double r : {50.0, 25.0}) {
        canvas.Clear();
        canvas.Pen.Width = 1;
        GraArc(canvas, -20, -20, r, 1, 0, 0, kPi / 2);
        out << "corner arc of radius " << r << ":\n" << DescribeCalls(canvas.Calls()) << "\n";
    }
    const std::string path = std::string(KARVO_TEST_DATA) + "/golden/shapes-view-edges.txt";
    if (const char* update = std::getenv("KARVO_UPDATE_GOLDEN");
        update != nullptr && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << out.str();
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::ostringstream want;
    want << in.rdbuf();
    EXPECT_TRUE(want.str() == out.str()) << "the calls differ from " << path;
}

} // namespace
} // namespace karvo
