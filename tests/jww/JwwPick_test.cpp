// The element under a pick and its snap point: the fixed search order, block contents, visibility
// by layer state and the auxiliary switch, dimensions part by part, solids by their corners and arc
// solids by code; and the reach test in front of the shape tests never changes a result.
#include "jww/JwwPick.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/graph_f.h"
#include "support/CaseName.h"
#include "support/JwwQueryFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

using namespace karvo;
using namespace karvo::test;

namespace {

constexpr double kPi = std::numbers::pi;

// One drawing, one pick and the answer expected. Kinds are 1 line, 2 arc, 3 point, 4 text, 5
// dimension and 6 solid. A tree of -1 means the drawing's own element, otherwise it is the entry
// in the block tree, and the index counts within the lists of one kind. A miss is written as kind
// 0, tree -1, index 0.
struct PickCase {
    std::string name;
    int32_t version;
    std::function<void(JwwBodyBuilder&)> body;
    std::function<void(TgraAttribute&)> attributes; // may be empty
    double x, y, tol;
    bool found;
    int32_t kind, tree, index;
    double snapX = 0, snapY = 0; // checked when `snap`
    bool snap = false;
};

class PickTest : public ::testing::TestWithParam<PickCase> {
protected:
    // Cases change layer states and the auxiliary switch in this global object, so each one starts
    // with a new object.
    void SetUp() override { GraAttribute = std::make_unique<TgraAttribute>(); }
    void TearDown() override { GraAttribute.reset(); }
};

FixtureText Box(double x1, double y1, double x2, double y2, double sizeX, double sizeY, uint16_t flags = 0,
                const FixtureBase& base = FixtureBase{}) {
    FixtureText t = TextAt(x1, y1, x2, y2, "t", base);
    t.SizeX = sizeX;
    t.SizeY = sizeY;
    t.Base.Flags = flags;
    return t;
}

// One insert at (x, y) of definition 1, whose contents `contents` writes (`count` objects).
std::function<void(JwwBodyBuilder&)> InBlock(double x, double y, uint32_t count,
                                             std::function<void(JwwBodyBuilder&)> contents, double sx = 1) {
    // The closure holds its values by copy, because it runs long after this function has returned
    // and its parameters are gone.
    return [=, contents = std::move(contents)](JwwBodyBuilder& b) {
        // The body holds the drawing's own elements first, then the definitions, each followed by
        // its contents. `count` must therefore agree with the number of objects that `contents`
        // writes.
        b.Count(1).Block(FixtureBase{}, x, y, sx, 1, 0, 1);
        b.Count(1).Definition(FixtureBase{}, 1, 0, 0, "b", count);
        contents(b);
    };
}

// The state is passed in, so the same helper greys a layer with 2 and hides it with 3. The index
// is group * 16 + layer: 16 is the layer that BaseOn(1, 0) puts an element on.
void HideLayer(TgraAttribute& a, int32_t index, int32_t state) {
    a.SetLayerState(index, state);
}

// A vertical line at x 2, then a horizontal one along y 0.
void CrossingLines(JwwBodyBuilder& b) {
    // The vertical line is index 0. A pick at (2, 0) touches both lines, while (8, 0.2) is 6 away
    // from the vertical one and can reach only index 1.
    b.Count(2).Line(FixtureBase{}, 2, -5, 2, 5).Line(FixtureBase{}, 0, 0, 10, 0).Count(0);
}

// A line along y 0, and an insert at the origin of a block holding the same line and one along y 5.
void LineOverBlock(JwwBodyBuilder& b) {
    // At (5, 0) the drawing's line and the block's first line coincide, so the search order
    // decides. At (5, 5) only the block's second line is near, giving tree entry 0 and index 1
    // within the definition.
    b.Count(2).Line(FixtureBase{}, 0, 0, 10, 0).Block(FixtureBase{}, 0, 0, 1, 1, 0, 1);
    b.Count(1)
        .Definition(FixtureBase{}, 1, 0, 0, "b", 2)
        .Line(FixtureBase{}, 0, 0, 10, 0)
        .Line(FixtureBase{}, 0, 5, 10, 5);
}

// The shape tested is the segment from (0, 0) to (10, 0). A pick at (5, 0.5) is 0.5 away and hits
// with tolerance 1. A pick at (2, 2) is 2 away and misses, although it lies inside the triangle
// that the corners span.
const double kSquareSolid[8] = {0, 0, 10, 0, 10, 0, 0, 10}; // corners 2 and 3 equal: a segment
// Arc solids: centre (0, 0), radius 10, flatness 1, tilt 0, start 0, sweep pi/2, then the sub-kind.
constexpr double kQuarter = kPi / 2;

// Each row gives name, file version, body, attribute changes, x, y, tolerance, then found, kind,
// tree and index, with a snap point at the end where it is checked. Several rows come in pairs
// that differ in one thing alone, so keep both halves in step when changing one.
const PickCase kCases[] = {
    {"a point on a line wins over the line", 600,
     [](JwwBodyBuilder& b) {
         b.Count(3).Line(FixtureBase{}, 0, 0, 10, 0).Point(PointAt(50, 50)).Point(PointAt(5, 0)).Count(0);
     },
     nullptr, 5, 0.1, 0.5, true, 3, -1, 1},
    {"of two crossing lines the lower index wins", 600, CrossingLines, nullptr, 2, 0, 0.5, true, 1, -1, 0},
    {"the second line alone", 600, CrossingLines, nullptr, 8, 0.2, 0.5, true, 1, -1, 1},
    {"the drawing's own line wins over a block's line at the same place", 600, LineOverBlock, nullptr, 5, 0,
     0.5, true, 1, -1, 0},
    {"a block's line alone is found through its entry", 600, LineOverBlock, nullptr, 5, 5, 0.5, true, 1, 0,
     1},
    {"an element on a hidden layer is never found", 600,
     [](JwwBodyBuilder& b) { b.Count(1).Line(BaseOn(1, 0), 0, 0, 10, 0).Count(0); },
     [](TgraAttribute& a) { HideLayer(a, 16, 3); }, 5, 0, 0.5, false, 0, -1, 0},
    {"an element on a greyed layer is found", 600,
     [](JwwBodyBuilder& b) { b.Count(1).Line(BaseOn(1, 0), 0, 0, 10, 0).Count(0); },
     [](TgraAttribute& a) { HideLayer(a, 16, 2); }, 5, 0, 0.5, true, 1, -1, 0},
    {"auxiliary switch off: a line of line type 9 is passed over", 600,
     [](JwwBodyBuilder& b) { b.Count(1).Line(BaseOn(0, 0, 9, 1), 0, 0, 10, 0).Count(0); }, nullptr, 5, 0, 0.5,
     false, 0, -1, 0},
    {"auxiliary switch on: the line of line type 9 is found", 600,
     [](JwwBodyBuilder& b) { b.Count(1).Line(BaseOn(0, 0, 9, 1), 0, 0, 10, 0).Count(0); },
     [](TgraAttribute& a) { a.SetShowAux(1); }, 5, 0, 0.5, true, 1, -1, 0},
    {"auxiliary switch off: a point of line type 9 and pen 1 is found", 600,
     [](JwwBodyBuilder& b) { b.Count(1).Point(PointAt(5, 0, BaseOn(0, 0, 9, 1))).Count(0); }, nullptr, 5, 0,
     0.5, true, 3, -1, 0},
    {"auxiliary switch off: a point of pen 9 is passed over", 600,
     [](JwwBodyBuilder& b) { b.Count(1).Point(PointAt(5, 0, BaseOn(0, 0, 1, 9))).Count(0); }, nullptr, 5, 0,
     0.5, false, 0, -1, 0},
    {"a block insert on a hidden layer: its contents on a shown layer are found", 600,
     [](JwwBodyBuilder& b) {
         // Layer 16 is hidden and holds both the insert and the definition, but the line inside
         // lies on layer 0. Only the layer of the content element itself counts.
         b.Count(1).Block(BaseOn(1, 0), 0, 0, 1, 1, 0, 1);
         b.Count(1).Definition(BaseOn(1, 0), 1, 0, 0, "b", 1).Line(BaseOn(0, 0), 0, 0, 10, 0);
     },
     [](TgraAttribute& a) { HideLayer(a, 16, 3); }, 5, 0, 0.5, true, 1, 0, 0},
    {"block contents on a hidden layer are not found", 600,
     [](JwwBodyBuilder& b) {
         // The reverse of the case before: the insert is on a shown layer and its line on the
         // hidden one, so nothing is found.
         b.Count(1).Block(BaseOn(0, 0), 0, 0, 1, 1, 0, 1);
         b.Count(1).Definition(BaseOn(0, 0), 1, 0, 0, "b", 1).Line(BaseOn(1, 0), 0, 0, 10, 0);
     },
     [](TgraAttribute& a) { HideLayer(a, 16, 3); }, 5, 0, 0.5, false, 0, -1, 0},
    {"a definition placed twice: the second placement's entry", 600,
     [](JwwBodyBuilder& b) {
         // The second insert moves the line to x 100..110, so a pick at 105 lies in tree entry 1.
         // The index stays 0 because it counts within the definition.
         b.Count(2).Block(FixtureBase{}, 0, 0, 1, 1, 0, 1).Block(FixtureBase{}, 100, 0, 1, 1, 0, 1);
         b.Count(1).Definition(FixtureBase{}, 1, 0, 0, "b", 1).Line(FixtureBase{}, 0, 0, 10, 0);
     },
     nullptr, 105, 0, 0.5, true, 1, 1, 0},
    {"overlapping placements: the first entry in tree order", 600,
     [](JwwBodyBuilder& b) {
         // The placed lines cover x 0..10 and 5..15, so a pick at 7 touches both and the lower
         // tree entry is reported.
         b.Count(2).Block(FixtureBase{}, 0, 0, 1, 1, 0, 1).Block(FixtureBase{}, 5, 0, 1, 1, 0, 1);
         b.Count(1).Definition(FixtureBase{}, 1, 0, 0, "b", 1).Line(FixtureBase{}, 0, 0, 10, 0);
     },
     nullptr, 7, 0, 0.5, true, 1, 0, 0},
    {"an entry without a definition is passed over", 600,
     [](JwwBodyBuilder& b) {
         // Definition 9 does not exist. Its insert still takes tree entry 0, which is why the line
         // is reported under entry 1.
         b.Count(2).Block(FixtureBase{}, 0, 0, 1, 1, 0, 9).Block(FixtureBase{}, 0, 0, 1, 1, 0, 1);
         b.Count(1).Definition(FixtureBase{}, 1, 0, 0, "b", 1).Line(FixtureBase{}, 0, 0, 10, 0);
     },
     nullptr, 5, 0, 0.5, true, 1, 1, 0},
    {"a dimension found through its text", 600,
     [](JwwBodyBuilder& b) {
         // The dimension is on layer 16 and its text on layer 0. The pick is 1.5 above the
         // dimension line along y 0, far beyond the tolerance of 0.1, so the text has to give the
         // hit.
         b.Count(1).Dimension(BaseOn(1, 0), TextAt(2, -1, 8, -1, "10", BaseOn(0, 0))).Count(0);
     },
     nullptr, 5, 1.5, 0.1, true, 5, -1, 0},
    {"a dimension whose line is hidden is not found through its shown text", 600,
     [](JwwBodyBuilder& b) {
         // The same drawing and pick as before. Hiding the layer of the dimension takes its text
         // out of the search too, even though the text's own layer is shown.
         b.Count(1).Dimension(BaseOn(1, 0), TextAt(2, -1, 8, -1, "10", BaseOn(0, 0))).Count(0);
     },
     [](TgraAttribute& a) { HideLayer(a, 16, 3); }, 5, 1.5, 0.1, false, 0, -1, 0},
    {"SXF-mode 0: never found through the auxiliary lines", 700,
     [](JwwBodyBuilder& b) {
         // The pick at x 0 lies left of the text, which runs from x 2 to 8, and 1.5 above the
         // dimension line, so neither of them can give a hit.
         b.Count(1).Dimension(FixtureBase{}, TextAt(2, -1, 8, -1, "10"), 0).Count(0).ImageCount(0);
     },
     nullptr, 0, 1.5, 0.1, false, 0, -1, 0},
    {"SXF dimension: found through its auxiliary line", 700,
     [](JwwBodyBuilder& b) {
         // Only the last argument of the dimension differs from the case before; with 1 the
         // auxiliary line at x 0 takes part and gives the hit.
         b.Count(1).Dimension(FixtureBase{}, TextAt(2, -1, 8, -1, "10"), 1).Count(0).ImageCount(0);
     },
     nullptr, 0, 1.5, 0.1, true, 5, -1, 0},
    {"SXF dimension: found through its point 4", 700,
     [](JwwBodyBuilder& b) {
         // The pick lies exactly on the point, below both text and line. The row also asks for the
         // snap point, which must be that same (3, -3).
         b.Count(1).Dimension(FixtureBase{}, TextAt(2, -1, 8, -1, "10"), 1).Count(0).ImageCount(0);
     },
     nullptr, 3, -3, 0.1, true, 5, -1, 0, 3, -3, true},
    {"a vertical text is tested with its width as box height", 600,
     [](JwwBodyBuilder& b) { b.Count(1).Text(Box(0, 0, 10, 0, 2, 5, 0x20)).Count(0); }, nullptr, 5, 3.5, 0.1,
     false, 0, -1, 0},
    {"the same text without the flag has its height", 600,
     [](JwwBodyBuilder& b) { b.Count(1).Text(Box(0, 0, 10, 0, 2, 5)).Count(0); }, nullptr, 5, 3.5, 0.1, true,
     4, -1, 0},
    {"a solid whose corners 2 and 3 coincide is its first edge", 600,
     [](JwwBodyBuilder& b) { b.Count(1).Solid(FixtureBase{}, kSquareSolid).Count(0); }, nullptr, 5, 0.5, 1,
     true, 6, -1, 0},
    {"... and nothing inside the polygon drawn", 600,
     [](JwwBodyBuilder& b) { b.Count(1).Solid(FixtureBase{}, kSquareSolid).Count(0); }, nullptr, 2, 2, 1,
     false, 0, -1, 0},
    {"a triangle solid (corners 3 and 4 equal)", 600,
     [](JwwBodyBuilder& b) {
         // Here the repeated corner is the last one, which leaves a real triangle with an inside.
         // (2, 2) lies in it, since 2 + 2 is less than 10. Compare the solid with corners 2 and 3
         // equal, which shrinks to a segment.
         const double c[8] = {0, 0, 10, 0, 0, 10, 0, 10};
         b.Count(1).Solid(FixtureBase{}, c).Count(0);
     },
     nullptr, 2, 2, 0.1, true, 6, -1, 0},
    {"code 111 of sub-kind 7 is the whole ellipse", 600,
     [](JwwBodyBuilder& b) {
         // The pick at (-10, 0) lies on the circle at angle pi, outside the sweep from 0 to pi/2.
         // It can hit only if the sweep is ignored.
         const double c[8] = {0, 0, 10, 1, 0, 0, kQuarter, 7};
         b.Count(1).Solid(BaseOn(0, 0, 111), c).Count(0);
     },
     nullptr, -10, 0, 0.1, true, 6, -1, 0},
    {"code 111 of sub-kind 0 is the arc only", 600,
     [](JwwBodyBuilder& b) {
         // The same numbers and pick with sub-kind 0 keep to the sweep, so the far side of the
         // circle is a miss.
         const double c[8] = {0, 0, 10, 1, 0, 0, kQuarter, 0};
         b.Count(1).Solid(BaseOn(0, 0, 111), c).Count(0);
     },
     nullptr, -10, 0, 0.1, false, 0, -1, 0},
    {"code 101 disc of the drawing is found at its centre", 600,
     [](JwwBodyBuilder& b) {
         // The centre is 10 away from the outline, so a hit with tolerance 0.1 shows that the
         // inside of the disc counts.
         const double c[8] = {0, 0, 10, 1, 0, 0, 2 * kPi, 100};
         b.Count(1).Solid(BaseOn(0, 0, 101), c).Count(0);
     },
     nullptr, 0, 0, 0.1, true, 6, -1, 0},
    {"the same disc inside a block is not found at its centre", 600,
     InBlock(0, 0, 1,
             [](JwwBodyBuilder& b) {
                 // Placed by an insert, the same disc is tested along its outline only. This
                 // difference between the drawing's own solids and those in blocks is expected
                 // behaviour here.
                 const double c[8] = {0, 0, 10, 1, 0, 0, 2 * kPi, 100};
                 b.Solid(BaseOn(0, 0, 101), c);
             }),
     nullptr, 0, 0, 0.1, false, 0, -1, 0},
    {"... but near its outline", 600,
     InBlock(0, 0, 1,
             [](JwwBodyBuilder& b) {
                 // (0, 10) lies on the outline itself and is reported through tree entry 0.
                 const double c[8] = {0, 0, 10, 1, 0, 0, 2 * kPi, 100};
                 b.Solid(BaseOn(0, 0, 101), c);
             }),
     nullptr, 0, 10, 0.5, true, 6, 0, 0},
    {"a sector of code 101 is found inside its fan", 600,
     [](JwwBodyBuilder& b) {
         // (3, 3) lies at 45 degrees and about 4.24 from the centre, so it is within both the
         // quarter sweep and the radius of 10.
         const double c[8] = {0, 0, 10, 1, 0, 0, kQuarter, 0};
         b.Count(1).Solid(BaseOn(0, 0, 101), c).Count(0);
     },
     nullptr, 3, 3, 0.1, true, 6, -1, 0},
    {"a ring of code 106 on its band", 600,
     [](JwwBodyBuilder& b) {
         // The pick is 9 from the centre, between the last number, 8, and the radius, 10.
         const double c[8] = {0, 0, 10, 1, 0, 0, 2 * kPi, 8};
         b.Count(1).Solid(BaseOn(0, 0, 106), c).Count(0);
     },
     nullptr, -9, 0, 0.1, true, 6, -1, 0},
    {"an arc solid of an unknown code is drawn as nothing and not found", 600,
     [](JwwBodyBuilder& b) {
         // The numbers and the pick are those of the ring above, so the code alone makes the
         // difference between hit and miss.
         const double c[8] = {0, 0, 10, 1, 0, 0, 2 * kPi, 8};
         b.Count(1).Solid(BaseOn(0, 0, 120), c).Count(0);
     },
     nullptr, -9, 0, 0.1, false, 0, -1, 0},
    {"an arc in a stretched block", 600,
     InBlock(
         100, 0, 1, [](JwwBodyBuilder& b) { b.Arc(FixtureBase{}, 0, 0, 10, 0, 0, 0, 1, 1); }, 2),
     nullptr, 100, 10.1, 0.5, true, 2, 0, 0},
    {"nothing within the tolerance", 600,
     [](JwwBodyBuilder& b) { b.Count(2).Line(FixtureBase{}, 0, 0, 10, 0).Point(PointAt(3, 3)).Count(0); },
     nullptr, 5, 2, 0.5, false, 0, -1, 0},
};

TEST_P(PickTest, FindsTheElement) {
    const PickCase& c = GetParam();
    JwwBodyBuilder body(c.version);
    c.body(body);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, body.Data(), HeaderOf(c.version))) << c.name;
    // Rows without attribute changes hold an empty function, and calling one would throw.
    if (c.attributes) c.attributes(*GraAttribute);
    // -9 is an answer no case expects. An output the search leaves unwritten therefore fails the
    // comparison, also on a miss, where 0, -1 and 0 must be written.
    int32_t kind = -9, tree = -9, index = -9;
    EXPECT_EQ(doc.FindElementAt(c.x, c.y, c.tol, kind, tree, index), c.found) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_EQ(tree, c.tree) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
    // The snap search runs the same search order.
    double sx = 0, sy = 0;
    int32_t snapKind = -9, snapTree = -9, snapIndex = -9;
    // A snap is required only where the row gives a point. Elsewhere it may fail, but if it
    // succeeds it must name the same element as the hit test.
    const bool snapped = doc.FindSnapPointAt(c.x, c.y, c.tol, snapKind, snapTree, snapIndex, sx, sy);
    if (c.snap) {
        ASSERT_TRUE(snapped) << c.name;
        EXPECT_NEAR(sx, c.snapX, 1e-12) << c.name;
        EXPECT_NEAR(sy, c.snapY, 1e-12) << c.name;
    }
    if (snapped) {
        EXPECT_EQ(snapKind, c.kind) << c.name;
        EXPECT_EQ(snapTree, c.tree) << c.name;
        EXPECT_EQ(snapIndex, c.index) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, PickTest, ::testing::ValuesIn(kCases),
                         NamedBy([](const PickCase& c) { return c.name; }));

