// Drawing extents and the extents of one placed block, on small fixture drawings.
#include "jww/JwwExtents.h"

#include "jww/JwwExtentPoints.h"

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

// Checks the rectangle that a drawing or one placed block occupies against values worked out by
// hand and, in two randomised tests, against the point-by-point primitives. The table tests write
// a drawing body with a builder, load it into a TJwwData and then ask for the extents; the
// randomised ones fill the element vectors and their counts directly. CalcExtents leaves its
// result in the global DrawingExtents and a copy in DocExtents, while CalcBlockExtents reads that
// global as its fallback, so tests that depend on the earlier value preset it before the call.
// CalcJwwExtentsFrom takes a seed point and returns its rectangle.
constexpr double kDeg = std::numbers::pi / 180;

// The tolerance is absolute. It absorbs the rounding of the sines and cosines in the tables, but
// at the 1e8 bound neighbouring doubles lie about 1.5e-8 apart, so there nothing but the exact
// value passes.
void ExpectExtents(const TExtents& e, double minX, double minY, double maxX, double maxY,
                   const std::string& what) {
    EXPECT_NEAR(e.MinX, minX, 1e-9) << what;
    EXPECT_NEAR(e.MinY, minY, 1e-9) << what;
    EXPECT_NEAR(e.MaxX, maxX, 1e-9) << what;
    EXPECT_NEAR(e.MaxY, maxY, 1e-9) << what;
}

// The body callback writes the whole body in file order: the element count and elements, the
// definition count and definitions, and for version 700 an image count at the end. A count has to
// match what is written after it.
struct ExtentsCase {
    std::string name;
    int32_t version;
    std::function<void(JwwBodyBuilder&)> body;
    TExtents expected;
};

class DrawingExtentsTest : public ::testing::TestWithParam<ExtentsCase> {};

// Read as four corners, the second pair would be the point (5, 1) and pull the minimum down to it.
// The expected (95, 95)-(105, 105) shows that radius and flatness are not taken for coordinates.
const double kSector[8] = {100, 100, 5, 1, 0, 0.1, 0.1, 0}; // arc solid: centre, r 5, flatness 1, a sector

