#pragma once
// Builds JWW-family models in memory for the tests of edits and drawing: elements are appended to an
// element list with their file-order items, definitions and inserts are numbered by hand, and Finish
// sets the counts and builds the block tree as a load does.

#include "foundation/jwwtype_records.h"
#include "jww/jwwunit.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace karvo::test {

inline TEntJwwBase BaseOn(uint16_t group, uint16_t layer, uint8_t lineType = 1, uint16_t pen = 1) {
    TEntJwwBase b;
    b.LayerGroup = group;
    b.Layer = layer;
    b.LineType = lineType;
    b.PenColor = pen;
    return b;
}

inline double Degrees(double d) {
    return d * std::numbers::pi / 180;
}

// Appends to `lists` (the top level of a document, or a definition) and returns the new element.
class ListBuilder {
public:
    explicit ListBuilder(TEntJwwElementLists& lists) : l_(lists) {}

    TEntJwwSen& Line(const TEntJwwBase& base, double x1, double y1, double x2, double y2) {
        return Add(l_.Lines, l_.LineCount, JwwKindLine, TEntJwwSen{base, x1, y1, x2, y2});
    }
    TEntJwwEnko& Arc(const TEntJwwBase& base, double cx, double cy, double r, double start = 0,
                     double sweep = 0, double tilt = 0, double flatness = 1, int32_t full = 1) {
        return Add(l_.Arcs, l_.ArcCount, JwwKindArc,
                   TEntJwwEnko{base, cx, cy, r, start, sweep, tilt, flatness, full});
    }
    TEntJwwTen& Point(const TEntJwwBase& base, double x, double y, int32_t temporary = 0, int32_t code = 0,
                      double angle = 0, double scale = 1) {
        return Add(l_.Points, l_.PointCount, JwwKindPoint,
                   TEntJwwTen{base, x, y, temporary, code, angle, scale});
    }
    TEntJwwMoji& Text(const TEntJwwBase& base, double x1, double y1, double x2, double y2, std::string text,
                      double width = 3, double height = 3) {
        TEntJwwMoji t;
        t.Base = base;
        t.StartX = x1;
        t.StartY = y1;
        t.EndX = x2;
        t.EndY = y2;
        t.SizeX = width;
        t.SizeY = height;
        t.FontName = "MS Gothic";
        t.Text = std::move(text);
        return Add(l_.Texts, l_.TextCount, JwwKindText, std::move(t));
    }
    // A dimension whose line and text lie on `base`; the value-format flags go into the text's pen width.
    TEntJwwSunpo& Dimension(const TEntJwwBase& base, double x1, double y1, double x2, double y2,
                            std::string value, uint16_t valueFlags = 0, uint16_t sxfMode = 0) {
        TEntJwwSunpo d;
        d.Base = base;
        d.Line = TEntJwwSen{base, x1, y1, x2, y2};
        d.Text.Base = base;
        d.Text.Base.PenWidth = valueFlags;
        d.Text.StartX = x1;
        d.Text.StartY = y1 + 1;
        d.Text.EndX = x2;
        d.Text.EndY = y2 + 1;
        d.Text.SizeX = d.Text.SizeY = 3;
        d.Text.FontName = "MS Gothic";
        d.Text.Text = std::move(value);
        d.SxfMode = sxfMode;
        for (TEntJwwSen* aux : {&d.AuxLine1, &d.AuxLine2})
            aux->Base = base;
        for (TEntJwwTen* p : {&d.Point1, &d.Point2, &d.Point3, &d.Point4}) {
            p->Base = base;
            p->Scale = 1;
        }
        return Add(l_.Dimensions, l_.DimensionCount, JwwKindDimension, std::move(d));
    }
    TEntJwwSolid& Solid(const TEntJwwBase& base, const std::array<double, 8>& c, uint32_t color = 0) {
        return Add(l_.Solids, l_.SolidCount, JwwKindSolid,
                   TEntJwwSolid{base, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], color});
    }
    TEntJwwBlock& Insert(const TEntJwwBase& base, double x, double y, double sx, double sy, double angle,
                         int32_t defNumber) {
        return Add(l_.BlockInserts, l_.BlockInsertCount, JwwKindBlock,
                   TEntJwwBlock{base, x, y, sx, sy, angle, defNumber});
    }

private:
    template <typename T, typename A>
    T& Add(std::vector<T, A>& items, int32_t& count, int32_t kind, T&& item) {
        items.push_back(std::forward<T>(item));
        l_.OrderList.push_back({kind, count});
        ++count;
        return items.back();
    }

    TEntJwwElementLists& l_;
};

// The helpers below serve every document of the JWW family (TJwwData, TJwsData, the clipboard
// document): each holds LayerGroups, BlockDefs, BlockDefCount and BuildBlockTree, and keeps the
// object count of its main list in Header.ObjectCount (JWW) or ObjectCount.

// 16 layer groups of scale 1 unless set.
template <typename Doc> void GiveLayerGroups(Doc& doc) {
    doc.LayerGroups.assign(16, TEntJwwLayerGroup{});
    for (TEntJwwLayerGroup& g : doc.LayerGroups)
        g.Scale = 1;
}

template <typename Doc> TEntJwwBlockDef& AddDefinition(Doc& doc, int32_t number, std::string name = "block") {
    TEntJwwBlockDef def;
    def.Number = number;
    def.Name = std::move(name);
    doc.BlockDefs.push_back(std::move(def));
    return doc.BlockDefs.back();
}

// Counts as a load leaves them, and the block tree.
template <typename Doc> void Finish(Doc& doc) {
    for (TEntJwwBlockDef& def : doc.BlockDefs)
        def.ObjectCount = static_cast<int32_t>(def.OrderList.size());
    doc.BlockDefCount = static_cast<int32_t>(doc.BlockDefs.size());
    const auto objects = static_cast<int32_t>(doc.OrderList.size());
    if constexpr (requires { doc.Header.HeaderBlockDefCount; }) {
        doc.Header.HeaderBlockDefCount = doc.BlockDefCount;
        doc.Header.ObjectCount = objects;
    } else {
        doc.ObjectCount = objects;
    }
    doc.BuildBlockTree();
}

} // namespace karvo::test