// ---- Snap points ----

struct SnapCase {
    // There is no index here because each drawing holds a single element; the test checks for
    // index 0 itself.
    std::string name;
    std::function<void(JwwBodyBuilder&)> body;
    double x, y, tol;
    int32_t kind, tree;
    double snapX, snapY;
};

class SnapTest : public ::testing::TestWithParam<SnapCase> {
protected:
    void SetUp() override { GraAttribute = std::make_unique<TgraAttribute>(); }
    void TearDown() override { GraAttribute.reset(); }
};

// Worked examples: at (7, 0.5) the foot on the line is x 7, nearer to 10 than to 0. In the block
// at (100, 50) the same pick becomes (107, 50.5) and the end (110, 50). A text of the drawing
// snaps to its baseline end (10, 0), but in a block to the nearest box corner, (10, 5). Stretching
// by 2 puts the circle's right end at 100 + 2 * 10 = 120.
const SnapCase kSnapCases[] = {
    {"a point snaps to its own position", [](JwwBodyBuilder& b) { b.Count(1).Point(PointAt(3, 4)).Count(0); },
     3.2, 4.1, 0.5, 3, -1, 3, 4},
    {"a line snaps to the end nearer the foot",
     [](JwwBodyBuilder& b) { b.Count(1).Line(FixtureBase{}, 0, 0, 10, 0).Count(0); }, 7, 0.5, 1, 1, -1, 10,
     0},
    {"a line in a block snaps to the mapped end",
     InBlock(100, 50, 1, [](JwwBodyBuilder& b) { b.Line(FixtureBase{}, 0, 0, 10, 0); }), 107, 50.5, 1, 1, 0,
     110, 50},
    {"a text snaps to its end", [](JwwBodyBuilder& b) { b.Count(1).Text(Box(0, 0, 10, 0, 5, 5)).Count(0); },
     7, 3, 1, 4, -1, 10, 0},
    {"a text in a block snaps to the corner of its box",
     InBlock(0, 0, 1, [](JwwBodyBuilder& b) { b.Text(Box(0, 0, 10, 0, 5, 5)); }), 7, 3, 1, 4, 0, 10, 5},
    {"a circle snaps to an axis end",
     [](JwwBodyBuilder& b) { b.Count(1).Arc(FixtureBase{}, 0, 0, 10, 0, 0, 0, 1, 1).Count(0); }, 0.3, -9.8, 1,
     2, -1, 0, -10},
    {"a circle in a stretched block snaps to the mapped axis end",
     InBlock(
         100, 0, 1, [](JwwBodyBuilder& b) { b.Arc(FixtureBase{}, 0, 0, 10, 0, 0, 0, 1, 1); }, 2),
     120.1, 0, 0.5, 2, 0, 120, 0},
    {"a dimension snaps to the end of its line",
     [](JwwBodyBuilder& b) { b.Count(1).Dimension(FixtureBase{}, TextAt(2, -1, 8, -1, "10")).Count(0); }, 9.5,
     0.2, 1, 5, -1, 10, 0},
    {"a square solid snaps to its nearest corner",
     [](JwwBodyBuilder& b) {
         // The pick is inside the square and about 3.6 from the corner (10, 10). The tolerance of
         // 0.1 decides only whether the solid is hit, not how far away its snap corner may be.
         const double c[8] = {0, 0, 10, 0, 10, 10, 0, 10};
         b.Count(1).Solid(FixtureBase{}, c).Count(0);
     },
     8, 7, 0.1, 6, -1, 10, 10},
};