// The first element supplies the seed: a line its start, an arc its centre, an insert its
// insertion point. The seed stays in the result even where no drawn point reaches it.
const ExtentsCase kCases[] = {
    {"arc from 10 over 10 degrees: centre seed and two end points, no axis end",
     600,
     [](JwwBodyBuilder& b) {
         // The end points lie at 10 and 20 degrees, about (98.48, 17.36) and (93.97, 34.20). The
         // minimum (0, 0) therefore comes from the centre, and no side reaches 100 because the
         // sweep crosses no axis.
         b.Count(1).Arc(FixtureBase{}, 0, 0, 100, 10 * kDeg, 10 * kDeg, 0, 1, 0).Count(0);
     },
     {0, 0, 100 * std::cos(10 * kDeg), 100 * std::sin(20 * kDeg)}},
    {"full circle",
     600,
     [](JwwBodyBuilder& b) { b.Count(1).Arc(FixtureBase{}, 0, 0, 10, 0, 0, 0, 1, 1).Count(0); },
     {-10, -10, 10, 10}},
    {"full circle tilted 45 degrees spans its axis ends only",
     600,
     [](JwwBodyBuilder& b) { b.Count(1).Arc(FixtureBase{}, 0, 0, 10, 0, 0, 45 * kDeg, 1, 1).Count(0); },
     {-10 * std::cos(45 * kDeg), -10 * std::sin(45 * kDeg), 10 * std::cos(45 * kDeg),
      10 * std::sin(45 * kDeg)}},
    {"negative sweep from 10 degrees over -30 takes the axis end at 0",
     600,
     [](JwwBodyBuilder& b) {
         // The sweep ends at -20 degrees and passes 0 on the way, so MaxX is the full radius 10
         // and not the 9.85 of the start point.
         b.Count(1).Arc(FixtureBase{}, 0, 0, 10, 10 * kDeg, -30 * kDeg, 0, 1, 0).Count(0);
     },
     {0, 10 * std::sin(-20 * kDeg), 10, 10 * std::sin(10 * kDeg)}},
    {"flattened arc through 90 degrees from -45 takes P(0) and P(pi/2) on the short axis",
     600,
     [](JwwBodyBuilder& b) {
         // Flatness 0.5 shortens the second axis to 5. The start is about (7.07, -3.54), P(0) is
         // (10, 0), and the sweep ends exactly on P(pi/2) = (0, 5), which has to count.
         b.Count(1).Arc(FixtureBase{}, 0, 0, 10, -45 * kDeg, 135 * kDeg, 0, 0.5, 0).Count(0);
     },
     {0, 5 * std::sin(-45 * kDeg), 10, 5}},
    {"only block inserts: the first insertion point seeds and stays",
     600,
     [](JwwBodyBuilder& b) {
         // The line lands at (520, 520)-(530, 525); the minimum (500, 500) is the insertion point
         // alone.
         b.Count(1).Block(FixtureBase{}, 500, 500, 1, 1, 0, 1);
         b.Count(1).Definition(FixtureBase{}, 1, 0, 0, "b", 1).Line(FixtureBase{}, 20, 20, 30, 25);
     },
     {500, 500, 530, 525}},
    {"an insert without a definition adds nothing, not even its origin",
     600,
     [](JwwBodyBuilder& b) {
         // No definition has number 9. If the insert's origin counted, the maximum would jump from
         // 1 to 1000.
         b.Count(2).Line(FixtureBase{}, 0, 0, 1, 1).Block(FixtureBase{}, 1000, 1000, 1, 1, 0, 9).Count(0);
     },
     {0, 0, 1, 1}},
    {"nested inserts count through their own entries with the composed matrix",
     600,
     [](JwwBodyBuilder& b) {
         // Scaling comes before the quarter turn: the nested origin (10, 0) becomes (20, 0), then
         // (0, 20), then (100, 70) after the shift. The same matrix carries on into the inner
         // block, where (1, 0) becomes the offset (0, 2).
         b.Count(1).Block(FixtureBase{}, 100, 50, 2, 2, std::numbers::pi / 2, 5);
         b.Count(2).Definition(FixtureBase{}, 5, 0, 0, "outer", 1).Block(FixtureBase{}, 10, 0, 1, 1, 0, 7);
         b.Definition(FixtureBase{}, 7, 0, 0, "inner", 1).Point(PointAt(1, 0));
     },
     // The nested origin is (100, 70); its point (1, 0) lies at (100, 72).
     {100, 50, 100, 72}},
    {"image texts add their far corner: width and height",
     600,
     [](JwwBodyBuilder& b) { b.Count(1).Text(TextAt(10, 20, 10, 20, "^@BMa.bmp,100,50")).Count(0); },
     {10, 20, 110, 70}},
    {"image text with one number: width and height alike",
     600,
     [](JwwBodyBuilder& b) { b.Count(1).Text(TextAt(10, 20, 10, 20, "^@BMa.bmp,100")).Count(0); },
     {10, 20, 110, 120}},
    {"image text with trim and angle numbers",
     600,
     [](JwwBodyBuilder& b) { b.Count(1).Text(TextAt(10, 20, 10, 20, "^@BMa.bmp,100,50,0,0,1,30")).Count(0); },
     {10, 20, 110, 70}},
    {"image text without a comma adds nothing; unreadable numbers read 0",
     600,
     [](JwwBodyBuilder& b) {
         // The first text gives just its ends (10, 20) and (12, 20). The second reads "x" as width
         // 0 and 7 as height, so its far corner is (10, 27).
         b.Count(2)
             .Text(TextAt(10, 20, 12, 20, "^@BMa.bmp"))
             .Text(TextAt(10, 20, 10, 20, "^@BMa.bmp,x,7"))
             .Count(0);
     },
     {10, 20, 12, 27}},
    {"texts inside blocks are never image texts",
     600,
     [](JwwBodyBuilder& b) {
         // Taken as an image text, this one would reach (101, 52); inside a block its start and
         // end are what counts.
         b.Count(1).Block(FixtureBase{}, 0, 0, 1, 1, 0, 1);
         b.Count(1).Definition(FixtureBase{}, 1, 0, 0, "b", 1).Text(TextAt(1, 2, 3, 2, "^@BMa.bmp,100,50"));
     },
     {0, 0, 3, 2}},
    {"dimension before version 420: line ends and text start and end",
     600,
     [](JwwBodyBuilder& b) { b.Count(1).Dimension(FixtureBase{}, TextAt(2, -1, 8, -1, "10")).Count(0); },
     {0, -1, 10, 0}},
    {"dimension with SXF-mode 0 ignores its auxiliary lines",
     700,
     [](JwwBodyBuilder& b) {
         b.Count(1).Dimension(FixtureBase{}, TextAt(2, -1, 8, -1, "10"), 0).Count(0).ImageCount(0);
     },
     {0, -1, 10, 0}},
    {"SXF dimension adds the ends of its auxiliary lines, not its points",
     700,
     [](JwwBodyBuilder& b) {
         // The same dimension as in the case before but for the last argument. MaxY rises from 0
         // to 2 through the auxiliary lines alone.
         b.Count(1).Dimension(FixtureBase{}, TextAt(2, -1, 8, -1, "10"), 1).Count(0).ImageCount(0);
     },
     {0, -1, 10, 2}},
    {"arc solid: centre and axis ends of the whole ellipse, never corner 2 as a point",
     600,
     [](JwwBodyBuilder& b) { b.Count(1).Solid(BaseOn(0, 0, 101), kSector).Count(0); },
     {95, 95, 105, 105}},
    {"four-corner solid",
     600,
     [](JwwBodyBuilder& b) {
         // The corners are x, y pairs: (1, 2), (7, -3), (8, 4), (-2, 5). The seeding first corner
         // lies inside the result, so the sides come from the other three.
         const double corners[8] = {1, 2, 7, -3, 8, 4, -2, 5};
         b.Count(1).Solid(FixtureBase{}, corners).Count(0);
     },
     {-2, -3, 8, 5}},
    {"hidden, auxiliary and temporary elements count like any other",
     600,
     [](JwwBodyBuilder& b) {
         // Losing the point would change MinX and MaxY, and losing the circle around (20, 0) would
         // change MinY and MaxX, so each dropped element shows.
         b.Count(3).Line(BaseOn(15, 15, 9, 9), 0, 0, 1, 1).Point(PointAt(-5, 7, BaseOn(0, 0, 1, 9), 1));
         b.Arc(BaseOn(3, 0, 9, 1), 20, 0, 1, 0, 0, 0, 1, 1).Count(0);
     },
     {-5, -1, 21, 7}},
    {"coordinates beyond 1e8 are held at that bound",
     600,
     [](JwwBodyBuilder& b) { b.Count(1).Line(FixtureBase{}, -3e8, 5, 2e8, -4e8).Count(0); },
     {-1e8, -1e8, 1e8, 5}},
};

