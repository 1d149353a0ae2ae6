// Writing the object lists and the block-definition list.
#include "jww/JwwObjectList.h"

#include "foundation/Func_.h"
#include "jww/BlockTree.h"
#include "platform/VectorState.h"

#include <utility>

namespace karvo {

namespace {

// Leaves out 0, 10, 20 to 30 and everything above 62.
bool IsLineTypeOfLines(int v) {
    return (v >= 1 && v <= 9) || (v >= 11 && v <= 19) || (v >= 31 && v <= 62);
}
// Colour 10 is not accepted here; solids, which may carry it, test for it separately.
bool IsPenColor(int v) {
    return (v >= 1 && v <= 9) || (v >= 101 && v <= 356);
}

// SXF line types 31..45 and colours 101..116 as the nearest of the older numbers.
constexpr uint8_t kOldLineTypes[15] = {1, 4, 3, 6, 8, 8, 2, 5, 7, 6, 6, 8, 8, 17, 17};
// Indexed by colour minus 101: 102 becomes 8 and 105 becomes 4.
constexpr uint16_t kOldPenColors[16] = {2, 8, 3, 6, 4, 5, 1, 2, 5, 8, 4, 3, 6, 5, 2, 2};

// The defaults are settings; one that does not fit the stored field is written as 1.
uint8_t FittingLineType(int32_t v) {
    // A default of 256 does not fit the byte and gives 1 instead of being cut to 0.
    return v >= 0 && v <= 0xFF ? static_cast<uint8_t>(v) : 1;
}
uint16_t FittingColor(int32_t v) {
    return v >= 0 && v <= 0xFFFF ? static_cast<uint16_t>(v) : 1;
}

// Tests the count as well as the array size, so a count larger than its array cannot lead past the
// end.
template <typename T, typename A> bool IndexIn(const std::vector<T, A>& array, int32_t count, int32_t index) {
    return index >= 0 && index < count && static_cast<size_t>(index) < array.size();
}

// Decides both what is counted and what is written. The two must agree, because a reader relies on
// the stored count to know where a list ends.
bool IsValidEntry(const TEntJwwElementLists& lists, TEntJwwOrderItem item) {
    switch (item.Kind) {
    case JwwKindLine:
        return IndexIn(lists.Lines, lists.LineCount, item.Index);
    case JwwKindArc:
        return IndexIn(lists.Arcs, lists.ArcCount, item.Index);
    case JwwKindPoint:
        return IndexIn(lists.Points, lists.PointCount, item.Index);
    case JwwKindText:
        return IndexIn(lists.Texts, lists.TextCount, item.Index);
    case JwwKindDimension:
        return IndexIn(lists.Dimensions, lists.DimensionCount, item.Index);
    case JwwKindSolid:
        return IndexIn(lists.Solids, lists.SolidCount, item.Index);
    case JwwKindBlock:
        return IndexIn(lists.BlockInserts, lists.BlockInsertCount, item.Index);
    default:
        return false;
    }
}

} // namespace

// Works on a copy, so the model keeps its own numbers. Newer numbers are mapped to older ones
// first, then the result is checked against what the kind allows, and only then are the fields
// written in the order in which ReadBaseAnd takes them.
void WriteJwwEntityBase(JwwArchiveWriter& out, int32_t version, const TEntJwwBase& source, int32_t kind,
                        int32_t defaultLineType, int32_t defaultColor) {
    TEntJwwBase base = source;
    const bool linesOrArcs = kind == JwwKindLine || kind == JwwKindArc;
    if (version < 420) {
        // Older versions know neither SXF line types nor SXF colours.
        if (linesOrArcs) {
            // For a target below 420, line type 33 uses entry 2 and becomes 3, while 50 has no
            // counterpart and becomes the default. Points and texts are not mapped here; their
            // checks below turn such numbers into 1.
            if (base.LineType >= 31 && base.LineType <= 45)
                base.LineType = kOldLineTypes[base.LineType - 31];
            else if (base.LineType >= 46 && base.LineType <= 62)
                base.LineType = FittingLineType(defaultLineType);
        }
        if (kind >= JwwKindLine && kind <= JwwKindSolid) {
            // Colour 103 uses entry 2 and becomes 3; 200 becomes the default colour.
            if (base.PenColor >= 101 && base.PenColor <= 116)
                base.PenColor = kOldPenColors[base.PenColor - 101];
            else if (base.PenColor >= 117 && base.PenColor <= 356)
                base.PenColor = FittingColor(defaultColor);
        }
    }
    if (linesOrArcs && !IsLineTypeOfLines(base.LineType)) base.LineType = FittingLineType(defaultLineType);
    // Number 100 must survive, because WritePointBody adds code, angle and scale for it and the
    // reader expects them after a stored 100.
    if (kind == JwwKindPoint && base.LineType != 1 && base.LineType != 100) base.LineType = 1;
    if (kind == JwwKindText && (base.LineType < 1 || base.LineType > 9)) base.LineType = 1;
    if (kind >= JwwKindLine && kind <= JwwKindDimension && !IsPenColor(base.PenColor))
        base.PenColor = FittingColor(defaultColor);
    // Colour 10 must survive for solids, since WriteObject adds the RGB value for it and ReadSolid
    // looks for one.
    if (kind == JwwKindSolid && !IsPenColor(base.PenColor) && base.PenColor != 10)
        base.PenColor = FittingColor(defaultColor);
    if (base.Layer > 15) base.Layer = 0;
    if (base.LayerGroup > 15) base.LayerGroup = 0;
    if (base.PenWidth > 30000) base.PenWidth = 0;

    out.WriteI32(base.CurveAttr);
    out.WriteU8(base.LineType);
    out.WriteU16(base.PenColor);
    // The same version limit as in ReadBaseAnd; the two have to agree.
    if (version >= 351) out.WriteU16(base.PenWidth);
    out.WriteU16(base.Layer);
    out.WriteU16(base.LayerGroup);
    out.WriteU16(base.Flags);
}

JwwBodyWriter::JwwBodyWriter(JwwArchiveWriter& out, JwwBodyWriteOptions options,
                             const JwwBlockNumberMap& numbers)
    : out_(out), options_(std::move(options)), numbers_(numbers) {
    ClearUpperVectorState();
}

// Asked once while counting and again while writing, so it must depend only on values that do not
// change in between.
bool JwwBodyWriter::ExpandsSxf(const TEntJwwSunpo& dim) const {
    return options_.Version < 420 && options_.ModelVersion >= 420 && dim.SxfMode != 0;
}

// The six extra objects are the two auxiliary lines and the four points. Ten valid entries with
// one expanded dimension among them give 16.
int64_t JwwBodyWriter::ObjectsToWrite(const TEntJwwElementLists& lists) const {
    int64_t objects = 0;
    for (const TEntJwwOrderItem& item : lists.OrderList) {
        if (!IsValidEntry(lists, item)) continue;
        ++objects;
        if (item.Kind == JwwKindDimension && ExpandsSxf(lists.Dimensions[static_cast<size_t>(item.Index)]))
            objects += 6;
    }
    return objects;
}

void JwwBodyWriter::WriteClassTag(int32_t kind) {
    // 0 stands for a class not declared yet; no class can have that index, because the counter
    // starts at 1.
    int64_t& index = classIndex_[static_cast<size_t>(kind)];
    if (index == 0) {
        // The first object of a class in this file declares it, with the target version as schema.
        const std::string_view name = JwwClassNames[static_cast<size_t>(kind)];
        out_.WriteU16(0xFFFF);
        // A reader with VersionFromFirstDeclaration takes the version of the file from this field.
        out_.WriteU16(static_cast<uint16_t>(options_.Version));
        out_.WriteU16(static_cast<uint16_t>(name.size()));
        out_.WriteBytes(name);
        index = indexCounter_++;
    } else {
        out_.WriteClassRef(static_cast<int32_t>(index));
    }
}

void JwwBodyWriter::WriteBase(const TEntJwwBase& base, int32_t kind) {
    WriteJwwEntityBase(out_, options_.Version, base, kind, options_.DefaultLineType, options_.DefaultColor);
}

// Writes neither tag nor index, so it serves both for line objects and for the lines inside a
// dimension.
void JwwBodyWriter::WriteLineBody(const TEntJwwSen& line) {
    WriteBase(line.Base, JwwKindLine);
    out_.WriteDouble(line.StartX);
    out_.WriteDouble(line.StartY);
    out_.WriteDouble(line.EndX);
    out_.WriteDouble(line.EndY);
}

// `temporary` is passed separately so that an expanded dimension can store points 3 and 4 as
// temporary without changing the model.
void JwwBodyWriter::WritePointBody(const TEntJwwTen& point, int32_t temporary) {
    WriteBase(point.Base, JwwKindPoint);
    out_.WriteDouble(point.X);
    out_.WriteDouble(point.Y);
    out_.WriteI32(temporary);
    // Code, angle and scale follow only for a point that is itself of line-type number 100.
    if (point.Base.LineType == 100) {
        out_.WriteI32(point.Code);
        out_.WriteDouble(point.Angle);
        out_.WriteDouble(point.Scale);
    }
}

void JwwBodyWriter::WriteTextBody(const TEntJwwMoji& text, bool dimensionText) {
    WriteBase(text.Base, JwwKindText);
    out_.WriteDouble(text.StartX);
    out_.WriteDouble(text.StartY);
    out_.WriteDouble(text.EndX);
    out_.WriteDouble(text.EndY);
    out_.WriteI32(text.TextType);
    out_.WriteDouble(text.SizeX);
    out_.WriteDouble(text.SizeY);
    out_.WriteDouble(text.Spacing);
    out_.WriteDouble(text.Angle);
    out_.WriteCString(StripCaretM(text.FontName));
    std::string stored = StripCaretM(text.Text);
    // The callback receives the text already stripped, and its result is stored as it is. Font
    // names do not go through it.
    if (options_.TextToWrite) stored = options_.TextToWrite(stored, dimensionText);
    out_.WriteCString(stored);
}

// The entry must have passed IsValidEntry, since the index is used here without a check. Each
// object written takes one index, in addition to the one its class may take on declaration.
void JwwBodyWriter::WriteObject(const TEntJwwElementLists& lists, TEntJwwOrderItem item) {
    const auto i = static_cast<size_t>(item.Index);
    WriteClassTag(item.Kind);
    switch (item.Kind) {
    case JwwKindLine:
        WriteLineBody(lists.Lines[i]);
        break;
    case JwwKindArc: {
        const TEntJwwEnko& arc = lists.Arcs[i];
        WriteBase(arc.Base, JwwKindArc);
        for (double v :
             {arc.CenterX, arc.CenterY, arc.Radius, arc.StartAngle, arc.ArcAngle, arc.Tilt, arc.Flatness})
            out_.WriteDouble(v);
        out_.WriteI32(arc.FullCircle);
        break;
    }
    case JwwKindPoint:
        WritePointBody(lists.Points[i], lists.Points[i].Temporary);
        break;
    case JwwKindText:
        WriteTextBody(lists.Texts[i], false);
        break;
    case JwwKindDimension: {
        const TEntJwwSunpo& dim = lists.Dimensions[i];
        WriteBase(dim.Base, JwwKindDimension);
        WriteLineBody(dim.Line);
        WriteTextBody(dim.Text, true);
        // From 420 on the SXF parts belong to the body of the dimension: they have no tags, and
        // the dimension takes a single index.
        if (options_.Version >= 420) {
            out_.WriteU16(dim.SxfMode);
            WriteLineBody(dim.AuxLine1);
            WriteLineBody(dim.AuxLine2);
            for (const TEntJwwTen* point : {&dim.Point1, &dim.Point2, &dim.Point3, &dim.Point4})
                WritePointBody(*point, point->Temporary);
            break;
        }
        if (!ExpandsSxf(dim)) break;
        // Below 420 the SXF parts follow as objects of their own; points 3 and 4 become temporary.
        ++indexCounter_;
        for (const TEntJwwSen* aux : {&dim.AuxLine1, &dim.AuxLine2}) {
            WriteClassTag(JwwKindLine);
            WriteLineBody(*aux);
            ++indexCounter_;
        }
        const std::pair<const TEntJwwTen*, int32_t> points[] = {{&dim.Point1, dim.Point1.Temporary},
                                                                {&dim.Point2, dim.Point2.Temporary},
                                                                {&dim.Point3, 1},
                                                                {&dim.Point4, 1}};
        for (const auto& [point, temporary] : points) {
            WriteClassTag(JwwKindPoint);
            WritePointBody(*point, temporary);
            ++indexCounter_;
        }
        return; // every object of this entry has taken its index
    }
    case JwwKindSolid: {
        const TEntJwwSolid& solid = lists.Solids[i];
        WriteBase(solid.Base, JwwKindSolid);
        for (double v : {solid.X1, solid.Y1, solid.X2, solid.Y2, solid.X3, solid.Y3, solid.X4, solid.Y4})
            out_.WriteDouble(v);
        if (solid.Base.PenColor == 10) out_.WriteU32(solid.Color);
        break;
    }
    default: {
        const TEntJwwBlock& block = lists.BlockInserts[i];
        WriteBase(block.Base, JwwKindBlock);
        for (double v : {block.X, block.Y, block.ScaleX, block.ScaleY, block.Angle})
            out_.WriteDouble(v);
        // Inserts and definition heads use the same map, which keeps an insert pointing at its
        // definition when numbers change.
        out_.WriteI32(numbers_.Map(block.DefNumber));
        break;
    }
    }
    ++indexCounter_;
}

void JwwBodyWriter::WriteObjectList(const TEntJwwElementLists& lists) {
    // The count is that of the objects written, which for a consistent model is the sum of the
    // element counts plus six per expanded SXF dimension.
    out_.WriteCount(ObjectsToWrite(lists));
    for (const TEntJwwOrderItem& item : lists.OrderList)
        if (IsValidEntry(lists, item)) WriteObject(lists, item);
}

// The count is stored ahead of the definitions, so the flagged ones are counted in a first pass
// and written in a second with the same test. A negative defCount writes an empty list, and one
// beyond the vector is cut to its size.
void JwwBodyWriter::WriteBlockDefList(const std::vector<TEntJwwBlockDef>& defs, int32_t defCount) {
    const size_t count = std::min(defs.size(), static_cast<size_t>(std::max(defCount, 0)));
    int64_t referenced = 0;
    for (size_t i = 0; i < count; ++i)
        if (defs[i].ReferencedInTree) ++referenced;
    out_.WriteCount(referenced);
    for (size_t i = 0; i < count; ++i) {
        const TEntJwwBlockDef& def = defs[i];
        if (!def.ReferencedInTree) continue;
        // Definitions share the index counter and class table with the object lists written before
        // them, so one writer has to serve the whole file.
        WriteClassTag(JwwKindBlockDef);
        WriteBase(def.Base, JwwKindBlockDef);
        out_.WriteI32(numbers_.Map(def.Number));
        out_.WriteI32(def.Referenced);
        out_.WriteI32(def.Time);
        out_.WriteCString(StripCaretM(def.Name));
        out_.WriteCount(ObjectsToWrite(def));
        // Counted before the objects of the definition, in the same order as in ReadBlockDefList;
        // otherwise classes declared inside it would get wrong indexes.
        ++indexCounter_; // the definition itself
        for (const TEntJwwOrderItem& item : def.OrderList)
            if (IsValidEntry(def, item)) WriteObject(def, item);
    }
}

} // namespace karvo
