/*
 * Turns the block inserts of a drawing into plain top-level elements. Each block-tree entry
 * becomes a placement (origin, matrix, target layer), and the elements its definition lists in
 * file order are copied, mapped through that placement and appended to the top-level arrays
 * together with a file-order item. A counting pass comes first and refuses an explosion that is
 * too large; the copying pass applies the same tests to the same items, so the two must be changed
 * together. A mark of the element counts lets a failed copying pass be undone. The inserts,
 * definitions and tree are dropped at the end, after the last copy has succeeded.
 */
#include "jww/JwwExplode.h"

#include "foundation/Func_.h"
#include "foundation/graph_f.h"
#include "jww/JwwImageText.h"
#include "platform/VectorState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <numbers>
#include <stdexcept>
#include <string>

namespace karvo {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Serves matrix entries, image widths, sweeps and flatness alike, so changing it shifts several
// decisions at once.
constexpr double kTolerance = 1e-14;
constexpr uint16_t kVerticalText = 0x20;
// Tested against Base.PenWidth of the dimension's text, the field that carries the value-format
// flags there.
constexpr uint16_t kValueFollowsLine = 2; // in the value-format flags of a dimension text
// Solids with a lower code are described by four corner points; from here on the same eight
// numbers hold curve values.
constexpr uint8_t kFirstArcSolidCode = 101;
constexpr double kMinImageSize = 0.0001;

// Number of entries that may be read: 5 entries with a count of 8 give 5, and a count of -1 gives
// 0.
size_t InUse(size_t size, int32_t count) {
    return std::min(size, static_cast<size_t>(std::max(count, 0)));
}

// With KeepOwnLayers the copy stays on the layer and group of its source; otherwise both are
// replaced by those of the insert.
void PlaceLayer(TEntJwwBase& base, const TJwwCopyPlacement& at) {
    if (at.KeepOwnLayers) return;
    base.Layer = at.Layer;
    base.LayerGroup = at.LayerGroup;
}

// Overwrites the point with its mapped position, so a caller that still needs the original
// coordinates has to keep them elsewhere.
void MapPoint(double& x, double& y, const TJwwCopyPlacement& at) {
    TransformPointByBlock(x, y, x, y, 1, at.X0, at.Y0, at.A, at.B, at.C, at.D);
}

void MapSegment(double& x1, double& y1, double& x2, double& y2, const TJwwCopyPlacement& at) {
    MapPoint(x1, y1, at);
    MapPoint(x2, y2, at);
}

// Looks at the matrix alone and ignores the origin: a pure shift counts as identity, because it
// changes neither lengths nor directions.
bool IsIdentity(const TJwwCopyPlacement& at) {
    return std::fabs(at.A - 1) <= kTolerance && std::fabs(at.B) <= kTolerance &&
           std::fabs(at.C) <= kTolerance && std::fabs(at.D - 1) <= kTolerance;
}

// Degrees in [0, 360).
double DirectionDegrees(double dx, double dy) {
    // VectorAngle gives radians. A result of exactly 360 is folded to 0, which keeps the upper
    // bound open.
    const double degrees = VectorAngle(dx, dy) * 180 / kPi;
    return degrees >= 360 ? degrees - 360 : degrees;
}

// The general number form of the coordinate export; a value that is no number is written as 0.
std::string FormatGeneral(double x) {
    return std::isfinite(x) ? FormatGeneral15(x, -4) : "0";
}

// A limit of 0 means no limit. The cut is made by bytes, counted from position 1, and not by
// characters.
std::string CutText(std::string text, size_t maxBytes) {
    if (maxBytes == 0 || text.size() <= maxBytes) return text;
    return CopyBytesSjis(text, 1, static_cast<int>(maxBytes));
}

// 4 decimals half up, at least 0.0001.
double ImageSize(double v) {
    // Rounding can bring a tiny size down to 0: 0.00004 becomes 0 and is then raised to 0.0001, so
    // a shrunken image keeps a size that can be written.
    const double rounded = RoundDecimals(4, 2, v);
    return rounded <= kMinImageSize ? kMinImageSize : rounded;
}

// A vertical text measures its height along its direction: the two sizes change places around the
// transform.
TTextPlacement PlaceText(const TEntJwwMoji& text, const TJwwCopyPlacement& at,
                         const std::string* centredValue) {
    const bool vertical = (text.Base.Flags & kVerticalText) != 0;
    const double width = vertical ? text.SizeY : text.SizeX;
    const double height = vertical ? text.SizeX : text.SizeY;
    // A given value string selects the centred transform, which needs the new string because its
    // length may differ from the stored one. Without it the text is carried over by its own two
    // end points.
    TTextPlacement p =
        centredValue != nullptr
            ? TransformCenteredTextByBlock(text.TextType, *centredValue, text.StartX, text.StartY, text.EndX,
                                           text.EndY, width, height, text.Spacing, 1, at.X0, at.Y0, at.A,
                                           at.B, at.C, at.D)
            : TransformTextByBlock(text.TextType, text.StartX, text.StartY, text.EndX, text.EndY, width,
                                   height, text.Spacing, 1, at.X0, at.Y0, at.A, at.B, at.C, at.D);
    // Changes the sizes back into the order in which the record stores them; without this a
    // vertical text would come out with width and height exchanged.
    if (vertical) std::swap(p.Width, p.Height);
    return p;
}

// Takes over everything but the string itself, which the caller sets where it changes. The angle
// is worked out again from the placed end points, so that it agrees with them under any matrix.
void TakePlacedText(TEntJwwMoji& copy, const TTextPlacement& p) {
    copy.StartX = p.X1;
    copy.StartY = p.Y1;
    copy.EndX = p.X2;
    copy.EndY = p.Y2;
    copy.TextType = p.Kind;
    copy.SizeX = p.Width;
    copy.SizeY = p.Height;
    copy.Spacing = p.Spacing;
    copy.Angle = DirectionDegrees(p.X2 - p.X1, p.Y2 - p.Y1);
}

// An image text keeps its image's size and turn in its numbers; the copy itself lies horizontal.
void PlaceImageText(TEntJwwMoji& copy, const TEntJwwMoji& text, const TJwwCopyPlacement& at,
                    const TJwwExplodeOptions& options) {
    TJwwImageNumbers image;
    ReadJwwImageFields(text.Text, image);
    const std::array<double, 6>& v = image.Values;
    // The ratio is height over width. With one number given there is no height to compare with,
    // and the ratio stays 1.
    double width = v[0], ratio = 1;
    if (image.Given >= 2) {
        // A width of zero would make the division below fail, so 100 stands in for it.
        if (std::fabs(width) <= kTolerance) width = 100;
        ratio = v[1] / width;
    }
    // Supplies the start point, character sizes and spacing; the end point and angle set here are
    // replaced at the end of the function.
    TakePlacedText(copy, PlaceText(text, at, nullptr));

    double ox = 0, oy = 0, wx = width, wy = 0;
    MapPoint(ox, oy, at);
    MapPoint(wx, wy, at);
    const double newWidth = ImageSize(Distance(ox, oy, wx, wy));
    const double newHeight = ImageSize(newWidth * ratio);
    std::string result = "^@BM" + image.Path + "," + FormatGeneral(newWidth);
    if (image.Given >= 2) {
        double x1 = text.StartX, y1 = text.StartY, x2 = text.EndX, y2 = text.EndY;
        MapSegment(x1, y1, x2, y2, at);
        // The turn is the change in direction of the text's base line, so a mirrored or rotated
        // placement is read from the mapped points and not from the matrix. It is rounded to two
        // decimals, which stops rounding noise from counting as a turn.
        const double turn = RoundDecimals(
            2, 2,
            (VectorAngle(x2 - x1, y2 - y1) - VectorAngle(text.EndX - text.StartX, text.EndY - text.StartY)) *
                180 / kPi);
        // Three numbers or more always come out as six, so that the trimming survives.
        if (image.Given >= 3 || std::fabs(turn) > 1e-12) {
            // The turn is added to the stored angle and the sum brought back by one step of 360:
            // 300 + 90 = 390 becomes 30, and 30 - 90 = -60 becomes 300. A sum of exactly 360 is
            // left as it is.
            double angle = v[5] + turn;
            if (angle < 0) {
                angle += 360;
            } else if (angle > 360) {
                angle -= 360;
            }
            result += "," + FormatGeneral(newHeight) + "," + FormatGeneral(v[2]) + "," + FormatGeneral(v[3]) +
                      "," + FormatGeneral(v[4]) + "," + FormatGeneral(angle);
        } else {
            // Two numbers without a turn stay two numbers, so the short form of the text is kept.
            result += "," + FormatGeneral(newHeight);
        }
    }
    // The cut has to come before the end point is worked out, since the run length is measured on
    // the string that is really stored.
    copy.Text = CutText(std::move(result), options.MaxTextBytes);
    copy.EndX = copy.StartX + TextRunLength(copy.Text, copy.SizeX, copy.Spacing);
    copy.EndY = copy.StartY;
    copy.Angle = 0;
}

// All seven values are read and then overwritten, so a circle may come back as an ellipse with its
// own flatness and tilt. Solids pass their corner fields in here, which makes the order of the
// arguments essential: centre, radius, flatness, start, sweep, tilt.
void PlaceEllipse(double& cx, double& cy, double& r, double& k, double& s, double& w, double& tilt,
                  bool whole, const TJwwCopyPlacement& at) {
    // A whole curve is announced separately, because the sweep alone does not tell it in every
    // record that comes here.
    const TEllipsePlacement e = TransformEllipseByBlock(whole ? 1 : 0, cx, cy, r, k, s, w, tilt, at.X0, at.Y0,
                                                        at.A, at.B, at.C, at.D);
    cx = e.CenterX;
    cy = e.CenterY;
    r = e.Radius;
    k = e.Flatness;
    s = e.Start;
    w = e.Sweep;
    tilt = e.Tilt;
}

// The symbol code goes through the transform together with angle and scale, and all of them are
// taken back from its result.
void PlacePoint(TEntJwwTen& point, const TJwwCopyPlacement& at) {
    const TPointSymbolPlacement p =
        TransformPointEntityByBlock(point.Base.LineType, point.Code, point.X, point.Y, point.Angle,
                                    point.Scale, 1, at.X0, at.Y0, at.A, at.B, at.C, at.D);
    point.X = p.X;
    point.Y = p.Y;
    point.Code = p.Code;
    point.Angle = p.Angle;
    point.Scale = p.PointScale;
}

// Clears the geometry and symbol values but leaves Base alone, so the layer set beforehand
// survives.
void ZeroPoint(TEntJwwTen& point) {
    point.X = point.Y = 0;
    point.Temporary = 0;
    point.Code = 0;
    point.Angle = 0;
    point.Scale = 0;
}

// Appends `copy` to `items` (in use: `count`) and its file-order item; on failure both are as before.
template <typename T, typename A>
bool Append(TEntJwwElementLists& target, std::vector<T, A>& items, int32_t& count, T copy, int32_t kind) {
    // One more element would overflow the 32-bit count.
    if (count == std::numeric_limits<int32_t>::max()) return false;
    const size_t used = InUse(items.size(), count);
    const size_t orderUsed = target.OrderList.size();
    try {
        // Entries beyond the count are dropped first, so that the new element lands at the index
        // written to the file order. With 5 entries and a count of 3, the array is cut to 3, the
        // copy gets index 3 and the count becomes 4.
        items.resize(used);
        items.push_back(std::move(copy));
        target.OrderList.push_back({kind, static_cast<int32_t>(used)});
    } catch (const std::bad_alloc&) {
        // The element may already be in the array when the file order fails to grow, so both are
        // cut back to their earlier lengths.
        items.resize(used);
        target.OrderList.resize(orderUsed);
        return false;
    } catch (const std::length_error&) {
        items.resize(used);
        target.OrderList.resize(orderUsed);
        return false;
    }
    // The count moves last, once the element and its file-order item both exist.
    count = static_cast<int32_t>(used + 1);
    return true;
}

} // namespace

