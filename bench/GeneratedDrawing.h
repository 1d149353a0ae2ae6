// The large drawing the JWW benchmarks share: 1,000,000 lines, 200,000 arcs, 100,000 texts and
// 10,000 block inserts of 100 definitions of ten lines each (about 76 MB as a JWW file), or fewer of
// the same shapes. Built in memory, or saved once to a file under the temporary folder that is
// removed when the program ends.
#pragma once

#include "TemporaryFolder.h"
#include "jww/jwwunit.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

namespace karvo::bench {

inline TEntJwwBase GeneratedBase(int i) {
    TEntJwwBase b;
    b.LineType = static_cast<uint8_t>(1 + i % 9);
    b.PenColor = static_cast<uint16_t>(1 + i % 9);
    b.Layer = static_cast<uint16_t>(i % 16);
    b.LayerGroup = static_cast<uint16_t>((i / 16) % 16);
    return b;
}

inline void AddToOrder(TEntJwwElementLists& lists, int32_t kind, int32_t index) {
    lists.OrderList.push_back({kind, index});
}

// How many elements of each kind to generate; the inserts place the 100 definitions, which are
// left out with them.
struct GeneratedCounts {
    int Lines = 1000000, Arcs = 200000, Texts = 100000, Inserts = 10000;
};

// Which element kinds to generate; a benchmark of one kind leaves out the others.
struct GeneratedKinds {
    bool Lines = true, Arcs = true, Texts = true, Blocks = true;
};

inline std::unique_ptr<TJwwData> GenerateDrawingWith(const GeneratedCounts& counts) {
    auto doc = std::make_unique<TJwwData>();
    doc->Header.Version = 600;
    for (int i = 0; i < counts.Lines; ++i) {
        doc->Lines.push_back(TEntJwwSen{GeneratedBase(i), i * 0.5, i * 0.25, i * 0.5 + 10, i * 0.25 - 3});
        AddToOrder(*doc, JwwKindLine, i);
    }
    for (int i = 0; i < counts.Arcs; ++i) {
        doc->Arcs.push_back(TEntJwwEnko{GeneratedBase(i), i * 1.0, -i * 1.0, 5.0 + i % 7, 0.1, 1.5, 0, 1, 0});
        AddToOrder(*doc, JwwKindArc, i);
    }
    for (int i = 0; i < counts.Texts; ++i) {
        TEntJwwMoji text;
        text.Base = GeneratedBase(i);
        text.StartX = i;
        text.EndX = i + 20;
        text.SizeX = text.SizeY = 3.5;
        text.FontName = "MS Gothic";
        text.Text = "text " + std::to_string(i);
        doc->Texts.push_back(text);
        AddToOrder(*doc, JwwKindText, i);
    }
    if (counts.Inserts > 0) {
        for (int d = 0; d < 100; ++d) {
            TEntJwwBlockDef def;
            def.Number = d;
            def.Name = "block " + std::to_string(d);
            for (int k = 0; k < 10; ++k) {
                def.Lines.push_back(TEntJwwSen{GeneratedBase(k), 0, 0, k * 1.0, 1});
                AddToOrder(def, JwwKindLine, k);
            }
            def.LineCount = 10;
            def.ObjectCount = 10;
            doc->BlockDefs.push_back(std::move(def));
        }
        for (int i = 0; i < counts.Inserts; ++i) {
            doc->BlockInserts.push_back(
                TEntJwwBlock{GeneratedBase(i), i * 3.0, i * 2.0, 1, 1, 0.1 * (i % 30), i % 100});
            AddToOrder(*doc, JwwKindBlock, i);
        }
    }
    doc->LineCount = static_cast<int32_t>(doc->Lines.size());
    doc->ArcCount = static_cast<int32_t>(doc->Arcs.size());
    doc->TextCount = static_cast<int32_t>(doc->Texts.size());
    doc->BlockInsertCount = static_cast<int32_t>(doc->BlockInserts.size());
    doc->BlockDefCount = static_cast<int32_t>(doc->BlockDefs.size());
    doc->Header.ObjectCount = static_cast<int32_t>(doc->OrderList.size());
    doc->BuildBlockTree();
    return doc;
}

inline std::unique_ptr<TJwwData> GenerateDrawing(GeneratedKinds kinds = {}) {
    const GeneratedCounts all;
    return GenerateDrawingWith(GeneratedCounts{kinds.Lines ? all.Lines : 0, kinds.Arcs ? all.Arcs : 0,
                                               kinds.Texts ? all.Texts : 0, kinds.Blocks ? all.Inserts : 0});
}

// 16 layer groups at scale 1 and nothing else of a header (which hides every layer): for the
// benchmarks that show every layer through a fresh attribute object.
inline void GiveGroupsOfScaleOne(TJwwData& doc) {
    doc.LayerGroups.assign(16, TEntJwwLayerGroup{});
    for (TEntJwwLayerGroup& g : doc.LayerGroups)
        g.Scale = 1;
}

// Every layer group and layer shown and editable, groups at scale 1, as a real drawing's header has
// them (the generated drawings' headers are empty, and an empty header hides every layer).
inline void ShowAllLayers(TJwwData& doc) {
    doc.LayerGroups.assign(16, TEntJwwLayerGroup{});
    for (TEntJwwLayerGroup& g : doc.LayerGroups) {
        g.State = 2;
        g.Scale = 1;
    }
    doc.Layers.assign(256, TEntJwwLayer{});
    for (TEntJwwLayer& l : doc.Layers)
        l.State = 2;
}

// The lines the block tree of `doc` places, each as a top-level line where its entry puts it: the
// honest drawing of what a tree costs.
inline std::unique_ptr<TJwwData> GenerateLinesPlacedBy(const TJwwData& doc) {
    auto lines = std::make_unique<TJwwData>();
    lines->Header.Version = 600;
    for (int32_t e = 0; e < doc.BlockTreeCount; ++e) {
        const TEntJwwBlockTree& entry = doc.BlockTree[static_cast<size_t>(e)];
        if (entry.DefIndex < 0) continue;
        const TEntJwwBlockDef& def = doc.BlockDefs[static_cast<size_t>(entry.DefIndex)];
        for (int32_t k = 0; k < def.LineCount; ++k) {
            const TEntJwwSen& l = def.Lines[static_cast<size_t>(k)];
            auto x = [&](double px, double py) {
                return entry.OriginX + entry.MatrixA * px + entry.MatrixB * py;
            };
            auto y = [&](double px, double py) {
                return entry.OriginY + entry.MatrixC * px + entry.MatrixD * py;
            };
            lines->Lines.push_back(TEntJwwSen{def.Base, x(l.StartX, l.StartY), y(l.StartX, l.StartY),
                                              x(l.EndX, l.EndY), y(l.EndX, l.EndY)});
            AddToOrder(*lines, JwwKindLine, lines->LineCount++);
        }
    }
    lines->Header.ObjectCount = lines->LineCount;
    lines->BuildBlockTree();
    return lines;
}

// A drawing of a few kilobytes whose block tree fans out: one definition of `lines` lines, (0, k/100)
// to (10, k/100), that inserts itself twice, at (0, 20) and (20, 0), inserted once at the origin.
inline std::unique_ptr<TJwwData> GenerateSelfInsertingDrawing(int32_t lines) {
    auto doc = std::make_unique<TJwwData>();
    doc->Header.Version = 600;
    TEntJwwBlockDef def;
    def.Number = 1;
    def.Name = "self";
    for (int k = 0; k < lines; ++k) {
        def.Lines.push_back(TEntJwwSen{TEntJwwBase{}, 0, k / 100.0, 10, k / 100.0});
        AddToOrder(def, JwwKindLine, k);
    }
    def.LineCount = lines;
    for (const double offset : {0.0, 20.0}) {
        def.BlockInserts.push_back(TEntJwwBlock{TEntJwwBase{}, offset, 20 - offset, 1, 1, 0, 1});
        AddToOrder(def, JwwKindBlock, def.BlockInsertCount++);
    }
    def.ObjectCount = static_cast<int32_t>(def.OrderList.size());
    doc->BlockDefs.push_back(std::move(def));
    doc->BlockDefCount = 1;
    doc->BlockInserts.push_back(TEntJwwBlock{TEntJwwBase{}, 0, 0, 1, 1, 0, 1});
    AddToOrder(*doc, JwwKindBlock, 0);
    doc->BlockInsertCount = 1;
    doc->Header.ObjectCount = 1;
    doc->BuildBlockTree();
    return doc;
}

// The same fan-out of a definition of `points` points of code 0, (k, k / 10), instead of lines: a
// placed point is one element for the tree's bound, and a dot of a pixel or two on the screen.
inline std::unique_ptr<TJwwData> GenerateSelfInsertingPoints(int32_t points) {
    auto doc = GenerateSelfInsertingDrawing(0);
    TEntJwwBlockDef& def = doc->BlockDefs[0];
    def.OrderList.clear();
    for (int k = 0; k < points; ++k) {
        TEntJwwTen point;
        point.X = k;
        point.Y = k / 10.0;
        def.Points.push_back(point);
        AddToOrder(def, JwwKindPoint, k);
    }
    def.PointCount = points;
    for (int32_t i = 0; i < def.BlockInsertCount; ++i)
        AddToOrder(def, JwwKindBlock, i);
    def.ObjectCount = static_cast<int32_t>(def.OrderList.size());
    doc->BuildBlockTree();
    return doc;
}

// Saves the drawing as a JWW file of version 600 in the run's folder and returns its path.
inline std::string SaveToTemporaryFile(TJwwData& doc, const std::string& fileName) {
    std::string path = TemporaryPath(fileName);
    if (!doc.SaveToFile(path, 600)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return path;
}

} // namespace karvo::bench