// One version goes to both the body builder and the header, because the layout of the body depends
// on it.
TEST_P(DrawingExtentsTest, GivesTheRectangle) {
    const ExtentsCase& c = GetParam();
    JwwBodyBuilder body(c.version);
    c.body(body);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, body.Data(), HeaderOf(c.version))) << c.name;
    // A stale rectangle that CalcExtents has to replace, not widen: in the first case a leftover
    // -1 would show up in place of the minimum 0.
    DrawingExtents = {-1, -1, -1, -1};
    doc.CalcExtents();
    ExpectExtents(DrawingExtents, c.expected.MinX, c.expected.MinY, c.expected.MaxX, c.expected.MaxY, c.name);
    ExpectExtents(doc.DocExtents, c.expected.MinX, c.expected.MinY, c.expected.MaxX, c.expected.MaxY, c.name);
}

// gtest accepts only letters, digits and underscores in parameter names and wants them unique,
// while the case names are sentences; NamedBy stands between the two.
INSTANTIATE_TEST_SUITE_P(Drawings, DrawingExtentsTest, ::testing::ValuesIn(kCases),
                         NamedBy([](const ExtentsCase& c) { return c.name; }));

// The definition holds a line to (9, 9), but nothing places it, so the drawing counts as empty.
TEST(DrawingExtents, ADrawingWithoutElementsKeepsThePreviousExtents) {
    JwwBodyBuilder body(600);
    body.Count(0).Count(1).Definition(FixtureBase{}, 1, 0, 0, "unused", 1).Line(FixtureBase{}, 0, 0, 9, 9);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, body.Data()));
    DrawingExtents = {1, 2, 3, 4};
    // Cleared so that the 1, 2, 3, 4 expected below can only arrive through CalcExtents, which
    // copies the kept extents to the document even when it finds no element.
    doc.DocExtents = {};
    doc.CalcExtents();
    ExpectExtents(DrawingExtents, 1, 2, 3, 4, "drawing");
    ExpectExtents(doc.DocExtents, 1, 2, 3, 4, "document copy");
}