bool AppendTransformedLine(TEntJwwElementLists& target, const TEntJwwSen& line, const TJwwCopyPlacement& at) {
    TEntJwwSen copy = line;
    PlaceLayer(copy.Base, at);
    MapSegment(copy.StartX, copy.StartY, copy.EndX, copy.EndY, at);
    return Append(target, target.Lines, target.LineCount, copy, JwwKindLine);
}

bool AppendTransformedArc(TEntJwwElementLists& target, const TEntJwwEnko& arc, const TJwwCopyPlacement& at) {
    TEntJwwEnko copy = arc;
    PlaceLayer(copy.Base, at);
    // The whole-circle flag is read from the source record; the remaining curve values are changed
    // in place in the copy.
    PlaceEllipse(copy.CenterX, copy.CenterY, copy.Radius, copy.Flatness, copy.StartAngle, copy.ArcAngle,
                 copy.Tilt, arc.FullCircle == 1, at);
    return Append(target, target.Arcs, target.ArcCount, copy, JwwKindArc);
}

bool AppendTransformedPoint(TEntJwwElementLists& target, const TEntJwwTen& point,
                            const TJwwCopyPlacement& at) {
    TEntJwwTen copy = point;
    PlaceLayer(copy.Base, at);
    PlacePoint(copy, at);
    return Append(target, target.Points, target.PointCount, copy, JwwKindPoint);
}