TEST_P(SnapTest, GivesTheSnapPoint) {
    const SnapCase& c = GetParam();
    JwwBodyBuilder body(600);
    c.body(body);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, body.Data())) << c.name;
    int32_t kind = 0, tree = 0, index = 0;
    double sx = 0, sy = 0;
    ASSERT_TRUE(doc.FindSnapPointAt(c.x, c.y, c.tol, kind, tree, index, sx, sy)) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_EQ(tree, c.tree) << c.name;
    EXPECT_EQ(index, 0) << c.name;
    EXPECT_NEAR(sx, c.snapX, 1e-9) << c.name;
    EXPECT_NEAR(sy, c.snapY, 1e-9) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Drawings, SnapTest, ::testing::ValuesIn(kSnapCases),
                         NamedBy([](const SnapCase& c) { return c.name; }));

TEST(JwwPick, DamagedNumbersNeitherHitNorStopTheSearch) {
    GraAttribute = std::make_unique<TgraAttribute>();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    JwwBodyBuilder b(600);
    b.Count(4).Line(FixtureBase{}, nan, 0, 10, 0).Arc(FixtureBase{}, 0, 0, inf, nan, 1e300, 0, 1, 0);
    b.Text(Box(0, 0, inf, 0, 3, nan)).Line(FixtureBase{}, 0, 0, 10, 0).Count(0);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, b.Data()));
    int32_t kind = 0, tree = 0, index = 0;
    EXPECT_TRUE(doc.FindElementAt(5, 0, 0.5, kind, tree, index));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(index, 1);
    // A pick or a tolerance that is not a number must find nothing, even with a good line in the
    // drawing.
    EXPECT_FALSE(doc.FindElementAt(nan, 0, 0.5, kind, tree, index));
    EXPECT_FALSE(doc.FindElementAt(5, 0, nan, kind, tree, index));
    GraAttribute.reset();
}

