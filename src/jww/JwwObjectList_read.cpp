// Reading the object lists and the block-definition list.
#include "jww/JwwObjectList.h"

#include "foundation/Func_.h"
#include "platform/VectorState.h"

#include <algorithm>
#include <utility>

namespace karvo {

// The position in this table is the kind number, so the order must match the JwwKind constants.
// Reading matches only entries 1 to 7; the last name is there for the writer, which declares it
// for block definitions.
const std::array<std::string_view, 9> JwwClassNames = {
    "",           "CDataSen",   "CDataEnko", "CDataTen", "CDataMoji", "CDataSunpou",
    "CDataSolid", "CDataBlock", "CDataList",
};

namespace {

// Valid class names have at most 11 bytes; a stated length beyond this belongs to a damaged file.
constexpr uint16_t kMaxClassNameBytes = 2048;
// The smallest object: a class reference and nothing else.
constexpr size_t kMinObjectBytes = 2;
// The smallest definition: class reference, a head with the short base, an empty name and a count.
constexpr size_t kMinDefinitionBytes = 2 + 25 + 1 + 2;

// The definition class is left out of the search, so a "CDataList" declared inside an object list
// counts as no element class.
int32_t KindOfClassName(std::string_view name) {
    for (int32_t kind = JwwKindLine; kind <= JwwKindBlock; ++kind)
        if (JwwClassNames[static_cast<size_t>(kind)] == name) return kind;
    return JwwKindNone;
}

// Callers take the count just before the call as the index of the new element: with 3 lines
// stored, the next one gets index 3 and the count becomes 4. This holds only if array and count
// start out empty together.
template <typename T, typename A> void Append(std::vector<T, A>& array, int32_t& count, T element) {
    array.push_back(std::move(element));
    count = static_cast<int32_t>(array.size());
}

} // namespace

JwwBodyReader::JwwBodyReader(JwwArchiveReader& in, JwwBodyReadOptions options)
    : in_(in), options_(std::move(options)) {
    ClearUpperVectorState();
}

// With 50 bytes left, a stored count of 1000 is cut to 25.
int32_t JwwBodyReader::ReadListCount() {
    const int32_t stored = in_.ReadCount();
    // Never more entries than objects can follow.
    return static_cast<int32_t>(
        std::min<size_t>(static_cast<size_t>(stored), in_.Remaining() / kMinObjectBytes));
}

// Each pass reads a tag, then the body that belongs to its kind, and files the element in the
// array of that kind; OrderList keeps the order across the arrays. Tags without an element class
// do not count towards `count`, but they use up budget and at least two bytes, so the loop cannot
// run on without consuming data.
void JwwBodyReader::ReadObjects(TEntJwwElementLists& lists, int32_t count, bool insideBlockDef) {
    lists.OrderList.assign(static_cast<size_t>(count), TEntJwwOrderItem{});
    try {
        int32_t listCounter = 0;
        size_t orderPosition = 0;
        // The scale given to points that store none: 1 in a drawing's own list, 0 inside a block
        // definition.
        const double pointScale = insideBlockDef ? 0.0 : 1.0;
        while (listCounter < count) {
            // Tested before the tag is read, so a limited read stops between two objects. A
            // negative budget is not counted down and therefore never reaches 0.
            if (options_.TagBudget == 0) {
                stoppedByBudget_ = true;
                break;
            }
            if (options_.TagBudget > 0) --options_.TagBudget;
            const int32_t kind = ReadObjectTag();
            // A tag that names no element class reads nothing: the next two bytes are the next tag.
            if (kind == JwwKindNone) continue;
            int32_t index = 0;
            // A body that ends early drops its element; the end of data then ends the whole read.
            switch (kind) {
            case JwwKindLine: {
                TEntJwwSen line;
                ReadLine(line);
                index = lists.LineCount;
                Append(lists.Lines, lists.LineCount, line);
                break;
            }
            case JwwKindArc: {
                TEntJwwEnko arc;
                ReadArc(arc);
                index = lists.ArcCount;
                Append(lists.Arcs, lists.ArcCount, arc);
                break;
            }
            case JwwKindPoint: {
                TEntJwwTen point;
                ReadPoint(point, pointScale);
                index = lists.PointCount;
                Append(lists.Points, lists.PointCount, point);
                break;
            }
            case JwwKindText: {
                TEntJwwMoji text;
                ReadTextFields(text);
                // The text has already been cut to MaxTextBytes here; what the callback makes of
                // it is not cut again.
                if (options_.RewriteText) options_.RewriteText(text.Text);
                index = lists.TextCount;
                Append(lists.Texts, lists.TextCount, std::move(text));
                break;
            }
            case JwwKindDimension: {
                TEntJwwSunpo dim;
                ReadDimension(dim);
                index = lists.DimensionCount;
                Append(lists.Dimensions, lists.DimensionCount, std::move(dim));
                break;
            }
            case JwwKindSolid: {
                TEntJwwSolid solid;
                ReadSolid(solid);
                index = lists.SolidCount;
                Append(lists.Solids, lists.SolidCount, solid);
                break;
            }
            default: {
                TEntJwwBlock block;
                ReadBlock(block);
                index = lists.BlockInsertCount;
                Append(lists.BlockInserts, lists.BlockInsertCount, block);
                break;
            }
            }
            // Entered only after the body was read completely, so an element lost to the end of
            // data leaves its entry at kind 0.
            lists.OrderList[orderPosition++] = TEntJwwOrderItem{kind, index};
            ++listCounter;
            ++indexCounter_;
        }
    } catch (...) {
        // The elements read so far stay usable for a caller that catches the exception, so the
        // arrays must be cut here as well.
        lists.TrimToCounts();
        throw;
    }
    lists.TrimToCounts();
}

// Called after the tag 0xFFFF was consumed. With rememberClass false the name is read past and
// `kind` becomes JwwKindNone.
void JwwBodyReader::ReadDeclaration(bool rememberClass, int32_t& kind) {
    const uint16_t schema = in_.ReadU16();
    const uint16_t nameLength = in_.ReadU16();
    // An impossible length is reported like a file that ends early, before any bytes of the name
    // are requested.
    if (nameLength > kMaxClassNameBytes) throw JwwEndOfData();
    const std::string_view name = in_.ReadBytes(nameLength);
    // This has to happen before the first base is read, because the version decides between 13 and
    // 15 bytes. Later declarations leave a version other than 0 alone.
    if (options_.VersionFromFirstDeclaration && options_.Version == 0) options_.Version = schema;
    kind = rememberClass ? KindOfClassName(name) : JwwKindNone;
    // A class declared a second time replaces its index, and references to the earlier index then
    // match nothing.
    if (kind != JwwKindNone) classIndex_[static_cast<size_t>(kind)] = indexCounter_;
    // Unknown classes and the definition class take an index too; leaving them out would shift
    // every later class reference.
    ++indexCounter_;
}

// Turns a tag into a kind by looking up its class index among the declared classes. For example,
// 0x8004 means index 4, which is an arc if the arc class was declared as number 4.
int32_t JwwBodyReader::ReadObjectTag() {
    const uint16_t tag = in_.ReadU16();
    if (tag == 0xFFFF) {
        int32_t kind = JwwKindNone;
        ReadDeclaration(true, kind);
        return kind;
    }
    int64_t index = 0;
    if (tag == 0x7FFF)
        index = in_.ReadU32() & 0x7FFFFFFFu;
    else
        index = int64_t{tag} - 0x8000;
    // Undeclared classes hold -1, which no tag can produce: only 0x7FFF would give it, and that
    // tag is handled above. An index that belongs to an object or an unknown class matches nothing
    // either.
    for (int32_t kind = JwwKindLine; kind <= JwwKindBlock; ++kind)
        if (classIndex_[static_cast<size_t>(kind)] == index) return kind;
    return JwwKindNone;
}

void JwwBodyReader::ReadDefinitionTag() {
    // Any tag is taken for the definition class; a declaration still takes an index.
    const uint16_t tag = in_.ReadU16();
    // The declaration or the 32-bit reference must be consumed in full, or the base of the
    // definition would be read from the wrong place.
    if (tag == 0xFFFF) {
        int32_t kind = JwwKindNone;
        ReadDeclaration(false, kind);
    } else if (tag == 0x7FFF) {
        in_.ReadU32();
    }
}

// Reads each definition as tag, head, name, object count and objects. The definition is filled in
// place, so when the data ends inside it, `defs` keeps what was read up to there. A stop by budget
// does not lower the returned count.
int32_t JwwBodyReader::ReadBlockDefList(std::vector<TEntJwwBlockDef>& defs) {
    const int32_t stored = in_.ReadCount();
    // A definition needs at least 30 bytes, so 3000 bytes left allow no more than 100 of them.
    const auto count = static_cast<int32_t>(
        std::min<size_t>(static_cast<size_t>(stored), in_.Remaining() / kMinDefinitionBytes));
    defs.assign(static_cast<size_t>(count), TEntJwwBlockDef{});
    for (int32_t i = 0; i < count; ++i) {
        if (options_.TagBudget == 0) {
            stoppedByBudget_ = true;
            break;
        }
        TEntJwwBlockDef& def = defs[static_cast<size_t>(i)];
        ReadDefinitionTag();
        // The head is the base followed by three 32-bit values.
        const char* p = ReadBaseAnd(def.Base, 12);
        def.Number = JwwArchiveReader::GetI32(p);
        def.Referenced = JwwArchiveReader::GetI32(p + 4);
        def.Time = JwwArchiveReader::GetI32(p + 8);
        if (def.Time < 0) {
            // A negative third value is followed by 8 more bytes; the value becomes the position.
            in_.Skip(8);
            // For the third definition, i is 2 and the value becomes 3.
            def.Time = i + 1;
        }
        def.Name = in_.ReadCleanCString();
        def.ObjectCount = ReadListCount();
        // A definition takes its index before its objects, while an object in a list takes its own
        // after its body. Counting it after ReadObjects would give classes first declared inside
        // this definition an index one too low.
        ++indexCounter_; // the definition itself
        ReadObjects(def, def.ObjectCount, true);
    }
    return count;
}

void JwwBodyReader::ReadEntityBase(TEntJwwBase& base) {
    ReadBaseAnd(base, 0);
}

// Reads a base and checks that `moreBytes` follow it; returns the start of those bytes.
const char* JwwBodyReader::ReadBaseAnd(TEntJwwBase& base, size_t moreBytes) {
    // The same test as in BaseSize; both must change together, or the fields after the base are
    // read from shifted positions.
    const bool withWidth = options_.Version >= 351;
    // Base and fixed fields are taken in one step: a line needs 15 + 32 = 47 bytes from version
    // 351 on and 45 before.
    const char* p = in_.Take(BaseSize() + moreBytes);
    base.CurveAttr = JwwArchiveReader::GetI32(p);
    base.LineType = static_cast<uint8_t>(p[4]);
    base.PenColor = JwwArchiveReader::GetU16(p + 5);
    // Curve attribute, line type and colour take 4 + 1 + 2 bytes; the optional width takes 2 and
    // the last three fields 6, which gives 15 or 13 in all.
    p += 7;
    // The pen width is stored from version 351 on; older files mean the pen's own width.
    if (withWidth) {
        base.PenWidth = JwwArchiveReader::GetU16(p);
        p += 2;
    } else {
        base.PenWidth = 0;
    }
    base.Layer = JwwArchiveReader::GetU16(p);
    base.LayerGroup = JwwArchiveReader::GetU16(p + 2);
    base.Flags = JwwArchiveReader::GetU16(p + 4);
    return p + 6;
}

void JwwBodyReader::ReadLine(TEntJwwSen& line) {
    const char* p = ReadBaseAnd(line.Base, 32);
    line.StartX = JwwArchiveReader::GetDouble(p);
    line.StartY = JwwArchiveReader::GetDouble(p + 8);
    line.EndX = JwwArchiveReader::GetDouble(p + 16);
    line.EndY = JwwArchiveReader::GetDouble(p + 24);
}

void JwwBodyReader::ReadArc(TEntJwwEnko& arc) {
    const char* p = ReadBaseAnd(arc.Base, 60);
    arc.CenterX = JwwArchiveReader::GetDouble(p);
    arc.CenterY = JwwArchiveReader::GetDouble(p + 8);
    arc.Radius = JwwArchiveReader::GetDouble(p + 16);
    arc.StartAngle = JwwArchiveReader::GetDouble(p + 24);
    arc.ArcAngle = JwwArchiveReader::GetDouble(p + 32);
    arc.Tilt = JwwArchiveReader::GetDouble(p + 40);
    arc.Flatness = JwwArchiveReader::GetDouble(p + 48);
    arc.FullCircle = JwwArchiveReader::GetI32(p + 56);
}

// The first 20 bytes are there for every point. Whether 20 more follow is known only from the line
// type in the base, so they are taken separately.
void JwwBodyReader::ReadPoint(TEntJwwTen& point, double defaultScale) {
    const char* p = ReadBaseAnd(point.Base, 20);
    point.X = JwwArchiveReader::GetDouble(p);
    point.Y = JwwArchiveReader::GetDouble(p + 8);
    point.Temporary = JwwArchiveReader::GetI32(p + 16);
    // Code, angle and scale are stored only for points of line-type number 100.
    if (point.Base.LineType == 100) {
        p = in_.Take(20);
        point.Code = JwwArchiveReader::GetI32(p);
        point.Angle = JwwArchiveReader::GetDouble(p + 4);
        point.Scale = JwwArchiveReader::GetDouble(p + 12);
    } else {
        point.Code = 0;
        point.Angle = 0;
        point.Scale = defaultScale;
    }
}

// The whole string is consumed before it is cut, so the limit has no effect on where the next
// field starts.
std::string JwwBodyReader::ReadLimitedString() {
    std::string s = in_.ReadCleanCString();
    if (options_.MaxTextBytes > 0 && s.size() > options_.MaxTextBytes)
        s = CopyBytesSjis(s, 1, static_cast<int>(options_.MaxTextBytes));
    return s;
}

void JwwBodyReader::ReadTextFields(TEntJwwMoji& text) {
    const char* p = ReadBaseAnd(text.Base, 68);
    text.StartX = JwwArchiveReader::GetDouble(p);
    text.StartY = JwwArchiveReader::GetDouble(p + 8);
    text.EndX = JwwArchiveReader::GetDouble(p + 16);
    text.EndY = JwwArchiveReader::GetDouble(p + 24);
    text.TextType = JwwArchiveReader::GetI32(p + 32);
    text.SizeX = JwwArchiveReader::GetDouble(p + 36);
    text.SizeY = JwwArchiveReader::GetDouble(p + 44);
    text.Spacing = JwwArchiveReader::GetDouble(p + 52);
    text.Angle = JwwArchiveReader::GetDouble(p + 60);
    text.FontName = ReadLimitedString();
    text.Text = ReadLimitedString();
}

// The line, text and points of a dimension are stored as bare bodies, each with its own base but
// without class tags, and they take no index of their own.
void JwwBodyReader::ReadDimension(TEntJwwSunpo& dim) {
    ReadEntityBase(dim.Base);
    ReadLine(dim.Line);
    ReadTextFields(dim.Text);
    if (options_.Version >= 420) {
        // The SXF parts are stored from version 420 on.
        dim.SxfMode = in_.ReadU16();
        ReadLine(dim.AuxLine1);
        ReadLine(dim.AuxLine2);
        ReadPoint(dim.Point1, 0.0);
        ReadPoint(dim.Point2, 0.0);
        ReadPoint(dim.Point3, 0.0);
        ReadPoint(dim.Point4, 0.0);
        return;
    }
    // Older files have none: the parts carry the dimension's base and zero values.
    dim.SxfMode = 0;
    dim.AuxLine1 = TEntJwwSen{dim.Base};
    dim.AuxLine2 = TEntJwwSen{dim.Base};
    TEntJwwTen point{dim.Base};
    // Without this, a dimension whose own line type is 100 would produce points that the writer
    // stores with code, angle and scale.
    point.Base.LineType = 0;
    dim.Point1 = dim.Point2 = dim.Point3 = dim.Point4 = point;
}

void JwwBodyReader::ReadSolid(TEntJwwSolid& solid) {
    const char* p = ReadBaseAnd(solid.Base, 64);
    solid.X1 = JwwArchiveReader::GetDouble(p);
    solid.Y1 = JwwArchiveReader::GetDouble(p + 8);
    solid.X2 = JwwArchiveReader::GetDouble(p + 16);
    solid.Y2 = JwwArchiveReader::GetDouble(p + 24);
    solid.X3 = JwwArchiveReader::GetDouble(p + 32);
    solid.Y3 = JwwArchiveReader::GetDouble(p + 40);
    solid.X4 = JwwArchiveReader::GetDouble(p + 48);
    solid.Y4 = JwwArchiveReader::GetDouble(p + 56);
    // The solid's own RGB colour is stored only for pen colour number 10.
    solid.Color = solid.Base.PenColor == 10 ? in_.ReadU32() : 0;
}

void JwwBodyReader::ReadBlock(TEntJwwBlock& block) {
    const char* p = ReadBaseAnd(block.Base, 44);
    block.X = JwwArchiveReader::GetDouble(p);
    block.Y = JwwArchiveReader::GetDouble(p + 8);
    block.ScaleX = JwwArchiveReader::GetDouble(p + 16);
    block.ScaleY = JwwArchiveReader::GetDouble(p + 24);
    block.Angle = JwwArchiveReader::GetDouble(p + 32);
    // Kept as stored, like the Number of a definition; the writer passes both through the same
    // number map.
    block.DefNumber = JwwArchiveReader::GetI32(p + 40);
}

} // namespace karvo