// A point is dropped whole when one of its coordinates is not a number, so the 0 and the 1 of the
// line do not count. Nor does the arc's finite centre, since here the line, not the arc, is in the
// seed position.
TEST(DrawingExtents, NoFinitePointIsTreatedAsNoElement) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    JwwBodyBuilder body(600);
    body.Count(2)
        .Line(FixtureBase{}, nan, 0, 1, nan)
        .Arc(FixtureBase{}, 0, 0, 1, nan, nan, nan, 1, 0)
        .Count(0);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, body.Data()));
    DrawingExtents = {1, 2, 3, 4};
    doc.CalcExtents();
    ExpectExtents(DrawingExtents, 1, 2, 3, 4, "damaged drawing");
}

TEST(DrawingExtents, DamagedAnglesEndThePassAndTakeNoAxisEnd) {
    const double inf = std::numeric_limits<double>::infinity();
    JwwBodyBuilder body(600);
    body.Count(3).Line(FixtureBase{}, 0, 0, 1, 1);
    // At 1e300 the gap between neighbouring doubles is far wider than a full turn: adding the
    // sweep of 1 changes nothing, and a loop stepping from axis to axis by pi/2 would not advance.
    body.Arc(FixtureBase{}, 0, 0, 50, 1e300, 1, 0, 1, 0)
        .Arc(FixtureBase{}, 0, 0, 50, 0, inf, 0, 1, 0)
        .Count(0);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, body.Data()));
    doc.CalcExtents();
    // The huge start angle still yields its end points, which lie on the circle; the infinite sweep
    // yields P(0) only (its end point is not a number) and no axis end.
    EXPECT_LE(DrawingExtents.MaxX, 50 + 1e-9);
    EXPECT_GE(DrawingExtents.MinX, -50 - 1e-9);
    EXPECT_NEAR(DrawingExtents.MaxX, 50, 1e-9); // P(0) of the infinite sweep
    EXPECT_TRUE(std::isfinite(DrawingExtents.MinY) && std::isfinite(DrawingExtents.MaxY));
}

