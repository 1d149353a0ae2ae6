// The JWW file header: version, memo, paper, layers, print settings, jump views, pens, line types,
// SXF tables and text kinds. The rows follow each other without gaps; some exist only from a
// version on (jump views 5..8 from 231, the edit-time block from 223, the SXF tables from 420 ...).
#include "jww/jwwunit.h"

#include "foundation/Func_.h"

#include <algorithm>

namespace karvo {

namespace {

// The table sizes are fixed by the file layout, not by the drawing: ReadHeader sizes its vectors
// with them and WriteHeader loops over the same numbers. The two reserved values are byte lengths.
// Changing one of these shifts every later field.
constexpr size_t kLayerGroups = 16;
constexpr size_t kLayers = 256;
constexpr size_t kPens = 10;
constexpr size_t kSxfColors = 257;
constexpr size_t kSxfLineTypes = 33;
constexpr size_t kTextKinds = 10;
constexpr size_t kReservedRow7 = 56;
constexpr size_t kReservedRow9 = 4;

// The row length comes from the array type of the field, so resizing such an array in the header
// record also changes how many bytes are read and written for it.
template <size_t N> void ReadDoubles(JwwArchiveReader& in, std::array<double, N>& values) {
    for (double& v : values)
        v = in.ReadDouble();
}
template <size_t N> void ReadInts(JwwArchiveReader& in, std::array<int32_t, N>& values) {
    for (int32_t& v : values)
        v = in.ReadI32();
}
template <size_t N> void WriteDoubles(JwwArchiveWriter& out, const std::array<double, N>& values) {
    for (double v : values)
        out.WriteDouble(v);
}
template <size_t N> void WriteInts(JwwArchiveWriter& out, const std::array<int32_t, N>& values) {
    for (int32_t v : values)
        out.WriteI32(v);
}

// A table entry for writing: the held one, or an empty record when the table is shorter (a model
// filled without a header read).
template <typename T, typename A> const T& EntryOf(const std::vector<T, A>& table, size_t i) {
    // Static, so that the returned reference stays valid after the call; all missing entries of
    // one table type share this record.
    static const T empty{};
    return i < table.size() ? table[i] : empty;
}

// Keeps 0 to 0xFFFFFF unchanged; -1 or 0x1000000 becomes 0.
int32_t ColorOrBlack(int32_t color) {
    return color >= 0 && color <= 0xFFFFFF ? color : 0;
}

// Blanks are stripped only for the test: a name with visible characters keeps its blanks, while
// one made of blanks alone becomes prefix and index, such as "Color_17".
std::string NameOrDefault(const std::string& name, const char* prefix, size_t index) {
    std::string stored = StripCaretM(name);
    if (StripBlanks(stored).empty()) stored = prefix + std::to_string(index);
    return stored;
}

} // namespace

// Reads strictly in file order, since names and memo have variable length and no later row has a
// fixed offset. All tables get their full length first, so indexing them stays valid when the
// version is refused, a row is absent or the data ends early. Header itself is not reset here;
// Load calls Clear beforehand.
void TJwwData::ReadHeader(JwwArchiveReader& in) {
    LayerGroups.assign(kLayerGroups, {});
    Layers.assign(kLayers, {});
    PenSettings.assign(kPens, {});
    LineTypeSettings.assign(8, {});
    RandomLineSettings.assign(5, {});
    DoubleLineSettings.assign(4, {});
    SxfColors.assign(kSxfColors, {});
    SxfLineTypes.assign(kSxfLineTypes, {});
    TextKinds.assign(kTextKinds, {});

    TEntJwwHeader& h = Header;
    // The magic is stored without being checked; only the version decides here whether reading
    // goes on.
    h.Magic = std::string(in.ReadBytes(8));
    h.Version = in.ReadI32();
    if (h.Version < 220) return; // nothing further: the loader refuses the file
    const int32_t v = h.Version;

    h.Memo = in.ReadCString(); // kept as stored, line breaks included
    h.PaperSize = in.ReadI32();
    h.WriteLayerGroup = in.ReadI32();
    // Each group's row is followed directly by the rows of its own 16 layers. Layer 3 of group 2
    // lands at index 2 x 16 + 3 = 35. The names are not here but in a later block.
    for (size_t g = 0; g < kLayerGroups; ++g) {
        TEntJwwLayerGroup& group = LayerGroups[g];
        group.State = in.ReadI32();
        group.WriteLayer = in.ReadI32();
        group.Scale = in.ReadDouble();
        group.Protect = in.ReadI32();
        for (size_t l = 0; l < 16; ++l) {
            TEntJwwLayer& layer = Layers[g * 16 + l];
            layer.State = in.ReadI32();
            layer.Protect = in.ReadI32();
        }
    }
    // These bytes are passed over and not kept; the writer puts zeros in their place, so their
    // content does not survive a load and save.
    in.Skip(kReservedRow7);
    ReadInts(in, h.Values8);
    in.Skip(kReservedRow9);
    h.LineWidthMode = in.ReadI32();
    h.PrintOriginX = in.ReadDouble();
    h.PrintOriginY = in.ReadDouble();
    h.PrintMagnification = in.ReadDouble();
    h.PrintSettings = in.ReadI32();
    h.PrintValue = in.ReadI32();
    ReadDoubles(in, h.PrintReals);
    // Unlike the state rows, the names are not nested: all 256 layer names come first, then the 16
    // group names.
    for (TEntJwwLayer& layer : Layers)
        layer.Name = in.ReadCleanCString();
    for (TEntJwwLayerGroup& group : LayerGroups)
        group.Name = in.ReadCleanCString();
    ReadDoubles(in, h.Reals14a);
    h.Value14 = in.ReadI32();
    h.Real14b = in.ReadDouble();
    if (v >= 300) ReadDoubles(in, h.Reals15);
    h.ViewValue = in.ReadI32();
    ReadDoubles(in, h.ViewReals);
    if (v >= 231) {
        // From 231 on a jump view carries an extra integer, 28 bytes in place of 24, and the extra
        // records follow the views. The two branches therefore can't share one loop that differs
        // only in its count.
        for (TEntJwwJumpView& jump : h.JumpViews) {
            jump.Magnification = in.ReadDouble();
            jump.CenterX = in.ReadDouble();
            jump.CenterY = in.ReadDouble();
            jump.Value = in.ReadI32();
        }
        for (TEntJwwJumpExtra& extra : h.JumpExtras) {
            ReadDoubles(in, extra.Reals);
            extra.Value = in.ReadI32();
        }
    } else {
        // Versions before 231 store jump views 1 to 4 only; the others keep their defaults.
        for (size_t j = 0; j < 4; ++j) {
            h.JumpViews[j].Magnification = in.ReadDouble();
            h.JumpViews[j].CenterX = in.ReadDouble();
            h.JumpViews[j].CenterY = in.ReadDouble();
        }
    }
    ReadDoubles(in, h.Reals18);
    h.Real18b = in.ReadDouble();
    // Two passes, because the file stores the screen values of all ten pens before the printer
    // values of the first. Merging the loops would misread both blocks.
    for (TEntJwwPen& pen : PenSettings) {
        pen.ScreenColor = in.ReadI32();
        pen.ScreenWidth = in.ReadI32();
    }
    for (TEntJwwPen& pen : PenSettings) {
        pen.PrinterColor = in.ReadI32();
        pen.PrinterWidth = in.ReadI32();
        pen.PrinterPointRadius = in.ReadDouble();
    }
    for (auto& record : LineTypeSettings)
        ReadInts(in, record);
    for (auto& record : RandomLineSettings)
        ReadInts(in, record);
    for (auto& record : DoubleLineSettings)
        ReadInts(in, record);
    ReadInts(in, h.Values21);
    // One stored integer carries two settings: 23 gives tens 2 and units 3. WriteHeader puts them
    // together again.
    const int32_t resolution = in.ReadI32();
    h.ResolutionTens = resolution / 10;
    h.ResolutionUnits = resolution % 10;
    // The tests are cumulative, not alternatives: version 300 reads the rows from 223, 225 and 230
    // but not the SXF tables. A skipped row leaves its fields as they were.
    if (v >= 223) {
        h.EditTime = in.ReadI32();
        ReadInts(in, h.Values22);
        ReadDoubles(in, h.Reals22);
    }
    if (v >= 225) ReadDoubles(in, h.Reals23);
    if (v >= 230) ReadInts(in, h.Values24);
    // Colours and line types are each stored in two passes, first the screen part of every entry,
    // then names and print values. Below 420 the tables keep their 257 and 33 default entries.
    if (v >= 420) {
        for (TEntJwwColorExNo& color : SxfColors) {
            color.ScreenColor = in.ReadI32();
            color.ScreenWidth = in.ReadI32();
        }
        for (TEntJwwColorExNo& color : SxfColors) {
            color.Name = in.ReadCleanCString();
            color.PrinterColor = in.ReadI32();
            color.PrinterWidth = in.ReadI32();
            color.PointRadius = in.ReadDouble();
        }
        for (TEntJwwLineTypeExNo& type : SxfLineTypes) {
            type.Pattern = in.ReadI32();
            ReadInts(in, type.PatternValues);
        }
        // The whole segment array is stored for each type, whatever its segment count says.
        for (TEntJwwLineTypeExNo& type : SxfLineTypes) {
            type.Name = in.ReadCleanCString();
            type.SegmentCount = in.ReadI32();
            ReadDoubles(in, type.Segments);
        }
    }
    for (TEntJwwTextKind& kind : TextKinds) {
        kind.Width = in.ReadDouble();
        kind.Height = in.ReadDouble();
        kind.Spacing = in.ReadDouble();
        kind.Color = in.ReadI32();
    }
    // The reader must stop exactly after these rows: Load next takes the QDX lock flag or the body
    // from this position.
    ReadDoubles(in, h.Reals30a);
    ReadInts(in, h.Values30a);
    ReadDoubles(in, h.Reals30b);
    h.Value30b = in.ReadI32();
    ReadDoubles(in, h.Reals30c);
}

// Must mirror ReadHeader row by row. The version tests use the target version v, not
// Header.Version, so a drawing can be saved as a version other than the one it was read from; rows
// its source lacked are filled from the values held in the model. Corrections such as clamping go
// to the output only and leave the model unchanged.
void TJwwData::WriteHeader(JwwArchiveWriter& out, int32_t v) const {
    const TEntJwwHeader& h = Header;
    // The field is exactly 8 bytes: a longer magic is cut, a shorter one padded with zero bytes.
    // SaveAsQdx replaces Header.Magic for the duration of its save.
    std::string magic = h.Magic.substr(0, 8);
    magic.resize(8, '\0');
    out.WriteBytes(magic);
    out.WriteI32(v);
    out.WriteCString(h.Memo);
    out.WriteI32(h.PaperSize);
    out.WriteI32(h.WriteLayerGroup);
    for (size_t g = 0; g < kLayerGroups; ++g) {
        const TEntJwwLayerGroup& group = EntryOf(LayerGroups, g);
        out.WriteI32(group.State);
        out.WriteI32(group.WriteLayer);
        out.WriteDouble(group.Scale);
        out.WriteI32(group.Protect);
        for (size_t l = 0; l < 16; ++l) {
            const TEntJwwLayer& layer = EntryOf(Layers, g * 16 + l);
            out.WriteI32(layer.State);
            out.WriteI32(layer.Protect);
        }
    }
    out.WriteZeros(kReservedRow7);
    WriteInts(out, h.Values8);
    out.WriteZeros(kReservedRow9);
    // Versions up to 420 know no line-width mode below -101.
    out.WriteI32(v <= 420 && h.LineWidthMode < -101 ? -101 : h.LineWidthMode);
    out.WriteDouble(h.PrintOriginX);
    out.WriteDouble(h.PrintOriginY);
    out.WriteDouble(h.PrintMagnification);
    out.WriteI32(h.PrintSettings);
    out.WriteI32(h.PrintValue);
    WriteDoubles(out, h.PrintReals);
    for (size_t i = 0; i < kLayers; ++i)
        out.WriteCString(StripCaretM(EntryOf(Layers, i).Name));
    for (size_t g = 0; g < kLayerGroups; ++g)
        out.WriteCString(StripCaretM(EntryOf(LayerGroups, g).Name));
    WriteDoubles(out, h.Reals14a);
    out.WriteI32(h.Value14);
    out.WriteDouble(h.Real14b);
    if (v >= 300) WriteDoubles(out, h.Reals15);
    out.WriteI32(h.ViewValue);
    WriteDoubles(out, h.ViewReals);
    // Saving below 231 drops jump views 5 to 8, the integer of each view and all the extra
    // records.
    if (v >= 231) {
        for (const TEntJwwJumpView& jump : h.JumpViews) {
            out.WriteDouble(jump.Magnification);
            out.WriteDouble(jump.CenterX);
            out.WriteDouble(jump.CenterY);
            out.WriteI32(jump.Value);
        }
        for (const TEntJwwJumpExtra& extra : h.JumpExtras) {
            WriteDoubles(out, extra.Reals);
            out.WriteI32(extra.Value);
        }
    } else {
        for (size_t j = 0; j < 4; ++j) {
            out.WriteDouble(h.JumpViews[j].Magnification);
            out.WriteDouble(h.JumpViews[j].CenterX);
            out.WriteDouble(h.JumpViews[j].CenterY);
        }
    }
    WriteDoubles(out, h.Reals18);
    out.WriteDouble(h.Real18b);
    // The same two passes as in ReadHeader. Out-of-range values are pulled to the nearest limit: a
    // screen width of 0 is written as 1, and 40 as 16.
    for (size_t p = 0; p < kPens; ++p) {
        const TEntJwwPen& pen = EntryOf(PenSettings, p);
        out.WriteI32(ColorOrBlack(pen.ScreenColor));
        out.WriteI32(std::clamp(pen.ScreenWidth, 1, 16));
    }
    for (size_t p = 0; p < kPens; ++p) {
        const TEntJwwPen& pen = EntryOf(PenSettings, p);
        // The background pen always prints white.
        out.WriteI32(p == 0 ? 0xFFFFFF : ColorOrBlack(pen.PrinterColor));
        out.WriteI32(std::clamp(pen.PrinterWidth, 1, 500));
        // Limited to 0.1 to 10.0, so a radius of 0 is written as 0.1 and 25 as 10.0.
        double radius = pen.PrinterPointRadius;
        if (radius < 0.1) radius = 0.1;
        if (radius > 10.0) radius = 10.0;
        out.WriteDouble(radius);
    }
    // The counts 8, 5 and 4 here and below must equal the lengths ReadHeader gives these tables.
    for (size_t i = 0; i < 8; ++i)
        WriteInts(out, EntryOf(LineTypeSettings, i));
    for (size_t i = 0; i < 5; ++i)
        WriteInts(out, EntryOf(RandomLineSettings, i));
    for (size_t i = 0; i < 4; ++i)
        WriteInts(out, EntryOf(DoubleLineSettings, i));
    WriteInts(out, h.Values21);
    // The printer resolution setting (tens) exists from version 600 on; 0 or less counts as 1.
    if (v < 600)
        out.WriteI32(h.ResolutionUnits);
    else
        out.WriteI32(h.ResolutionUnits + 10 * (h.ResolutionTens <= 0 ? 1 : h.ResolutionTens));
    // For the resolution just written, tens 2 and units 3 give 3 below version 600 and 23 from 600
    // on; with tens 0 the latter gives 13.
    if (v >= 223) {
        out.WriteI32(h.EditTime);
        WriteInts(out, h.Values22);
        WriteDoubles(out, h.Reals22);
    }
    if (v >= 225) WriteDoubles(out, h.Reals23);
    if (v >= 230) WriteInts(out, h.Values24);
    if (v >= 420) {
        for (size_t i = 0; i < kSxfColors; ++i) {
            const TEntJwwColorExNo& color = EntryOf(SxfColors, i);
            out.WriteI32(color.ScreenColor);
            out.WriteI32(color.ScreenWidth);
        }
        for (size_t i = 0; i < kSxfColors; ++i) {
            const TEntJwwColorExNo& color = EntryOf(SxfColors, i);
            out.WriteCString(NameOrDefault(color.Name, "Color_", i));
            // The user-defined colours (17..256) print in their screen colour.
            out.WriteI32(i >= 17 ? color.ScreenColor : color.PrinterColor);
            out.WriteI32(color.PrinterWidth);
            out.WriteDouble(color.PointRadius);
        }
        // A user-defined line type (above 16) with an invalid segment count is written as the
        // default line type.
        auto isDefaulted = [](size_t i, const TEntJwwLineTypeExNo& type) {
            // Both line-type passes below ask this same test, so that the pattern and the segments
            // of one type are replaced together. Type 20 with 3 segments is replaced; type 5 with
            // 3 segments is written as held.
            const int32_t n = type.SegmentCount;
            return i > 16 && n != 2 && n != 4 && n != 6 && n != 8;
        };
        for (size_t i = 0; i < kSxfLineTypes; ++i) {
            const TEntJwwLineTypeExNo& type = EntryOf(SxfLineTypes, i);
            if (isDefaulted(i, type)) {
                out.WriteI32(static_cast<int32_t>(0xC3C3C3C3u));
                WriteInts(out, std::array<int32_t, 3>{8, 1, 8});
            } else {
                // A pattern of 0 is written as -1, which has all 32 bits set.
                out.WriteI32(type.Pattern == 0 ? -1 : type.Pattern);
                WriteInts(out, type.PatternValues);
            }
        }
        for (size_t i = 0; i < kSxfLineTypes; ++i) {
            const TEntJwwLineTypeExNo& type = EntryOf(SxfLineTypes, i);
            if (isDefaulted(i, type)) {
                out.WriteCString("LType_" + std::to_string(i));
                out.WriteI32(2);
                // The other eight values are zero. The length of 10 is written out in full because
                // the reader takes a whole segment array even for a count of 2.
                WriteDoubles(out, std::array<double, 10>{1.0, 1.0});
            } else {
                out.WriteCString(NameOrDefault(type.Name, "LType_", i));
                out.WriteI32(type.SegmentCount);
                WriteDoubles(out, type.Segments);
            }
        }
    }
    for (size_t i = 0; i < kTextKinds; ++i) {
        const TEntJwwTextKind& kind = EntryOf(TextKinds, i);
        out.WriteDouble(kind.Width);
        out.WriteDouble(kind.Height);
        out.WriteDouble(kind.Spacing);
        out.WriteI32(kind.Color);
    }
    WriteDoubles(out, h.Reals30a);
    WriteInts(out, h.Values30a);
    WriteDoubles(out, h.Reals30b);
    out.WriteI32(h.Value30b);
    WriteDoubles(out, h.Reals30c);
}

} // namespace karvo
