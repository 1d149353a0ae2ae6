// Elements outside the view are left out before their pens are set. The canvas must still get exactly
// the calls it got when every element set its pen first: each sample drawing and a generated one, in
// simple and detailed display, through the plain pass, a turned print and a layer-ordered pass, at
// views that take in all of the drawing, parts of it, and none of it. The call lists are kept as
// counts and checksums in tests/data/golden/drawers-outside-view.txt (recorded with the pen set
// first); KARVO_UPDATE_GOLDEN=1 writes that file afresh, and a case that differs leaves its calls
// beside the build as <case>.actual.txt.
#include "jww/jwwunit.h"

#include "foundation/CurveSamples.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "platform/EscapeKey.h"
#include "platform/TRecordingCanvas.h"
#include "support/GoldenImage.h"
#include "support/GuiApp.h"
#include "support/JwwModelBuilder.h"
#include "support/RenderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>

using namespace karvo;
using namespace karvo::test;

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// Every kind of element, many of them reaching across the views below: long and short lines, turned
// and flattened arcs, texts from illegibly small to large (some vertical), dimensions with their
// auxiliary parts, solids, points and symbols, own widths for the detailed display, and inserts,
// turned and scaled, some keeping their contents' own layers.
void Generate(TJwwData& doc) {
    std::mt19937 random(2026);
    auto coordinate = [&](int range) { return static_cast<double>(random() % static_cast<unsigned>(range)); };
    auto base = [&] {
        TEntJwwBase b;
        const int32_t index = static_cast<int32_t>(random() % 256);
        b.LayerGroup = static_cast<uint16_t>(index / 16);
        b.Layer = static_cast<uint16_t>(index % 16);
        b.PenColor = static_cast<uint16_t>(1 + random() % 9);
        b.LineType = static_cast<uint8_t>(1 + random() % 9);
        if (random() % 4 == 0) b.PenWidth = static_cast<uint16_t>(random() % 300);
        return b;
    };
    auto fill = [&](TEntJwwElementLists& lists, int n) {
        ListBuilder b(lists);
        for (int i = 0; i < n; ++i) {
            const double x = coordinate(1000), y = coordinate(800);
            const double size = 1 + coordinate(6) * coordinate(6);
            switch (random() % 8) {
            case 0:
                b.Line(base(), x, y, x + coordinate(400) - 200, y + coordinate(300) - 150);
                break;
            case 1:
                b.Line(base(), x, y, x + size, y - size / 2);
                break;
            case 2:
                b.Arc(base(), x, y, size * 3, 0.2 * coordinate(30), 0.3 * coordinate(20),
                      0.1 * coordinate(30), 0.2 + 0.1 * coordinate(10), static_cast<int32_t>(random() % 2));
                break;
            case 3: {
                TEntJwwMoji& t = b.Text(base(), x, y, x + size * 4, y + coordinate(3),
                                        "T" + std::to_string(i), size / 2, size / 2);
                if (random() % 5 == 0) t.Base.Flags = 0x20;
                break;
            }
            case 4:
                b.Dimension(base(), x, y, x + size * 5, y, "25", 0, static_cast<uint16_t>(random() % 2));
                break;
            case 5:
                b.Solid(base(), {x, y, x + size, y, x + size, y + size, x, y + size});
                break;
            case 6: {
                TEntJwwTen& p = b.Point(base(), x, y, static_cast<int32_t>(random() % 3 == 0));
                if (random() % 2 == 0) {
                    p.Base.LineType = 100;
                    p.Code = 1 + static_cast<int32_t>(random() % 8);
                    p.Scale = 2;
                }
                break;
            }
            default:
                b.Arc(base(), x, y, size * 10);
                break;
            }
        }
    };
    GiveLayerGroups(doc);
    fill(doc, 600);
    for (int32_t d = 1; d <= 5; ++d) {
        TEntJwwBlockDef& def = AddDefinition(doc, d);
        fill(def, 25);
        if (d <= 2) ListBuilder(def).Insert(base(), 40, 30, 1, 1, 0.3, d + 3);
    }
    ListBuilder top(doc);
    for (int i = 0; i < 40; ++i) {
        TEntJwwBase b = base();
        if (i % 4 == 0) b.LineType |= 0x40;
        top.Insert(b, coordinate(1000) - 100, coordinate(800) - 100, 0.5 + 0.1 * (i % 8), 1.2, 0.15 * i,
                   1 + i % 5);
    }
    Finish(doc);
}

