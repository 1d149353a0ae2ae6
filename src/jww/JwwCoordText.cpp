/*
 * Writes a drawing's own elements as lines of text, kind by kind: lines, arcs, points, texts,
 * dimensions, solids and block inserts. WriteJwwCoordText walks the arrays and hands each element
 * to the function of its kind, which starts with CoordTextWriter::Begin, adds its fields in a
 * fixed order and closes with End. A failed write is remembered by the writer, which stops the
 * loops and makes the result false. ExportJwwCoordText puts this on top of a temporary file.
 */
#include "jww/JwwCoordText.h"

#include "foundation/CoordTextLines.h"
#include "foundation/Func_.h"
#include "jww/BlockTree.h"
#include "platform/AtomicFile.h"
#include "platform/VectorState.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

namespace karvo {

namespace {

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// The coordinate-text lines of the JWW family: a line begins with the element's number and base.
class CoordTextWriter : public CoordTextLines {
public:
    using CoordTextLines::CoordTextLines;

    // Numbers start at 1, so index 0 is written as 1. A signed curve attribute is written by its
    // bit pattern: -1 appears as 4294967295. The field order here is shared by the lines of all
    // kinds, so a change shifts the columns everywhere.
    void Begin(std::string_view keyword, size_t index, const TEntJwwBase& base) {
        Keyword(keyword);
        Unsigned(static_cast<uint32_t>(index + 1));
        Unsigned(static_cast<uint32_t>(base.CurveAttr));
        Unsigned(base.LayerGroup);
        Unsigned(base.Layer);
        Unsigned(base.PenColor);
        Unsigned(base.LineType);
    }
    void Unsigned(uint32_t value) { Int(value); }
    void Real(double value) { AppendCoordReal(Field(), value); }
};

// Serves plain lines and the line parts of a dimension; the keyword tells them apart.
void WriteLine(CoordTextWriter& w, std::string_view keyword, size_t index, const TEntJwwSen& line) {
    w.Begin(keyword, index, line.Base);
    // A stored pen width of 25 is written as 0.25. Points, texts, solids and inserts have no such
    // column.
    w.Real(line.Base.PenWidth * 0.01);
    w.Real(line.StartX);
    w.Real(line.StartY);
    w.Real(line.EndX);
    w.Real(line.EndY);
    w.End();
}

void WritePoint(CoordTextWriter& w, std::string_view keyword, size_t index, const TEntJwwTen& point) {
    w.Begin(keyword, index, point.Base);
    w.Unsigned(static_cast<uint32_t>(point.Temporary));
    w.Real(point.X);
    w.Real(point.Y);
    w.Unsigned(static_cast<uint32_t>(point.Code));
    // The model holds this angle in radians, unlike the angle of a text.
    w.Real(Degrees(point.Angle));
    w.Real(point.Scale);
    w.End();
}

void WriteText(CoordTextWriter& w, std::string_view keyword, size_t index, const TEntJwwMoji& text) {
    w.Begin(keyword, index, text.Base);
    w.Unsigned(static_cast<uint32_t>(text.TextType));
    w.Real(text.StartX);
    w.Real(text.StartY);
    w.Real(text.EndX);
    w.Real(text.EndY);
    w.Real(text.SizeX);
    w.Real(text.SizeY);
    w.Real(text.Spacing);
    w.Real(text.Angle); // stored in degrees
    w.Text(text.FontName);
    w.Text(text.Text);
    w.End();
}

void WriteArc(CoordTextWriter& w, size_t index, const TEntJwwEnko& arc) {
    w.Begin("ENKO", index, arc.Base);
    w.Real(arc.Base.PenWidth * 0.01);
    w.Real(arc.CenterX);
    w.Real(arc.CenterY);
    w.Real(arc.Radius);
    w.Real(arc.Flatness);
    // These three angles are radians in the model: a start angle of pi/2 is written as 90.
    // Flatness before them is a plain number and is not converted.
    w.Real(Degrees(arc.StartAngle));
    w.Real(Degrees(arc.ArcAngle));
    w.Real(Degrees(arc.Tilt));
    w.Unsigned(static_cast<uint32_t>(arc.FullCircle));
    w.End();
}

void WriteDimension(CoordTextWriter& w, size_t index, const TEntJwwSunpo& dim) {
    WriteLine(w, "SUN_LINE", index, dim.Line);
    WriteText(w, "SUN_MOJI", index, dim.Text);
    // Mode 0 gives two lines for the dimension, any other mode eight. They share one index, by
    // which a reader of the text can put the parts together again.
    if (dim.SxfMode == 0) return;
    WriteLine(w, "SUN_HO1", index, dim.AuxLine1);
    WriteLine(w, "SUN_HO2", index, dim.AuxLine2);
    WritePoint(w, "SUN_TE1", index, dim.Point1);
    WritePoint(w, "SUN_TE2", index, dim.Point2);
    WritePoint(w, "SUN_KT1", index, dim.Point3);
    WritePoint(w, "SUN_KT2", index, dim.Point4);
}

void WriteSolid(CoordTextWriter& w, size_t index, const TEntJwwSolid& solid) {
    w.Begin("SOLID", index, solid.Base);
    w.Unsigned(solid.Color);
    // An arc solid (line type 101 and above) holds tilt, start angle and arc angle in the fifth to
    // seventh place, written in degrees; the other values as stored.
    const bool arc = solid.Base.LineType >= 101;
    w.Real(solid.X1);
    w.Real(solid.Y1);
    w.Real(solid.X2);
    w.Real(solid.Y2);
    // With line type 101 an X3 of pi/4 is written as 45; with line type 100 the same value is a
    // coordinate and is written as 0.785398163397448.
    w.Real(arc ? Degrees(solid.X3) : solid.X3);
    w.Real(arc ? Degrees(solid.Y3) : solid.Y3);
    w.Real(arc ? Degrees(solid.X4) : solid.X4);
    w.Real(solid.Y4);
    w.End();
}

void WriteBlock(CoordTextWriter& w, size_t index, const TEntJwwBlock& insert, const std::string& name) {
    w.Begin("BLOCK", index, insert.Base);
    w.Real(insert.X);
    w.Real(insert.Y);
    w.Real(insert.ScaleX);
    w.Real(insert.ScaleY);
    w.Real(Degrees(insert.Angle));
    // The stored number is written even when no definition has it; the name is then empty.
    w.Unsigned(static_cast<uint32_t>(insert.DefNumber));
    w.Text(name, false); // the name as stored
    w.End();
}

} // namespace

void AppendCoordReal(std::string& out, double value) {
    // The -4 is the lowest decimal exponent still written plainly: 0.0001 stays as it is, 0.00005
    // becomes "5E-5".
    AppendGeneral15(out, value, -4);
}

bool WriteJwwCoordText(const JwwDrawingView& drawing, bool tabs, ByteSink& sink) {
    const JwwElementSpans e(drawing.Elements);
    CoordTextWriter w(sink, tabs);
    // Failure is tested before each element here and in the loops below, so a full disk ends the
    // export early instead of formatting the rest of a large drawing.
    for (size_t i = 0; i < e.Lines.size() && !w.Failed(); ++i)
        WriteLine(w, "LINE", i, e.Lines[i]);
    for (size_t i = 0; i < e.Arcs.size() && !w.Failed(); ++i)
        WriteArc(w, i, e.Arcs[i]);
    for (size_t i = 0; i < e.Points.size() && !w.Failed(); ++i)
        WritePoint(w, "TEN", i, e.Points[i]);
    for (size_t i = 0; i < e.Texts.size() && !w.Failed(); ++i)
        WriteText(w, "MOJI", i, e.Texts[i]);
    for (size_t i = 0; i < e.Dimensions.size() && !w.Failed(); ++i)
        WriteDimension(w, i, e.Dimensions[i]);
    for (size_t i = 0; i < e.Solids.size() && !w.Failed(); ++i)
        WriteSolid(w, i, e.Solids[i]);
    if (!e.BlockInserts.empty()) {
        // Built once for the whole loop, and not at all for a drawing without inserts.
        const JwwBlockDefIndex definitions(drawing.BlockDefs, drawing.BlockDefCount);
        static const std::string kNoName;
        for (size_t i = 0; i < e.BlockInserts.size() && !w.Failed(); ++i) {
            // Find gives a negative result for a number without a definition. The insert still
            // gets its line, so the numbering has no gaps.
            const int32_t def = definitions.Find(e.BlockInserts[i].DefNumber);
            WriteBlock(w, i, e.BlockInserts[i],
                       def < 0 ? kNoName : drawing.BlockDefs[static_cast<size_t>(def)].Name);
        }
    }
    // Text may still be buffered, so success is known only after this last write.
    return w.Flush();
}

bool ExportJwwCoordText(const JwwDrawingView& drawing, bool tabs, const std::string& path) {
    ClearUpperVectorState();
    AtomicFile file(path);
    // The order matters: Commit is reached only when the file opened and the text was written in
    // full, which keeps a partial file from replacing the old one.
    return file.Open() && WriteJwwCoordText(drawing, tabs, file) && file.Commit();
}

} // namespace karvo