TEST(DrawingExtents, AgreeWithTheExtentsPrimitivesPointByPoint) {
    // Lines, points and a placed block with values the primitives treat specially: beyond 1e8,
    // infinite and not a number.
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               3e8,
                               -3e8,
                               2e8};
    // The fixed seed repeats the same values on each run with a given standard library, so a round
    // number in a failure message can be reproduced.
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> unit(-1e3, 1e3);
    // About one value in sixteen is special; the rest lie within 1000 of zero, far inside the 1e8
    // bound.
    auto value = [&] { return random() % 16 == 0 ? specials[random() % std::size(specials)] : unit(random); };
    for (int round = 0; round < 50; ++round) {
        TJwwData doc;
        for (int i = 0; i < 40; ++i)
            doc.Lines.push_back(TEntJwwSen{{}, value(), value(), value(), value()});
        for (int i = 0; i < 10; ++i) {
            doc.Points.push_back(TEntJwwTen{});
            doc.Points.back().X = value();
            doc.Points.back().Y = value();
        }
        // The counts are fields beside the vectors, and push_back does not touch them. They have
        // to be set by hand and agree with the sizes.
        doc.LineCount = 40;
        doc.PointCount = 10;
        TEntJwwBlockDef def;
        def.Number = 1;
        for (int i = 0; i < 5; ++i)
            def.Lines.push_back(TEntJwwSen{{}, value(), value(), value(), value()});
        def.LineCount = 5;
        doc.BlockDefs = {def};
        doc.BlockDefCount = 1;
        // Scales 2 and -3 with a turn of 0.5 radians give four non-zero matrix values of different
        // size, about 1.76, 0.96, 1.44 and 2.63 without their signs, so a swapped pair would show.
        doc.BlockInserts = {TEntJwwBlock{{}, value(), value(), 2, -3, 0.5, 1}};
        doc.BlockInsertCount = 1;
        // Has to follow the inserts and definitions: both the expected rectangle below and
        // CalcExtents need the placement it works out.
        doc.BuildBlockTree();

        TExtents expected;
        // The reference starts from the first line's start, the same seed as the drawing's, even
        // when that value is a special one.
        StartExtents(expected.MinX, expected.MinY, expected.MaxX, expected.MaxY, doc.Lines[0].StartX,
                     doc.Lines[0].StartY, 1.0);
        auto grow = [&](double x, double y) {
            GrowExtents(expected.MinX, expected.MinY, expected.MaxX, expected.MaxY, x, y, 1.0);
        };
        for (const TEntJwwSen& l : doc.Lines)
            grow(l.StartX, l.StartY), grow(l.EndX, l.EndY);
        for (const TEntJwwTen& p : doc.Points)
            grow(p.X, p.Y);
        // One insert of a block without nested inserts gives one entry. Its origin and matrix are
        // taken as given, so this test compares the extents and not the placement itself.
        const TEntJwwBlockTree& e = doc.BlockTree[0];
        for (const TEntJwwSen& l : doc.BlockDefs[0].Lines) {
            for (const auto& [x, y] : {std::pair{l.StartX, l.StartY}, std::pair{l.EndX, l.EndY}})
                GrowExtentsInBlock(expected.MinX, expected.MinY, expected.MaxX, expected.MaxY, x, y,
                                   e.OriginX, e.OriginY, e.MatrixA, e.MatrixB, e.MatrixC, e.MatrixD, 1.0);
        }
        DrawingExtents = {};
        doc.CalcExtents();
        // Compared exactly: both sides should choose among the same computed coordinates, and
        // choosing a minimum or maximum adds no rounding.
        EXPECT_EQ(DrawingExtents.MinX, expected.MinX) << round;
        EXPECT_EQ(DrawingExtents.MinY, expected.MinY) << round;
        EXPECT_EQ(DrawingExtents.MaxX, expected.MaxX) << round;
        EXPECT_EQ(DrawingExtents.MaxY, expected.MaxY) << round;
    }
}