TEST(JwwPick, WithoutAnAttributeObjectEveryLayerIsShown) {
    GraAttribute.reset();
    JwwBodyBuilder b(600);
    // The line is on layer 16, not on layer 0, to show that a layer away from the first counts as
    // shown too.
    b.Count(1).Line(BaseOn(1, 0), 0, 0, 10, 0).Count(0);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, b.Data()));
    int32_t kind = 0, tree = 0, index = 0;
    EXPECT_TRUE(doc.FindElementAt(5, 0, 0.5, kind, tree, index));
}

// ---- The reach test never changes a result ----
// Single-element drawings against the shape tests themselves, with picks scattered around each
// element and crowded at the edge of what the tolerance reaches.

class ReachTest : public ::testing::Test {
protected:
    void SetUp() override { GraAttribute = std::make_unique<TgraAttribute>(); }
    void TearDown() override { GraAttribute.reset(); }

    // Puts `doc`'s elements into a block placed with the matrix (a, b, c, d) at (x0, y0).
    static void MoveIntoBlock(TJwwData& doc, double x0, double y0, double scaleX, double scaleY,
                              double angle) {
        TEntJwwBlockDef def;
        def.Number = 1;
        // Assigning through the base type copies the element lists alone, so the number set above
        // stays. The copy has to come before the lists of the drawing are cleared.
        static_cast<TEntJwwElementLists&>(def) = static_cast<const TEntJwwElementLists&>(doc);
        // Without this the elements would also remain the drawing's own and could be found
        // directly, outside the block.
        doc.ClearElementLists();
        doc.BlockDefs = {def};
        // The counts are kept apart from the vectors and must be set along with them.
        doc.BlockDefCount = 1;
        TEntJwwBlock insert{};
        insert.X = x0;
        insert.Y = y0;
        insert.ScaleX = scaleX;
        insert.ScaleY = scaleY;
        insert.Angle = angle;
        insert.DefNumber = 1;
        doc.BlockInserts = {insert};
        doc.BlockInsertCount = 1;
        // Comes last, since the tree is built from the inserts and definitions set above. The
        // callers read entry 0 of it for their placement.
        doc.BuildBlockTree();
    }

