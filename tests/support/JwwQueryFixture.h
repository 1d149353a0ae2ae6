#pragma once
// Small helpers for the tests of the JWW document's queries: element bases on a given layer, texts,
// and loading a fixture drawing (FixtureHeaderBytes + JwwBodyBuilder bytes) through the reader.

#include "jww/jwwunit.h"
#include "support/JwwFixture.h"

#include <string>
#include <vector>

namespace karvo::test {

inline FixtureBase BaseOn(uint16_t group, uint16_t layer, uint8_t lineType = 1, uint16_t pen = 1) {
    FixtureBase b;
    b.LayerGroup = group;
    b.Layer = layer;
    b.LineType = lineType;
    b.PenColor = pen;
    return b;
}

inline FixtureText TextAt(double x1, double y1, double x2, double y2, std::string text,
                          const FixtureBase& base = FixtureBase{}) {
    FixtureText t;
    t.Base = base;
    t.X1 = x1;
    t.Y1 = y1;
    t.X2 = x2;
    t.Y2 = y2;
    t.Text = std::move(text);
    return t;
}

inline FixturePoint PointAt(double x, double y, const FixtureBase& base = FixtureBase{},
                            int32_t temporary = 0) {
    FixturePoint p;
    p.Base = base;
    p.X = x;
    p.Y = y;
    p.Temporary = temporary;
    return p;
}

inline FixtureHeader HeaderOf(int32_t version) {
    FixtureHeader h;
    h.Version = version;
    return h;
}

// The body of a drawing of one line and one text per entry of `texts`, with no definitions; from
// version 700 the caller adds the bound images.
inline JwwBodyBuilder LineAndTextsBody(int32_t version, const std::vector<std::string>& texts) {
    JwwBodyBuilder body(version);
    body.Count(static_cast<uint32_t>(texts.size() + 1)).Line(BaseOn(0, 0), 0, 0, 100, 0);
    for (const std::string& text : texts)
        body.Text(TextAt(0, 0, 10, 10, text));
    body.Count(0);
    return body;
}

// Writes the drawing to a scratch file and loads it; true when the whole file was read.
inline bool LoadJwwFixture(TJwwData& doc, const std::string& body,
                           const FixtureHeader& header = FixtureHeader{}) {
    JwwTestFolder folder;
    const std::string path = folder.File("fixture.jww");
    WriteTestFile(path, FixtureHeaderBytes(header) + body);
    return doc.LoadFromFile(path);
}

} // namespace karvo::test