TEST(DrawingExtents, ArcsAndLinesGiveWhatEveryPointGives) {
    // The pass skips arcs that lie inside the extents so far and compares line points in pairs; the
    // result must be that of taking every point of every element one by one. Arcs of every kind —
    // tilted, flattened, negative radius or sweep, whole, tiny beside huge, on the edge of the lines'
    // rectangle — and values that are not finite numbers.
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               0.0,
                               -0.0,
                               1e300};
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> unit(-1, 1);
    auto pick = [&](double scale) {
        return random() % 32 == 0 ? specials[random() % std::size(specials)] : scale * unit(random);
    };
    for (int round = 0; round < 300; ++round) {
        TJwwData doc;
        // From 1e-3 up to 1e8. In the largest rounds, centres and radii go past the 1e8 bound, so
        // the limiting is covered as well.
        const double reach = std::pow(10.0, static_cast<double>(random() % 12) - 3);
        // The 1 + lets the first check pass whatever is drawn, so Lines[0], used as the seed
        // below, exists. The arc loop has no such term, and a round may have no arcs.
        for (int i = 0; i < 1 + static_cast<int>(random() % 20); ++i)
            doc.Lines.push_back(TEntJwwSen{{}, pick(reach), pick(reach), pick(reach), pick(reach)});
        for (int i = 0; i < static_cast<int>(random() % 40); ++i) {
            TEntJwwEnko arc;
            arc.CenterX = pick(reach * 1.2);
            arc.CenterY = pick(reach * 1.2);
            // Radii from far below to beyond the lines' rectangle; an arc touching its edge is the
            // case the skip must not miss.
            arc.Radius = pick(reach * std::pow(10.0, static_cast<double>(random() % 6) - 4));
            // Round angles too, where a sweep ends exactly on an axis end.
            const double quarter = std::numbers::pi / 2;
            // Half of the start angles are whole quarter turns from -4 to 12, that is -360 to 1080
            // degrees; the sweeps below run from -4 to 4 quarters, including 0.
            arc.StartAngle =
                random() % 2 == 0 ? pick(10) : quarter * static_cast<double>(random() % 17) - 4 * quarter;
            arc.ArcAngle =
                random() % 2 == 0 ? pick(7) : quarter * static_cast<double>(random() % 9) - 4 * quarter;
            arc.Tilt = random() % 2 == 0 ? 0.0 : pick(4);
            arc.Flatness = random() % 3 == 0 ? 1.0 : pick(3);
            arc.FullCircle = random() % 4 == 0 ? 1 : 0;
            doc.Arcs.push_back(arc);
        }
        doc.LineCount = static_cast<int32_t>(doc.Lines.size());
        doc.ArcCount = static_cast<int32_t>(doc.Arcs.size());

        // The plain reference: ArcPoints hands over the points of each arc with no skipping, and
        // the accumulator takes them one by one.
        jww_extents::ExtentsAccumulator expected;
        expected.Add(doc.Lines[0].StartX, doc.Lines[0].StartY);
        auto add = [&expected](double x, double y) { expected.Add(x, y); };
        for (const TEntJwwSen& line : doc.Lines)
            add(line.StartX, line.StartY), add(line.EndX, line.EndY);
        for (const TEntJwwEnko& arc : doc.Arcs)
            jww_extents::ArcPoints(arc, add);

        DrawingExtents = {7, 7, 7, 7};
        doc.CalcExtents();
        // Possible when the few lines drawn hold special values in each point and no arc gives a
        // finite one. CalcExtents then has to leave the 7s alone.
        if (expected.Empty()) {
            ExpectExtents(DrawingExtents, 7, 7, 7, 7, "no finite point");
            continue;
        }
        // Applied once, after the last point and after the test for emptiness, to bring the
        // reference to the same bound as CalcExtents; a special of 1e300 may be in it until then.
        expected.Limit();
        EXPECT_EQ(DrawingExtents.MinX, expected.MinX) << round;
        EXPECT_EQ(DrawingExtents.MinY, expected.MinY) << round;
        EXPECT_EQ(DrawingExtents.MaxX, expected.MaxX) << round;
        EXPECT_EQ(DrawingExtents.MaxY, expected.MaxY) << round;
    }
}

TEST(DrawingExtents, AnArcReachingPastTheLinesByARoundingErrorStillCounts) {
    // The circle's right end lies one step of the last bit beyond the line's end.
    TJwwData doc;
    const double edge = 1000.0;
    doc.Lines.push_back(TEntJwwSen{{}, -edge, -edge, edge, edge});
    doc.LineCount = 1;
    TEntJwwEnko arc;
    arc.Radius = 10;
    // One step above 990 is 2^-43, about 1.1e-13, and doubles near 1000 have the same spacing.
    // Adding the radius 10 is therefore exact, and the right end is 1000 + 2^-43.
    arc.CenterX = std::nextafter(edge - 10, 2 * edge);
    arc.Flatness = 1;
    arc.FullCircle = 1;
    doc.Arcs.push_back(arc);
    doc.ArcCount = 1;
    doc.CalcExtents();
    EXPECT_EQ(DrawingExtents.MaxX, arc.CenterX + 10);
    // Guards the fixture: had the step been lost in rounding, the check above would pass with the
    // lines' own edge.
    EXPECT_GT(DrawingExtents.MaxX, edge);
}

// ---- One placed block ----

struct BlockCase {
    std::string name;
    std::function<void(JwwBodyBuilder&)> body;
    // An index into the block tree, where nested inserts have entries of their own; -1 and the
    // entry count are outside it.
    int32_t entry;
    // For an entry this is its origin; for an index outside the tree it is the centre of the
    // drawing extents.
    double insertX, insertY;
    TExtents expected;
};

class BlockExtentsTest : public ::testing::TestWithParam<BlockCase> {};

// The definition's count is written before its contents, so count has to equal the number of
// elements that the callback adds. Scale y stays 1 and there is no rotation.
void OneInsert(JwwBodyBuilder& b, double x, double y, double sx,
               const std::function<void(JwwBodyBuilder&)>& contents, uint32_t count) {
    b.Count(1).Block(FixtureBase{}, x, y, sx, 1, 0, 1);
    b.Count(1).Definition(FixtureBase{}, 1, 0, 0, "b", count);
    contents(b);
}