    // Picks near the element's points, at distances around the tolerance, and far away.
    template <typename Reference>
    void Compare(const TJwwData& doc, std::initializer_list<std::pair<double, double>> anchors, double spread,
                 Reference&& reference, const char* what) {
        // The fixed seed gives each call the same sequence, so a reported difference can be
        // reproduced.
        std::mt19937_64 random(12345);
        std::uniform_real_distribution<double> unit(-1, 1);
        int hits = 0;
        int misses = 0;
        for (int i = 0; i < 4000; ++i) {
            const auto& [ax, ay] = *(anchors.begin() + i % anchors.size());
            // The exponent runs from -3 to 3, which spreads the tolerances evenly over the powers
            // of ten instead of crowding them at the large end.
            double tol = std::pow(10.0, unit(random) * 3); // 0.001 .. 1000
            if (i % 10 == 7) tol = -tol / 100;             // a negative one still hits a text box
            // Every third pick is scattered over the whole spread. The others stay within 2.5
            // tolerances of an anchor on each axis, so with tolerance 4 they are up to 10 away and
            // fall on both sides of the limit.
            const double scale = i % 3 == 0 ? spread : tol * 2.5;
            const double px = ax + unit(random) * scale;
            const double py = ay + unit(random) * scale;
            JwwPickResult r;
            // This is the whole search over a drawing with a single element, while the reference
            // calls the shape test directly. If the reach test ever threw out an element the shape
            // test accepts, the two would differ.
            const bool found = FindJwwElementAt(
                JwwDrawingView{doc, doc.BlockDefs, doc.BlockDefCount, doc.BlockTree, doc.BlockTreeCount},
                *GraAttribute, px, py, tol, r);
            ASSERT_EQ(found, reference(px, py, tol)) << what << " at " << px << ", " << py << " tol " << tol;
            (found ? hits : misses)++;
            double sx = 0, sy = 0, rx = 0, ry = 0;
            // The snap search is run whether or not the hit test found something, and is checked
            // against its own reference function.
            const bool snapped = FindJwwSnapPointAt(
                JwwDrawingView{doc, doc.BlockDefs, doc.BlockDefCount, doc.BlockTree, doc.BlockTreeCount},
                *GraAttribute, px, py, tol, r);
            sx = r.SnapX, sy = r.SnapY;
            const bool expected = reference.Snap(rx, ry, px, py, tol);
            ASSERT_EQ(snapped, expected) << what << " snap at " << px << ", " << py << " tol " << tol;
            if (snapped) {
                // The comparison is exact, without a tolerance: the search must hand on the very
                // numbers the shape function gives.
                EXPECT_EQ(sx, rx);
                EXPECT_EQ(sy, ry);
            }
        }
        // The picks exercise both sides of the edge.
        EXPECT_GT(hits, 200) << what;
        EXPECT_GT(misses, 200) << what;
    }
};

