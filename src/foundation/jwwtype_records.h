#pragma once
// The element and block records of the JWW family (JWW and QDX drawings, JWS symbols, ".1" clipboard
// files), and the header tables of a JWW drawing. The JWW, JWS and clipboard models hold the same
// records; texts and dimensions keep their strings at any length in memory (the JWW reader cuts them
// to 255 bytes where its format says so), so the JWS and clipboard names are aliases.
//
// Coordinates are drawing millimetres; angles are radians except the text angle, which is in degrees.
// The records are filled field by field by the readers, never copied from the file as a block, so
// their layout in memory is free.

#include "platform/HugePages.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

// Element kinds as stored in TEntJwwOrderItem::Kind; 8 names a block definition head for the writer.
enum TJwwKind : int32_t {
    JwwKindNone = 0,
    JwwKindLine = 1,
    JwwKindArc = 2,
    JwwKindPoint = 3,
    JwwKindText = 4,
    JwwKindDimension = 5,
    JwwKindSolid = 6,
    JwwKindBlock = 7,
    JwwKindBlockDef = 8,
};

// The fields every element, block definition and block-tree entry begins with.
struct TEntJwwBase {
    int32_t CurveAttr = 0; // curve group the element belongs to; carried through
    uint8_t LineType = 0;  // block inserts: bit 0x40 = the contents keep their own layers
    uint16_t PenColor = 0; // 1..9, 101..356; solids also 10 = own RGB colour
    uint16_t PenWidth = 0; // 1/100 mm, 0 = the pen's own width; absent in files before version 351
    uint16_t Layer = 0;    // 0..15 within the group
    uint16_t LayerGroup = 0;
    uint16_t Flags = 0;
};

struct TEntJwwSen {
    TEntJwwBase Base;
    double StartX = 0;
    double StartY = 0;
    double EndX = 0;
    double EndY = 0;
};

// An arc, circle or ellipse: the point at parameter t is centre + rot(Tilt) * (r cos t, r k sin t).
struct TEntJwwEnko {
    TEntJwwBase Base;
    double CenterX = 0;
    double CenterY = 0;
    double Radius = 0;
    double StartAngle = 0;
    double ArcAngle = 0;
    double Tilt = 0;
    double Flatness = 0;    // second axis / radius
    int32_t FullCircle = 0; // non-zero = the whole circle or ellipse
};

// Code, angle and scale are stored only for points of line-type number 100.
struct TEntJwwTen {
    TEntJwwBase Base;
    double X = 0;
    double Y = 0;
    int32_t Temporary = 0;
    int32_t Code = 0;
    double Angle = 0;
    double Scale = 0;
};

struct TEntJwwMoji {
    TEntJwwBase Base;
    double StartX = 0;
    double StartY = 0;
    double EndX = 0;
    double EndY = 0;
    int32_t TextType = 0;
    double SizeX = 0; // character width, mm
    double SizeY = 0; // character height, mm
    double Spacing = 0;
    double Angle = 0; // degrees
    std::string FontName;
    std::string Text; // "^@BM" + path + "," + numbers places an image
};

// The dimension's parts each carry their own base; the SXF parts are in use when SxfMode is not 0.
struct TEntJwwSunpo {
    TEntJwwBase Base;
    TEntJwwSen Line;
    TEntJwwMoji Text;
    uint16_t SxfMode = 0;
    TEntJwwSen AuxLine1;
    TEntJwwSen AuxLine2;
    TEntJwwTen Point1;
    TEntJwwTen Point2;
    TEntJwwTen Point3;
    TEntJwwTen Point4;
};

// Four corners; an arc solid (line-type number 101 or more) keeps centre x, centre y, radius,
// flatness, tilt, start angle, arc angle and its parameter in the eight places instead.
struct TEntJwwSolid {
    TEntJwwBase Base;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    double X3 = 0;
    double Y3 = 0;
    double X4 = 0;
    double Y4 = 0;
    uint32_t Color = 0; // RGB, red in the low byte; stored only for pen colour number 10
};

struct TEntJwwBlock {
    TEntJwwBase Base;
    double X = 0;
    double Y = 0;
    double ScaleX = 0;
    double ScaleY = 0;
    double Angle = 0;
    int32_t DefNumber = 0; // the Number of the block definition it places
};

struct TEntJwwOrderItem {
    int32_t Kind = JwwKindNone; // 0 = no element: every reader of the list skips it
    int32_t Index = 0;          // into that kind's array
};

// An array of elements, whose large blocks may lie in huge pages (HugePages.h).
template <typename T> using TElementArray = std::vector<T, HugePageAllocator<T>>;

// The seven element arrays of one object list with the list's file order. A count is the number
// of entries in use; the array holds at least that many.
struct TEntJwwElementLists {
    TElementArray<TEntJwwOrderItem> OrderList;
    TElementArray<TEntJwwSen> Lines;
    int32_t LineCount = 0;
    TElementArray<TEntJwwEnko> Arcs;
    int32_t ArcCount = 0;
    TElementArray<TEntJwwTen> Points;
    int32_t PointCount = 0;
    TElementArray<TEntJwwMoji> Texts;
    int32_t TextCount = 0;
    TElementArray<TEntJwwSunpo> Dimensions;
    int32_t DimensionCount = 0;
    TElementArray<TEntJwwSolid> Solids;
    int32_t SolidCount = 0;
    TElementArray<TEntJwwBlock> BlockInserts;
    int32_t BlockInsertCount = 0;

    // Every array and the file order emptied, every count 0, the memory released.
    void ClearElementLists();
    // Each array cut to its count.
    void TrimToCounts();
    int64_t ElementCountSum() const;
};