// The view of the drawing below: 0..800 by 0..600, one pixel per millimetre.
void SetEdgeView() {
    SetTestView(0, 0, 1, kWidth, kHeight);
}

// Elements just inside, on and just outside each edge of that view, with pens from the thinnest to 20
// pixels wide (the detailed display widens a curve's test by its pen), at the top level and placed by
// a turned insert.
void GenerateAtTheEdges(TJwwData& doc) {
    GiveLayerGroups(doc);
    TEntJwwBlockDef& def = AddDefinition(doc, 1);
    int32_t n = 0;
    auto fill = [&](TEntJwwElementLists& lists, double shift) {
        ListBuilder b(lists);
        for (const uint16_t penWidth : {0, 500, 2000}) {
            for (const double d : {-3.0, 0.4, 2.0, 6.0, 12.0, 40.0}) {
                TEntJwwBase base;
                base.PenColor = static_cast<uint16_t>(1 + n % 9);
                base.LineType = static_cast<uint8_t>(1 + n % 9);
                base.PenWidth = penWidth;
                ++n;
                // Beyond the left, right, bottom and top edge by d, measured from the nearest point.
                const double left = -d + shift, right = kWidth + d + shift, bottom = -d, top = kHeight + d;
                b.Line(base, left, 100, left, 300);
                b.Line(base, 100, top, 300, top + 0.1);
                b.Line(base, right, bottom, right + 30, bottom - 30); // outside a corner
                b.Arc(base, left - 20, 200, 20);
                b.Arc(base, right + 30, 300, 30, 0.5, 2, 0, 0.5, 0);
                b.Arc(base, 400, bottom - 25 * std::sin(0.6) - 10 * std::cos(0.6), 25, 0, 0, 0.6, 0.4);
                b.Arc(base, 500, top + 15, 15, 3.3, 2.9, 0, 1, 0); // the lower half, reaching down to top + 0
                b.Text(base, left - 40, 50, left, 50, "bar", 1, 1);                       // drawn as a bar
                b.Text(base, 200, top, 260, top, "text" + std::to_string(n), 10, 10);     // legible
                b.Text(base, 300, bottom, 360, bottom, "up" + std::to_string(n), 10, 10); // reaching in
                b.Dimension(base, right, 400, right + 50, 400, "50", 0, 1);
            }
        }
    };
    fill(doc, 0);
    fill(def, 0);
    ListBuilder(doc).Insert(TEntJwwBase{}, 0, 0, 1, 1, 0, 1);
    ListBuilder(doc).Insert(TEntJwwBase{}, 400, 300, 1, 1, 0.01, 1);
    Finish(doc);
}

// The view as a part of the fitted one: the fitted view's centre moved by (dx, dy) of its own width and
// height, `zoom` times closer.
struct View {
    const char* Name;
    double Dx, Dy, Zoom;
};
constexpr View kViews[] = {{"fit", 0, 0, 1},           {"centre", 0, 0, 3},   {"left-bottom", -0.3, -0.3, 4},
                           {"right-top", 0.3, 0.3, 4}, {"close", 0.1, 0, 40}, {"away", 3, 0, 1}};

void SetView(const TExtents& e, const View& v) {
    const double dx = std::max(e.MaxX - e.MinX, 1e-6), dy = std::max(e.MaxY - e.MinY, 1e-6);
    const double scale = 0.9 * std::min(kWidth / dx, kHeight / dy) * v.Zoom;
    const double cx = (e.MinX + e.MaxX) / 2 + v.Dx * kWidth / scale * v.Zoom;
    const double cy = (e.MinY + e.MaxY) / 2 + v.Dy * kHeight / scale * v.Zoom;
    SetTestView(cx - kWidth / 2.0 / scale, cy - kHeight / 2.0 / scale, scale, kWidth, kHeight);
}

struct Pass {
    const char* Name;
    std::function<void(TJwwData&, TCanvas&)> Run;
};
const Pass kPasses[] = {
    {"draw", [](TJwwData& d, TCanvas& c) { d.Draw(c); }},
    {"print", [](TJwwData& d, TCanvas& c) { d.DrawForPrint(c, 0, -1, -1, true, true, true, 0.5); }},
    {"order1", [](TJwwData& d, TCanvas& c) { d.DrawInLayerOrder(c, 1); }},
};