TEST_F(ReachTest, Lines) {
    TJwwData doc;
    TEntJwwSen line{};
    // Coordinates in the millions leave doubles a spacing of about 1e-10, so rounding in the reach
    // test has a chance to show near the limit.
    line.StartX = 1e6 + 3;
    line.StartY = -2e6;
    line.EndX = 1e6 + 40;
    line.EndY = -2e6 + 17;
    doc.Lines = {line};
    doc.LineCount = 1;
    // Compare needs two things of a reference: a call operator for the hit and Snap for the snap
    // point, with the outputs as its first arguments.
    struct {
        TEntJwwSen l;
        bool operator()(double px, double py, double tol) const {
            return HitTestSegment(l.StartX, l.StartY, l.EndX, l.EndY, px, py, tol);
        }
        bool Snap(double& x, double& y, double px, double py, double tol) const {
            return SnapToSegmentEnd(x, y, l.StartX, l.StartY, l.EndX, l.EndY, px, py, tol);
        }
    } reference{line};
    // The third anchor is the middle of the line: 1e6 + (3 + 40) / 2 and -2e6 + 17 / 2.
    Compare(doc, {{line.StartX, line.StartY}, {line.EndX, line.EndY}, {1e6 + 21.5, -2e6 + 8.5}}, 50,
            reference, "line");
}