// A block definition (class "CDataList") with its own object list.
struct TEntJwwBlockDef : TEntJwwElementLists {
    TEntJwwBase Base;
    int32_t Number = 0;     // block inserts refer to it
    int32_t Referenced = 0; // second head value, carried through
    int32_t Time = 0;       // third head value; a negative one in the file is replaced by the position
    std::string Name;
    int32_t ObjectCount = 0; // length of OrderList
    bool ReferencedInTree = false;
    int32_t NewNumber = -1; // number among the referenced definitions, -1 when unreferenced
};

// One flattened block insert. A point (x, y) of the definition lies at
// (OriginX + MatrixA x + MatrixB y, OriginY + MatrixC x + MatrixD y) in the drawing.
struct TEntJwwBlockTree {
    TEntJwwBase Base; // the insert's own at depth 0, else that of the definition holding the insert
    int32_t Depth = 0;
    int32_t Parent = -1;
    int32_t DefNumber = 0;
    int32_t DefIndex = -1; // into BlockDefs, -1 when no definition has DefNumber
    std::string Name;
    double OriginX = 0;
    double OriginY = 0;
    double MatrixA = 1;
    double MatrixB = 0;
    double MatrixC = 0;
    double MatrixD = 1;
};

// The JWS and clipboard models hold the same records.
using TEntJwwMoji2 = TEntJwwMoji;
using TEntJwwSunpo2 = TEntJwwSunpo;
using TEntJwwBlockDef2 = TEntJwwBlockDef;

struct TEntJwwLayerGroup {
    int32_t State = 0;
    int32_t WriteLayer = 0;
    double Scale = 0;
    int32_t Protect = 0;
    std::string Name;
};

struct TEntJwwLayer {
    int32_t State = 0;
    int32_t Protect = 0;
    std::string Name;
};

// Pens 0 (background) to 9 of a JWW header; colours are RGB with red in the low byte.
struct TEntJwwPen {
    int32_t ScreenColor = 0;
    int32_t ScreenWidth = 0;
    int32_t PrinterColor = 0;
    int32_t PrinterWidth = 0;
    double PrinterPointRadius = 0; // mm
};

// SXF colour 101..356 (index 1..256; index 0 is stored and carried through).
struct TEntJwwColorExNo {
    int32_t ScreenColor = 0;
    int32_t ScreenWidth = 0; // 1/100 mm
    std::string Name;
    int32_t PrinterColor = 0;
    int32_t PrinterWidth = 0; // 1/100 mm
    double PointRadius = 0;   // mm
};

// SXF line type 31..62 (index 1..32; index 0 is stored and carried through).
struct TEntJwwLineTypeExNo {
    int32_t Pattern = 0; // dash bit pattern
    std::array<int32_t, 3> PatternValues{};
    std::string Name;
    int32_t SegmentCount = 0; // 2, 4, 6 or 8 are valid
    std::array<double, 10> Segments{};
};

struct TEntJwwTextKind {
    double Width = 0;   // mm
    double Height = 0;  // mm
    double Spacing = 0; // mm
    int32_t Color = 0;  // pen colour number
};

struct TEntJwwJumpView {
    double Magnification = 1;
    double CenterX = 0;
    double CenterY = 0;
    int32_t Value = -1;
};

struct TEntJwwJumpExtra {
    std::array<double, 3> Reals{};
    int32_t Value = 0;
};

// The header of a JWW or QDX file in file order. Values named by position only are carried through
// unchanged; the tables the header holds (layers, pens, line types, SXF tables, text kinds) live in
// the document beside it.
struct TEntJwwHeader {
    std::string Magic; // "JwwData." or "QdxDATA."
    int32_t Version = 0;
    std::string Memo; // lines separated by CR LF
    int32_t PaperSize = 0;
    int32_t WriteLayerGroup = 0;
    std::array<int32_t, 5> Values8{};
    int32_t LineWidthMode = 0;
    double PrintOriginX = 0;
    double PrintOriginY = 0;
    double PrintMagnification = 1;
    int32_t PrintSettings = 0; // units digit rotation, tens digit reference point
    int32_t PrintValue = 0;
    std::array<double, 5> PrintReals{1, 1, 1, 0, 0};
    std::array<double, 2> Reals14a{};
    int32_t Value14 = 0;
    double Real14b = 0;
    std::array<double, 2> Reals15{}; // version 300 and later
    int32_t ViewValue = 0;
    std::array<double, 6> ViewReals{1, 0, 0, 1, 0, 0};
    std::array<TEntJwwJumpView, 8> JumpViews{}; // 1..4 only before version 231
    std::array<TEntJwwJumpExtra, 2> JumpExtras{};
    std::array<double, 10> Reals18{};
    double Real18b = 0;
    std::array<int32_t, 10> Values21{};
    int32_t ResolutionUnits = 0; // units digit of the resolution value, carried through
    int32_t ResolutionTens = 0;  // printer resolution setting: 1 = 300 dpi, 2 = 600 dpi
    int32_t EditTime = 0;        // seconds; version 223 and later
    std::array<int32_t, 4> Values22{};
    std::array<double, 5> Reals22{};
    std::array<double, 4> Reals23{};   // version 225 and later
    std::array<int32_t, 2> Values24{}; // version 230 and later
    std::array<double, 3> Reals30a{};
    std::array<int32_t, 2> Values30a{};
    std::array<double, 2> Reals30b{};
    int32_t Value30b = 0;
    std::array<double, 6> Reals30c{};
    int32_t ObjectCount = 0;         // objects of the main list
    int32_t HeaderBlockDefCount = 0; // block definitions as read
};

} // namespace karvo