// The fallback cases rest on the extents (-1, -2)-(5, 6) that the test sets: their centre is ((-1
// + 5) / 2, (-2 + 6) / 2) = (2, 2).
const BlockCase kBlockCases[] = {
    {"contents at the insertion point",
     [](JwwBodyBuilder& b) {
         OneInsert(
             b, 100, 50, 1, [](JwwBodyBuilder& d) { d.Line(FixtureBase{}, 0, 0, 10, 5); }, 1);
     },
     0,
     100,
     50,
     {100, 50, 110, 55}},
    {"contents away from the insertion point still hold it",
     [](JwwBodyBuilder& b) {
         OneInsert(
             b, 100, 50, 1, [](JwwBodyBuilder& d) { d.Line(FixtureBase{}, 20, 20, 30, 30); }, 1);
     },
     0,
     100,
     50,
     {100, 50, 130, 80}},
    {"scale x 2 stretches a circle",
     [](JwwBodyBuilder& b) {
         OneInsert(
             b, 0, 0, 2, [](JwwBodyBuilder& d) { d.Arc(FixtureBase{}, 0, 0, 5, 0, 0, 0, 1, 1); }, 1);
     },
     0,
     0,
     0,
     {-10, -5, 10, 5}},
    {"an empty definition: zero size at the insertion point",
     [](JwwBodyBuilder& b) {
         OneInsert(
             b, 7, 8, 1, [](JwwBodyBuilder&) {}, 0);
     },
     0,
     7,
     8,
     {7, 8, 7, 8}},
    {"a definition holding only a nested insert: zero size; the nested entry has the contents",
     [](JwwBodyBuilder& b) {
         // Entry 0 takes the outer definition's own elements and does not descend, so the inner
         // line is missing from its rectangle.
         b.Count(1).Block(FixtureBase{}, 10, 10, 1, 1, 0, 1);
         b.Count(2).Definition(FixtureBase{}, 1, 0, 0, "outer", 1).Block(FixtureBase{}, 5, 0, 1, 1, 0, 2);
         b.Definition(FixtureBase{}, 2, 0, 0, "inner", 1).Line(FixtureBase{}, 0, 0, 1, 2);
     },
     0,
     10,
     10,
     {10, 10, 10, 10}},
    {"the nested entry",
     [](JwwBodyBuilder& b) {
         // The same drawing asked for entry 1: its origin is 10 + 5 = 15 across, and the line's
         // end (1, 2) lands at (16, 12).
         b.Count(1).Block(FixtureBase{}, 10, 10, 1, 1, 0, 1);
         b.Count(2).Definition(FixtureBase{}, 1, 0, 0, "outer", 1).Block(FixtureBase{}, 5, 0, 1, 1, 0, 2);
         b.Definition(FixtureBase{}, 2, 0, 0, "inner", 1).Line(FixtureBase{}, 0, 0, 1, 2);
     },
     1,
     15,
     10,
     {15, 10, 16, 12}},
    {"an entry without a definition: its origin and the drawing extents",
     [](JwwBodyBuilder& b) { b.Count(1).Block(FixtureBase{}, 3, 4, 1, 1, 0, 99).Count(0); },
     0,
     3,
     4,
     {-1, -2, 5, 6}},
    {"index -1: the centre of the drawing extents",
     [](JwwBodyBuilder& b) {
         OneInsert(
             b, 100, 50, 1, [](JwwBodyBuilder& d) { d.Line(FixtureBase{}, 0, 0, 1, 1); }, 1);
     },
     -1,
     2,
     2,
     {-1, -2, 5, 6}},
    {"index equal to the entry count",
     [](JwwBodyBuilder& b) {
         OneInsert(
             b, 100, 50, 1, [](JwwBodyBuilder& d) { d.Line(FixtureBase{}, 0, 0, 1, 1); }, 1);
     },
     1,
     2,
     2,
     {-1, -2, 5, 6}},
};

