// Reading a JWC file, whole or keeping at most a number of elements.
#include "legacy/jwcunit.h"

#include "legacy/LegacyFile.h"
#include "legacy/LegacyRead.h"

#include <algorithm>

namespace karvo {

namespace {

// These counts set the length of each column in the fixed sections; changing one moves everything
// read after it.
constexpr size_t kSlots = TJwcData::kVirtualPointSlots;
constexpr size_t kFileStyles = 11;
constexpr size_t kGroups = 16;
constexpr size_t kLayers = 256;

} // namespace

// Takes the sections strictly in file order, because each starts where the previous one ended. A
// negative `cap` means no limit. The result is true only when every section down to the group
// names was complete.
bool TJwcData::ReadFrom(const std::string& path, int32_t cap) {
    HeaderTexts.assign(4, std::string());
    VirtualPoints.assign(kSlots, TEntJwcTen{});
    TextStyles.assign(kTextStyleCount, TEntJwcMojiStyle{});
    LayerGroups.assign(kGroups, TEntJwcLayerGroup{});
    Layers.assign(kLayers, TEntJwcLayer{});
    // Until a section has been read, the counts say that none of its records exist.
    TEntJwcHeader& h = Header;
    auto noElements = [&] {
        h.LineCount() = h.ArcCount() = h.TextCount() = h.PointCount() = h.VirtualPointCount() = 0;
        // Equal pointers make the pool empty.
        h.PoolEnd() = h.PoolStart();
    };

    LegacyInput in;
    if (!in.Open(path)) {
        noElements();
        return false;
    }
    bool complete = true;
    for (std::string& block : HeaderTexts) {
        block = std::string(in.Take(kLegacyHeaderBlockBytes));
        if (block.size() < kLegacyHeaderBlockBytes) complete = false;
    }
    // Parsed even when a block came up short, so that the title and memo lines which did arrive
    // are kept.
    ParseHeader();
    if (!complete) {
        noElements();
        return false;
    }
    // The file holds the counts as stored; a capped read keeps fewer and passes over the rest.
    const std::array<int32_t, 4> stored{h.LineCount(), h.ArcCount(), h.TextCount(), h.PointCount()};
    if (cap >= 0) CutCountsToCap({&h.LineCount(), &h.ArcCount(), &h.TextCount(), &h.PointCount()}, cap);
    const std::array<int32_t, 4> kept{h.LineCount(), h.ArcCount(), h.TextCount(), h.PointCount()};
    // Slots 1 to 100 exist; a larger count uses them all.
    if (h.VirtualPointCount() > static_cast<int32_t>(kSlots) - 1) h.VirtualPointCount() = kSlots - 1;
    const float factor = h.CoordFactor;

    // The fixed sections: virtual points, text styles, group scales, flags.
    const size_t scaleBytes = h.FloatScales ? 4 * kGroups : 2 * kGroups;
    // One Take and one length check cover all pointer reads below. With float scales this is 909 +
    // 88 + 64 + 48 + 512 = 1621 bytes, with word scales 1589. Each term must match the steps by
    // which `p` advances.
    const size_t fixedBytes = kSlots * 9 + kFileStyles * 8 + scaleBytes + kGroups * 3 + kLayers * 2;
    const std::string_view fixed = in.Take(fixedBytes);
    if (fixed.size() < fixedBytes || h.VirtualPointCount() < 0) {
        noElements();
        return false;
    }
    // The values lie in columns, not in records: all X, then all Y, then all layer bytes of the
    // 101 slots.
    const char* p = fixed.data();
    for (size_t i = 0; i < kSlots; ++i)
        VirtualPoints[i].X = ReadFloat(p + 4 * i) * factor;
    p += 4 * kSlots;
    for (size_t i = 0; i < kSlots; ++i)
        VirtualPoints[i].Y = ReadFloat(p + 4 * i) * factor;
    p += 4 * kSlots;
    for (size_t i = 0; i < kSlots; ++i)
        VirtualPoints[i].Layer = static_cast<uint8_t>(p[i]);
    p += kSlots;
    // The styles are in columns as well: eleven colours, then eleven widths, heights and spacings,
    // 22 bytes for each field.
    for (int32_t TEntJwcMojiStyle::*field : {&TEntJwcMojiStyle::Color, &TEntJwcMojiStyle::Width,
                                             &TEntJwcMojiStyle::Height, &TEntJwcMojiStyle::Spacing}) {
        for (size_t i = 0; i < kFileStyles; ++i)
            TextStyles[i].*field = ReadU16(p + 2 * i);
        p += 2 * kFileStyles;
    }
    // Scales are the groups' drawing scale denominators, as they stand.
    for (size_t i = 0; i < kGroups; ++i)
        LayerGroups[i].Scale = h.FloatScales ? ReadFloat(p + 4 * i) : static_cast<float>(ReadU16(p + 2 * i));
    p += scaleBytes;
    for (size_t i = 0; i < kGroups; ++i)
        LayerGroups[i].EditFlags = static_cast<uint8_t>(p[i]);
    p += kGroups;
    for (size_t i = 0; i < kLayers; ++i)
        Layers[i].EditFlags = static_cast<uint8_t>(p[i]);
    p += kLayers;
    for (size_t i = 0; i < kGroups; ++i)
        LayerGroups[i].ShowFlags = static_cast<uint8_t>(p[i]);
    p += kGroups;
    for (size_t i = 0; i < kLayers; ++i)
        Layers[i].ShowFlags = static_cast<uint8_t>(p[i]);
    p += kLayers;
    for (size_t i = 0; i < kGroups; ++i)
        LayerGroups[i].WriteLayer = static_cast<uint8_t>(p[i]);

    bool ok = true;
    // Once a section has failed, the place of the next one in the file is no longer known, so
    // later sections are not read and their counts become 0.
    auto section = [&](size_t k, int32_t& count, size_t size, auto& out, auto&& parse) {
        if (!ok) {
            count = 0;
            return;
        }
        // ReadLegacyRecords needs the stored count to find the end of the section. With 500 stored
        // and 200 kept it parses 200, skips 300 and leaves 200 in `count`.
        count = stored[k];
        ok = ReadLegacyRecords(in, count, kept[k], size, out, parse);
    };
    section(0, h.LineCount(), kJwcLineBytes, Lines, [&](const char* q) { return ParseJwcLine(q, factor); });
    section(1, h.ArcCount(), kJwcArcBytes, Arcs, [&](const char* q) { return ParseJwcArc(q, factor); });
    section(2, h.TextCount(), kJwcTextBytes, Texts,
            [&](const char* q) { return ParseJwcText(q, factor, true); });

    // The pool: each text's bytes from its address on.
    const int64_t poolSize = ok ? static_cast<int64_t>(h.PoolEnd()) - h.PoolStart() : 0;
    // When the pool is empty the texts keep empty strings, and the points follow directly after
    // the text records.
    if (poolSize > 0) {
        const std::string_view pool =
            in.Take(static_cast<size_t>(std::min<uint64_t>(poolSize, in.BytesLeft())));
        // Addresses are linear like PoolStart: 0x60010 with a start of 0x60000 is offset 16. The
        // signed 64-bit subtraction lets an address before the pool come out negative instead of
        // wrapping round.
        for (TEntJwcMoji2& text : Texts)
            text.Text = PoolText(pool, static_cast<int64_t>(text.PoolAddress) - h.PoolStart());
        // If 600 of 1000 pool bytes arrive, PoolEnd becomes PoolStart + 600, and clearing `ok`
        // makes the point section below report 0 records.
        if (static_cast<int64_t>(pool.size()) < poolSize) {
            h.PoolEnd() = h.PoolStart() + static_cast<int32_t>(pool.size());
            ok = false;
        }
    } else if (!ok) {
        h.PoolEnd() = h.PoolStart();
    }
    section(3, h.PointCount(), kJwcPointBytes, Points,
            [&](const char* q) { return ParseJwcPoint(q, factor); });
    // The elements read so far stay in the document; only the names remain empty.
    if (!ok) return false;

    // Names: 256 layer names of 8 bytes, then 16 group names of 16.
    const std::string_view layerNames = in.Take(kLayers * 8);
    // Only names that arrived whole are taken: 20 bytes would fill two layers and leave the rest
    // unnamed.
    for (size_t i = 0; i < kLayers && (i + 1) * 8 <= layerNames.size(); ++i)
        Layers[i].Name = FieldName(layerNames.substr(i * 8, 8));
    if (layerNames.size() < kLayers * 8) return false;
    const std::string_view groupNames = in.Take(kGroups * 16);
    for (size_t i = 0; i < kGroups && (i + 1) * 16 <= groupNames.size(); ++i)
        LayerGroups[i].Name = FieldName(groupNames.substr(i * 16, 16));
    return groupNames.size() == kGroups * 16;
}

} // namespace karvo