uint64_t Checksum(const std::string& s) {
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (const unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string GoldenFile() {
    return std::string(KARVO_TEST_DATA) + "/golden/drawers-outside-view.txt";
}

// case name -> "count checksum"
std::map<std::string, std::string> ReadGolden() {
    std::map<std::string, std::string> golden;
    std::ifstream in(GoldenFile());
    std::string name, rest;
    while (in >> name && std::getline(in, rest))
        golden[name] = rest.substr(rest.find_first_not_of(' '));
    return golden;
}

class OutsideViewTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        EnsureGuiApp();
        GraAttribute = std::make_unique<TgraAttribute>();
        SetEscapeKeySource([] { return false; });
        // The calls were recorded with every curve sampled; the pictures of curves drawn without
        // sampling are those of the sampled ones (SmallCurvePictures_test).
        GraSmallCurveShortcut = false;
    }
    void TearDown() override {
        GraSmallCurveShortcut = true;
        SetEscapeKeySource({});
        GraAttribute.reset();
    }
};

TEST_P(OutsideViewTest, CallsAreThoseOfDrawersThatSetTheirPensFirst) {
    TJwwData doc;
    const bool edges = GetParam() == "edges";
    if (GetParam() == "generated") {
        Generate(doc);
    } else if (edges) {
        GenerateAtTheEdges(doc);
    } else {
        ASSERT_TRUE(doc.LoadFromFile(std::string(KARVO_TEST_DATA) + "/" + GetParam() + ".jww"));
    }
    doc.ApplyLayerAttributes();
    for (int32_t l = 0; l < TgraAttribute::LayerTableSize; ++l)
        GraAttribute->SetLayerState(l, l % 7 == 3 ? 3 : (l % 7 == 5 ? 2 : 1)); // some hidden, some grey
    GraAttribute->SetShowAux(1);
    doc.CalcExtents();
    const TExtents extents = DrawingExtents;

    const bool update = std::getenv("KARVO_UPDATE_GOLDEN") != nullptr;
    std::map<std::string, std::string> golden = ReadGolden();
    size_t drawnInSomeView = 0;
    for (const uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
        GraAttribute->SetDrawMode(mode);
        for (const View& view : kViews) {
            if (edges && std::string(view.Name) != "fit") continue;
            for (const Pass& pass : kPasses) {
                edges ? SetEdgeView() : SetView(extents, view);
                TRecordingCanvas canvas(kWidth, kHeight);
                pass.Run(doc, canvas);
                ASSERT_EQ(DrawInterrupted, 0);
                const std::string calls = DescribeCalls(canvas.Calls());
                const std::string name =
                    GetParam() + "/" + (mode != 0 ? "detailed/" : "simple/") + view.Name + "/" + pass.Name;
                std::ostringstream got;
                got << canvas.Calls().size() << " " << std::hex << Checksum(calls);
                // (A print turns the drawing about its pivot, which may bring it into that view.)
                if (std::string(view.Name) == "away" && std::string(pass.Name) != "print") {
                    EXPECT_EQ(canvas.DrawCount(), 0u) << name;
                }
                drawnInSomeView += canvas.DrawCount();
                if (update) {
                    golden[name] = got.str();
                    continue;
                }
                const auto want = golden.find(name);
                ASSERT_NE(want, golden.end()) << name << " has no recorded calls";
                if (want->second != got.str()) {
                    std::string file = name + ".actual.txt";
                    std::replace(file.begin(), file.end(), '/', '-');
                    std::ofstream(file) << calls;
                    ADD_FAILURE() << name << ": " << got.str() << " against " << want->second << " (calls in "
                                  << file << ")";
                }
            }
        }
    }
    EXPECT_GT(drawnInSomeView, 0u);
    if (update) {
        std::ofstream out(GoldenFile());
        for (const auto& [name, value] : golden)
            out << name << " " << value << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, OutsideViewTest,
                         ::testing::Values("Test1", "Test2", "Test4", "2blocks", "copy-block", "generated",
                                           "edges"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