bool AppendTransformedText(TEntJwwElementLists& target, const TEntJwwMoji& text, const TJwwCopyPlacement& at,
                           const TJwwExplodeOptions& options) {
    try {
        TEntJwwMoji copy = text;
        PlaceLayer(copy.Base, at);
        // Image texts need a path of their own, because the size and angle of the picture are
        // written inside the string and a transform of the text box would not reach them.
        if (IsJwwImageText(text.Text)) {
            PlaceImageText(copy, text, at, options);
        } else {
            TakePlacedText(copy, PlaceText(text, at, nullptr));
        }
        return Append(target, target.Texts, target.TextCount, std::move(copy), JwwKindText);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool AppendTransformedDimension(TEntJwwElementLists& target, const TEntJwwSunpo& dim,
                                const TJwwCopyPlacement& at, const TJwwExplodeOptions& options) {
    try {
        TEntJwwSunpo copy = dim;
        // A dimension carries nine records with a layer each. All of them have to move, or parts
        // of one dimension would end up on different layers.
        for (TEntJwwBase* base :
             {&copy.Base, &copy.Line.Base, &copy.Text.Base, &copy.AuxLine1.Base, &copy.AuxLine2.Base,
              &copy.Point1.Base, &copy.Point2.Base, &copy.Point3.Base, &copy.Point4.Base})
            PlaceLayer(*base, at);
        // Extension lines and points are mapped in SXF mode; in the other mode they are set to
        // zero, so no unmapped coordinates of the definition remain in the copy.
        if (dim.SxfMode != 0) {
            MapSegment(copy.AuxLine1.StartX, copy.AuxLine1.StartY, copy.AuxLine1.EndX, copy.AuxLine1.EndY,
                       at);
            MapSegment(copy.AuxLine2.StartX, copy.AuxLine2.StartY, copy.AuxLine2.EndX, copy.AuxLine2.EndY,
                       at);
            for (TEntJwwTen* point : {&copy.Point1, &copy.Point2, &copy.Point3, &copy.Point4})
                PlacePoint(*point, at);
        } else {
            for (TEntJwwSen* line : {&copy.AuxLine1, &copy.AuxLine2})
                line->StartX = line->StartY = line->EndX = line->EndY = 0;
            for (TEntJwwTen* point : {&copy.Point1, &copy.Point2, &copy.Point3, &copy.Point4})
                ZeroPoint(*point);
        }
        MapSegment(copy.Line.StartX, copy.Line.StartY, copy.Line.EndX, copy.Line.EndY, at);

        const TEntJwwMoji& text = dim.Text;
        if (!IsIdentity(at) && (text.Base.PenWidth & kValueFollowsLine) != 0 &&
            text.Text.compare(0, 4, "^@BM") != 0) {
            // Measures the source line and passes the placement along. The line in the copy is
            // already mapped, so using it here would apply the matrix twice. The scale comes from
            // the layer group of the source line, not from the group PlaceLayer has put into the
            // copy.
            const std::string value =
                CutText(FormatDimensionValue(text.Base.PenWidth, text.Base.Flags, dim.Line.StartX,
                                             dim.Line.StartY, dim.Line.EndX, dim.Line.EndY,
                                             options.GroupScales.Of(dim.Line.Base.LayerGroup), 1, at.X0,
                                             at.Y0, at.A, at.B, at.C, at.D),
                        options.MaxTextBytes);
            TakePlacedText(copy.Text, PlaceText(text, at, &value));
            copy.Text.Text = value;
        } else {
            TakePlacedText(copy.Text, PlaceText(text, at, nullptr));
        }
        // The whole dimension gets a single file-order item; its lines, points and text remain
        // inside the record.
        return Append(target, target.Dimensions, target.DimensionCount, std::move(copy), JwwKindDimension);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool AppendTransformedSolid(TEntJwwElementLists& target, const TEntJwwSolid& solid,
                            const TJwwCopyPlacement& at) {
    TEntJwwSolid copy = solid;
    PlaceLayer(copy.Base, at);
    const uint8_t code = solid.Base.LineType;
    // Plain solids map corner by corner; the curve codes below must not take this path, as their
    // fields hold radii and angles that would be treated as coordinates.
    if (code < kFirstArcSolidCode) {
        MapSegment(copy.X1, copy.Y1, copy.X2, copy.Y2, at);
        MapSegment(copy.X3, copy.Y3, copy.X4, copy.Y4, at);
    } else if (code == 101 || code == 111) {
        // The sub-kind in corner 4 y says whether the curve is whole: 100 for code 101, any but 0 for 111.
        const double subKind = std::trunc(solid.Y4);
        // The fraction is cut off beforehand, so a stored 100.4 still counts as 100. Y4 itself is
        // not changed by the placement.
        const bool whole = code == 101 ? subKind == 100 : subKind != 0;
        PlaceEllipse(copy.X1, copy.Y1, copy.X2, copy.Y2, copy.Y3, copy.X4, copy.X3, whole, at);
    } else if (code == 105 || code == 106) {
        // In these two codes corner 4 y is the inner radius, so the solid has two curves about one
        // centre that are placed one after the other.
        const double r = solid.X2, k = solid.Y2, inner = solid.Y4, sweep = solid.X4;
        // A sweep of 0 stands for a full ring here, as does one of a full turn or more in either
        // direction.
        const bool whole = std::fabs(sweep) <= kTolerance || std::fabs(sweep) >= kTwoPi;
        // A ring of constant width (106) gives its inner curve the flatness that keeps the distance
        // between the curves; an inner radius of 0 leaves no such curve, and it takes the outer one's.
        double innerFlatness = k;
        if (code == 106) {
            // With outer radius 10, flatness 0.5 and inner radius 8 this gives 1 + 10 x (-0.5) / 8
            // = 0.375. The short half-axes are then 5 and 3, and the width is 2 on both axes. An
            // inner radius of 4 gives -0.25, which is no usable flatness, so the outer one is
            // kept.
            const double constantWidth = 1 + r * (k - 1) / inner;
            if (std::isfinite(constantWidth) && constantWidth > kTolerance) innerFlatness = constantWidth;
        }
        // The inner curve works on local variables, because the outer curve still needs the
        // unmapped centre, angles and tilt. Of its results the radius alone is kept; the rest of
        // the record comes from the outer curve.
        double cx = solid.X1, cy = solid.Y1, ri = inner, s = solid.Y3, w = sweep, tilt = solid.X3;
        PlaceEllipse(cx, cy, ri, innerFlatness, s, w, tilt, whole, at);
        copy.Y4 = ri;
        PlaceEllipse(copy.X1, copy.Y1, copy.X2, copy.Y2, copy.Y3, copy.X4, copy.X3, whole, at);
    }
    // Any other arc-solid code draws nothing; its values stay as they were.
    return Append(target, target.Solids, target.SolidCount, copy, JwwKindSolid);
}

namespace {

// Copies each kind of a definition gives: the items of its file order that name an element in use.
using KindCounts = std::array<int64_t, 6>;

// Text bytes a string holds in its own storage, beyond which it takes memory of its own.
constexpr size_t kStringInPlaceBytes = 15;

// A string of 15 bytes counts as nothing, one of 16 as 17 with its terminator.
int64_t OwnStorageBytes(const std::string& s) {
    return s.size() > kStringInPlaceBytes ? static_cast<int64_t>(s.size()) + 1 : 0;
}

// The cost of placing a definition once. It is added once per tree entry, so a definition placed
// three times counts three times.
struct DefCopies {
    KindCounts Counts{};
    int64_t Bytes = 0; // the memory one set of copies takes: records, file-order items and texts
};

// Applies the same tests as AppendCopies, so that the space reserved matches what is appended. A
// file order that names one element twice counts it twice, as it is also copied twice.
DefCopies CopiesOf(const TEntJwwBlockDef& def) {
    // The order line, arc, point, text, dimension, solid is shared by this table, the counts in
    // use below and the reservations in ExplodeJwwBlocks; a change in one must be made in all.
    static constexpr std::array<int64_t, 6> recordBytes{sizeof(TEntJwwSen),   sizeof(TEntJwwEnko),
                                                        sizeof(TEntJwwTen),   sizeof(TEntJwwMoji),
                                                        sizeof(TEntJwwSunpo), sizeof(TEntJwwSolid)};
    const std::array<size_t, 6> inUse{
        InUse(def.Lines.size(), def.LineCount),           InUse(def.Arcs.size(), def.ArcCount),
        InUse(def.Points.size(), def.PointCount),         InUse(def.Texts.size(), def.TextCount),
        InUse(def.Dimensions.size(), def.DimensionCount), InUse(def.Solids.size(), def.SolidCount)};
    DefCopies copies;
    const size_t items = InUse(def.OrderList.size(), def.ObjectCount);
    for (size_t i = 0; i < items; ++i) {
        const TEntJwwOrderItem item = def.OrderList[i];
        if (item.Kind < JwwKindLine || item.Kind > JwwKindSolid || item.Index < 0) continue;
        // Relies on the six kind numbers being consecutive in the order of the tables above.
        const size_t k = static_cast<size_t>(item.Kind - JwwKindLine);
        const auto index = static_cast<size_t>(item.Index);
        // An item that points past the elements in use is passed over: with 4 lines in use, index
        // 4 names nothing.
        if (index >= inUse[k]) continue;
        ++copies.Counts[k];
        copies.Bytes += recordBytes[k] + static_cast<int64_t>(sizeof(TEntJwwOrderItem));
        if (item.Kind == JwwKindText) {
            copies.Bytes +=
                OwnStorageBytes(def.Texts[index].FontName) + OwnStorageBytes(def.Texts[index].Text);
        } else if (item.Kind == JwwKindDimension) {
            const TEntJwwMoji& text = def.Dimensions[index].Text;
            copies.Bytes += OwnStorageBytes(text.FontName) + OwnStorageBytes(text.Text);
        }
    }
    return copies;
}

// Layer and group are filled in even when the own-layer bit is set; PlaceLayer then ignores them.
TJwwCopyPlacement PlacementOf(const TEntJwwBlockTree& entry) {
    TJwwCopyPlacement at;
    at.KeepOwnLayers = (entry.Base.LineType & 0x40) != 0;
    at.X0 = entry.OriginX;
    at.Y0 = entry.OriginY;
    at.A = entry.MatrixA;
    at.B = entry.MatrixB;
    at.C = entry.MatrixC;
    at.D = entry.MatrixD;
    at.LayerGroup = entry.Base.LayerGroup;
    at.Layer = entry.Base.Layer;
    return at;
}

// One definition's elements in its file order.
bool AppendCopies(TEntJwwElementLists& top, const TEntJwwBlockDef& def, const TJwwCopyPlacement& at,
                  const TJwwExplodeOptions& options) {
    const size_t items = InUse(def.OrderList.size(), def.ObjectCount);
    for (size_t i = 0; i < items; ++i) {
        const TEntJwwOrderItem item = def.OrderList[i];
        if (item.Index < 0) continue;
        const size_t n = static_cast<size_t>(item.Index);
        // Stays true for items that are passed over, so a dangling index does not end the
        // explosion.
        bool ok = true;
        switch (item.Kind) {
        case JwwKindLine:
            if (n < InUse(def.Lines.size(), def.LineCount)) ok = AppendTransformedLine(top, def.Lines[n], at);
            break;
        case JwwKindArc:
            if (n < InUse(def.Arcs.size(), def.ArcCount)) ok = AppendTransformedArc(top, def.Arcs[n], at);
            break;
        case JwwKindPoint:
            if (n < InUse(def.Points.size(), def.PointCount))
                ok = AppendTransformedPoint(top, def.Points[n], at);
            break;
        case JwwKindText:
            if (n < InUse(def.Texts.size(), def.TextCount))
                ok = AppendTransformedText(top, def.Texts[n], at, options);
            break;
        case JwwKindDimension:
            if (n < InUse(def.Dimensions.size(), def.DimensionCount))
                ok = AppendTransformedDimension(top, def.Dimensions[n], at, options);
            break;
        case JwwKindSolid:
            if (n < InUse(def.Solids.size(), def.SolidCount))
                ok = AppendTransformedSolid(top, def.Solids[n], at);
            break;
        default:
            break; // nested inserts are exploded through their own tree entries
        }
        // Copies made before the failure stay in the lists; the caller has to go back to its mark.
        if (!ok) return false;
    }
    return true;
}

// The in-use part of every array and of the file order, to go back to.
struct ListsMark {
    // Block inserts are not recorded, since the explosion leaves them alone until it can no longer
    // fail.
    int32_t Lines, Arcs, Points, Texts, Dimensions, Solids;
    size_t Order;

    // Counts are clamped to their arrays: 3 lines with a count of 5 are marked as 3. The file
    // order has no count here and is marked at its full length.
    explicit ListsMark(const TEntJwwElementLists& l)
        : Lines(static_cast<int32_t>(InUse(l.Lines.size(), l.LineCount))),
          Arcs(static_cast<int32_t>(InUse(l.Arcs.size(), l.ArcCount))),
          Points(static_cast<int32_t>(InUse(l.Points.size(), l.PointCount))),
          Texts(static_cast<int32_t>(InUse(l.Texts.size(), l.TextCount))),
          Dimensions(static_cast<int32_t>(InUse(l.Dimensions.size(), l.DimensionCount))),
          Solids(static_cast<int32_t>(InUse(l.Solids.size(), l.SolidCount))), Order(l.OrderList.size()) {}

    // Back to the mark; shrinking allocates nothing.
    void Restore(TEntJwwElementLists& l) const {
        // Resizes downwards only, so nothing is allocated and going back works even after memory
        // has run out.
        if (l.Lines.size() > static_cast<size_t>(Lines)) l.Lines.resize(static_cast<size_t>(Lines));
        if (l.Arcs.size() > static_cast<size_t>(Arcs)) l.Arcs.resize(static_cast<size_t>(Arcs));
        if (l.Points.size() > static_cast<size_t>(Points)) l.Points.resize(static_cast<size_t>(Points));
        if (l.Texts.size() > static_cast<size_t>(Texts)) l.Texts.resize(static_cast<size_t>(Texts));
        if (l.Dimensions.size() > static_cast<size_t>(Dimensions))
            l.Dimensions.resize(static_cast<size_t>(Dimensions));
        if (l.Solids.size() > static_cast<size_t>(Solids)) l.Solids.resize(static_cast<size_t>(Solids));
        // Counts are written back as clamped, so they agree with the arrays from here on.
        l.LineCount = Lines;
        l.ArcCount = Arcs;
        l.PointCount = Points;
        l.TextCount = Texts;
        l.DimensionCount = Dimensions;
        l.SolidCount = Solids;
        if (l.OrderList.size() > Order) l.OrderList.resize(Order);
    }
};

} // namespace

TJwwExplodeResult ExplodeJwwBlocks(TEntJwwElementLists& top, std::vector<TEntJwwBlockDef>& defs,
                                   int32_t defCount, std::vector<TEntJwwBlockTree>& tree, int32_t treeCount,
                                   const TJwwExplodeOptions& options) {
    ClearUpperVectorState();
    const size_t entries = InUse(tree.size(), treeCount);
    // Without tree entries nothing is touched, and the definitions and insert records remain.
    if (entries == 0) return TJwwExplodeResult::Unchanged;
    const size_t usableDefs = InUse(defs.size(), defCount);

    // Count first, so that an explosion that cannot be held is refused before anything changes.
    std::vector<DefCopies> perDef(usableDefs);
    // Keeps a definition from being counted again for each of its inserts; its file order is
    // walked once and the result reused.
    std::vector<bool> counted(usableDefs, false);
    KindCounts copies{};
    int64_t total = 0;
    int64_t bytes = 0;
    for (size_t e = 0; e < entries; ++e) {
        const int32_t d = tree[e].DefIndex;
        if (d < 0 || static_cast<size_t>(d) >= usableDefs) continue;
        const size_t di = static_cast<size_t>(d);
        if (!counted[di]) {
            perDef[di] = CopiesOf(defs[di]);
            counted[di] = true;
        }
        for (size_t k = 0; k < copies.size(); ++k) {
            copies[k] += perDef[di].Counts[k];
            total += perDef[di].Counts[k];
        }
        bytes += perDef[di].Bytes;
        // Checked after every entry, so the walk ends at the first one that passes a limit and the
        // sums do not keep growing.
        if (total > kMaxExplodedCopies || bytes > kMaxExplodedBytes) return TJwwExplodeResult::Refused;
    }
    const ListsMark mark(top);
    // Held in 64 bits so that the sum with the copies cannot overflow before it is compared with
    // the 32-bit limit.
    const int64_t existing[6] = {mark.Lines, mark.Arcs,       mark.Points,
                                 mark.Texts, mark.Dimensions, mark.Solids};
    for (size_t k = 0; k < copies.size(); ++k)
        if (existing[k] + copies[k] > std::numeric_limits<int32_t>::max()) return TJwwExplodeResult::Refused;

    try {
        mark.Restore(top); // the arrays hold exactly their elements in use, so each copy goes to its end
        // With the room reserved beforehand the arrays need not grow while copies are added, and a
        // lack of memory for them shows before the first copy is made. Strings still allocate as
        // they are copied.
        top.Lines.reserve(top.Lines.size() + static_cast<size_t>(copies[0]));
        top.Arcs.reserve(top.Arcs.size() + static_cast<size_t>(copies[1]));
        top.Points.reserve(top.Points.size() + static_cast<size_t>(copies[2]));
        top.Texts.reserve(top.Texts.size() + static_cast<size_t>(copies[3]));
        top.Dimensions.reserve(top.Dimensions.size() + static_cast<size_t>(copies[4]));
        top.Solids.reserve(top.Solids.size() + static_cast<size_t>(copies[5]));
        top.OrderList.reserve(top.OrderList.size() + static_cast<size_t>(total));
        for (size_t e = 0; e < entries; ++e) {
            const int32_t d = tree[e].DefIndex;
            if (d < 0 || static_cast<size_t>(d) >= usableDefs) continue; // an insert without a definition
            // Every tree entry carries its own matrix and layer, so each is exploded directly and
            // no recursion into nested definitions is needed.
            if (!AppendCopies(top, defs[static_cast<size_t>(d)], PlacementOf(tree[e]), options)) {
                // One failed copy undoes all those of earlier entries as well, so the drawing is
                // never left half exploded.
                mark.Restore(top);
                return TJwwExplodeResult::Refused;
            }
        }
    } catch (const std::bad_alloc&) {
        // Copying a string or reserving an array can throw outside the handlers of the append
        // functions; the same way back applies.
        mark.Restore(top);
        return TJwwExplodeResult::Refused;
    } catch (const std::length_error&) {
        mark.Restore(top);
        return TJwwExplodeResult::Refused;
    }

    top.TrimToCounts();
    // Swapping with an empty array releases the memory, which clearing alone would not promise.
    // This must wait until the last copy is made, as there is no way back from here.
    TElementArray<TEntJwwBlock>().swap(top.BlockInserts);
    top.BlockInsertCount = 0;
    // The former inserts keep their place in the file order as empty items, which the writer passes over.
    for (TEntJwwOrderItem& item : top.OrderList)
        if (item.Kind == JwwKindBlock) item = {JwwKindNone, 0};
    for (TEntJwwBlockDef& def : defs)
        def.ClearElementLists();
    // The caller's vectors end up empty, but the two counts came in by value, so the caller has to
    // reset its own.
    std::vector<TEntJwwBlockDef>().swap(defs);
    std::vector<TEntJwwBlockTree>().swap(tree);
    return TJwwExplodeResult::Exploded;
}

} // namespace karvo