TEST_F(ReachTest, LinesInABlock) {
    TJwwData doc;
    TEntJwwSen line{};
    line.StartX = 3;
    line.StartY = -2;
    line.EndX = 40;
    line.EndY = 17;
    doc.Lines = {line};
    doc.LineCount = 1;
    // The unequal scales, one of them negative, stretch, mirror and turn the line, so the reach
    // must hold for more than a plain shift.
    MoveIntoBlock(doc, 500, -300, 2, -0.5, 0.7);
    // The placement comes from the tree entry, so it can be read only after the block has been
    // built. Search and reference then work with the same matrix.
    const JwwPlacement m(doc.BlockTree[0]);
    struct {
        TEntJwwSen l;
        JwwPlacement m;
        bool operator()(double px, double py, double tol) const {
            return HitTestSegmentInBlock(l.StartX, l.StartY, l.EndX, l.EndY, m.X0, m.Y0, m.A, m.B, m.C, m.D,
                                         px, py, tol);
        }
        bool Snap(double& x, double& y, double px, double py, double tol) const {
            return SnapToSegmentEndInBlock(x, y, l.StartX, l.StartY, l.EndX, l.EndY, m.X0, m.Y0, m.A, m.B,
                                           m.C, m.D, px, py, tol);
        }
    } reference{line, m};
    // Picks are in drawing coordinates, so the ends of the line are mapped through the placement
    // first.
    Compare(doc, {{m.MapX(3, -2), m.MapY(3, -2)}, {m.MapX(40, 17), m.MapY(40, 17)}}, 80, reference,
            "block line");
}