TEST_P(BlockExtentsTest, GivesInsertionPointAndRectangle) {
    const BlockCase& c = GetParam();
    JwwBodyBuilder body(600);
    c.body(body);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, body.Data())) << c.name;
    DrawingExtents = {-1, -2, 5, 6};
    // Copied before the call, since whatever the load left there has to come through
    // CalcBlockExtents unchanged, like the global.
    const TExtents docExtents = doc.DocExtents;
    double ix = 0, iy = 0;
    TExtents r;
    doc.CalcBlockExtents(c.entry, ix, iy, r.MinX, r.MinY, r.MaxX, r.MaxY);
    EXPECT_NEAR(ix, c.insertX, 1e-12) << c.name;
    EXPECT_NEAR(iy, c.insertY, 1e-12) << c.name;
    ExpectExtents(r, c.expected.MinX, c.expected.MinY, c.expected.MaxX, c.expected.MaxY, c.name);
    ExpectExtents(DrawingExtents, -1, -2, 5, 6, c.name + ": drawing extents unchanged");
    ExpectExtents(doc.DocExtents, docExtents.MinX, docExtents.MinY, docExtents.MaxX, docExtents.MaxY, c.name);
}

INSTANTIATE_TEST_SUITE_P(Entries, BlockExtentsTest, ::testing::ValuesIn(kBlockCases),
                         NamedBy([](const BlockCase& c) { return c.name; }));

TEST(BlockExtents, AfterTheTreeIsEmptiedEveryIndexFallsBack) {
    JwwBodyBuilder body(600);
    OneInsert(
        body, 100, 50, 1, [](JwwBodyBuilder& d) { d.Line(FixtureBase{}, 0, 0, 1, 1); }, 1);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, body.Data()));
    doc.BlockTree.clear();
    // The count is kept apart from the vector, so emptying the tree takes both steps. Index 0 then
    // falls back to the centre (5, 10).
    doc.BlockTreeCount = 0;
    DrawingExtents = {0, 0, 10, 20};
    double ix = 0, iy = 0;
    TExtents r;
    doc.CalcBlockExtents(0, ix, iy, r.MinX, r.MinY, r.MaxX, r.MaxY);
    EXPECT_EQ(ix, 5);
    EXPECT_EQ(iy, 10);
    ExpectExtents(r, 0, 0, 10, 20, "emptied tree");
}

struct SeededCase {
    std::string name;
    double seedX, seedY;
    bool withLine; // one line (10, 10)-(20, 30)
    TExtents expected;
};

class SeededExtentsTest : public ::testing::TestWithParam<SeededCase> {};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A coordinate that is not finite is replaced by 0 on its own, leaving the other as it is: (NaN,
// 5) becomes (0, 5). In the last case the seed's x is held at 1e8 while its y of 20 already lies
// between 10 and 30.
const SeededCase kSeededCases[] = {
    {"no elements: the seed alone", 3, 4, false, {3, 4, 3, 4}},
    {"no elements, a coordinate not a number counts as 0", kNaN, 5, false, {0, 5, 0, 5}},
    {"an infinite seed counts as the origin", kInf, -kInf, false, {0, 0, 0, 0}},
    {"a seed far from the elements stretches the box", -100, 50, true, {-100, 10, 20, 50}},
    {"a seed beyond the limit is held at it", 1e9, 20, true, {10, 10, 1e8, 30}},
};

TEST_P(SeededExtentsTest, AlwaysHoldTheSeed) {
    const SeededCase& c = GetParam();
    JwwBodyBuilder body(600);
    if (c.withLine)
        body.Count(1).Line(FixtureBase{}, 10, 10, 20, 30).Count(0);
    else
        body.Count(0).Count(0);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, body.Data()));
    const JwwDrawingView view{doc, doc.BlockDefs, doc.BlockDefCount, doc.BlockTree, doc.BlockTreeCount};
    // The seed takes the place that the first element has in CalcExtents, so a result exists even
    // for a drawing without elements.
    const TExtents e = CalcJwwExtentsFrom(view, c.seedX, c.seedY);
    ExpectExtents(e, c.expected.MinX, c.expected.MinY, c.expected.MaxX, c.expected.MaxY, c.name);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededExtentsTest, ::testing::ValuesIn(kSeededCases),
                         NamedBy([](const SeededCase& c) { return c.name; }));

} // namespace