TEST_F(ReachTest, ArcsAndEllipses) {
    TJwwData doc;
    TEntJwwEnko arc{};
    arc.CenterX = -70;
    arc.CenterY = 20;
    arc.Radius = 30;
    arc.Flatness = 1.7;
    arc.StartAngle = 0.3;
    arc.ArcAngle = 4;
    arc.Tilt = 0.5;
    doc.Arcs = {arc, arc};
    doc.Arcs[1].FullCircle = 1;
    doc.Arcs[1].Flatness = 0.4;
    // Two arcs are stored but the count is 1, so the search sees only slot 0. Slot 1 just keeps
    // the full ellipse until the loop copies it forward.
    doc.ArcCount = 1;
    for (int which = 0; which < 2; ++which) {
        doc.Arcs[0] = doc.Arcs[static_cast<size_t>(which)];
        const TEntJwwEnko a = doc.Arcs[0];
        struct {
            TEntJwwEnko a;
            bool operator()(double px, double py, double tol) const {
                return HitTestArcOrEllipse(a.FullCircle, a.CenterX, a.CenterY, a.Radius, a.Flatness,
                                           a.StartAngle, a.ArcAngle, a.Tilt, px, py, tol);
            }
            bool Snap(double& x, double& y, double px, double py, double tol) const {
                return SnapToArcOrEllipse(x, y, a.FullCircle, a.CenterX, a.CenterY, a.Radius, a.Flatness,
                                          a.StartAngle, a.ArcAngle, a.Tilt, px, py, tol);
            }
        } reference{a};
        // Anchors at the curve's extremes, where the circle of radius r max(1, k) comes closest.
        const double reach = a.Radius * std::max(1.0, a.Flatness);
        Compare(doc,
                {{a.CenterX + reach, a.CenterY},
                 {a.CenterX, a.CenterY - reach},
                 {a.CenterX - 30 * std::cos(0.5), a.CenterY - 30 * std::sin(0.5)}},
                120, reference, which == 0 ? "arc" : "ellipse");
    }
}

TEST_F(ReachTest, ArcsInABlock) {
    TJwwData doc;
    TEntJwwEnko arc{};
    arc.CenterX = 7;
    arc.CenterY = -3;
    arc.Radius = 12;
    arc.Flatness = 0.6;
    arc.StartAngle = 1;
    arc.ArcAngle = 5;
    arc.Tilt = 0.2;
    doc.Arcs = {arc};
    doc.ArcCount = 1;
    // Scales of 1.5 and 3 change the shape of the ellipse as well as its size.
    MoveIntoBlock(doc, -40, 60, 1.5, 3, 2.1);
    const JwwPlacement m(doc.BlockTree[0]);
    struct {
        TEntJwwEnko a;
        JwwPlacement m;
        bool operator()(double px, double py, double tol) const {
            return HitTestArcInBlock(a.FullCircle, a.CenterX, a.CenterY, a.Radius, a.Flatness, a.StartAngle,
                                     a.ArcAngle, a.Tilt, m.X0, m.Y0, m.A, m.B, m.C, m.D, px, py, tol);
        }
        bool Snap(double& x, double& y, double px, double py, double tol) const {
            return SnapToArcInBlock(x, y, a.FullCircle, a.CenterX, a.CenterY, a.Radius, a.Flatness,
                                    a.StartAngle, a.ArcAngle, a.Tilt, m.X0, m.Y0, m.A, m.B, m.C, m.D, px, py,
                                    tol);
        }
    } reference{arc, m};
    // The anchors come from the arc's own numbers: 7 + 12 = 19, -3 + 12 * 0.6 = 4.2 and 7 - 12 =
    // -5. They leave out the tilt of 0.2, so they lie near the curve rather than exactly on it.
    Compare(doc,
            {{m.MapX(19, -3), m.MapY(19, -3)},
             {m.MapX(7, 4.2), m.MapY(7, 4.2)},
             {m.MapX(-5, -3), m.MapY(-5, -3)}},
            150, reference, "block arc");
}

TEST_F(ReachTest, TurnedTexts) {
    TJwwData doc;
    TEntJwwMoji text{};
    text.StartX = 10;
    text.StartY = 20;
    text.EndX = 10 - 30;
    text.EndY = 20 + 12;
    // The height is negative and the baseline runs from right to left, so the reach test may not
    // rely on a positive size or on the start being the left end.
    text.SizeY = -6;
    doc.Texts = {text};
    doc.TextCount = 1;
    struct {
        TEntJwwMoji t;
        bool operator()(double px, double py, double tol) const {
            return HitTestTextBox(t.StartX, t.StartY, t.EndX, t.EndY, t.SizeY, px, py, tol);
        }
        bool Snap(double& x, double& y, double px, double py, double tol) const {
            return SnapToTextEnd(x, y, t.StartX, t.StartY, t.EndX, t.EndY, t.SizeY, px, py, tol);
        }
    } reference{text};
    // The anchors are both ends of the baseline and a point about 6 from its end, nearly square to
    // the baseline. The negative tolerances in Compare matter here, because a text box can still
    // be hit with them.
    Compare(doc, {{10, 20}, {-20, 32}, {-22, 26}}, 60, reference, "text");
}

} // namespace
