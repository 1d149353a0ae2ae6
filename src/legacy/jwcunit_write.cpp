// Writing a JWC file.
#include "legacy/jwcunit.h"

#include "foundation/Func_.h"
#include "legacy/LegacyFile.h"
#include "legacy/LegacyWrite.h"

namespace karvo {

namespace {

// Saves a JWC drawing in two stages. SaveToFile first settles what the header depends on, namely
// the pool's end, the cleaned strings and the element counts, then rebuilds the header blocks and
// passes WriteTo to SaveLegacyFile as a callback. WriteTo appends the sections to one byte buffer
// in fixed order: header, virtual points, text styles, group and layer attributes, lines, arcs,
// text records, text pool, points, names. It relies on the pool end and the rewritten texts that
// SaveToFile has just stored.
constexpr size_t kSlots = TJwcData::kVirtualPointSlots;
constexpr size_t kFileStyles = 11;
// Highest segment that fits 16 bits; a pool may therefore end no later than byte address 0xFFFF *
// 16 + 15 = 1048575.
constexpr uint32_t kLastSegment = 0xFFFF;

} // namespace

bool TJwcData::SaveToFile(const std::string& path) {
    if (HeaderTexts.size() != 4) return false;
    // The pool is laid out before anything changes: a pool the file cannot address is not written.
    const int64_t poolBytes = WrittenPoolBytes(Texts);
    // Added in 64 bits, so a huge pool is compared with the limit instead of wrapping round it.
    const int64_t poolEnd = static_cast<int64_t>(Header.PoolStart()) + poolBytes;
    if (poolEnd / 16 > kLastSegment) return false;

    // The document's own texts take their written form, because WriteTo measures these strings for
    // the addresses and later appends the same strings to the pool.
    for (TEntJwcMoji2& text : Texts)
        text.Text = WrittenJwcText(text.Text);
    for (TEntJwcLayer& layer : Layers)
        layer.Name = StripControlChars(layer.Name);
    for (TEntJwcLayerGroup& group : LayerGroups)
        group.Name = StripControlChars(group.Name);
    Header.PoolEnd() = static_cast<int32_t>(poolEnd);
    // The counts written are those of the arrays.
    Header.LineCount() = static_cast<int32_t>(Lines.size());
    Header.ArcCount() = static_cast<int32_t>(Arcs.size());
    Header.TextCount() = static_cast<int32_t>(Texts.size());
    Header.PointCount() = static_cast<int32_t>(Points.size());
    BuildHeaderText();
    return SaveLegacyFile(path, [this](LegacyOutput& out) { return WriteTo(out); });
}

bool TJwcData::WriteTo(LegacyOutput& out) {
    std::string& b = out.Bytes();
    std::string padded;
    for (const std::string& block : HeaderTexts)
        b.append(BlockBytes(block, padded));
    const float factor = Header.CoordFactor;

    // All 101 slots, slot 0 included.
    auto slot = [&](size_t i) { return i < VirtualPoints.size() ? VirtualPoints[i] : TEntJwcTen{}; };
    // The slots are stored by column: all X values, all Y values, then all layer bytes. Slots
    // beyond the end of the array are filled from a default element, which keeps the section's
    // size constant.
    for (size_t i = 0; i < kSlots; ++i)
        AppendFloat(b, slot(i).X / factor);
    for (size_t i = 0; i < kSlots; ++i)
        AppendFloat(b, slot(i).Y / factor);
    for (size_t i = 0; i < kSlots; ++i)
        b.push_back(static_cast<char>(slot(i).Layer));

    auto style = [&](size_t i) { return i < TextStyles.size() ? TextStyles[i] : TEntJwcMojiStyle{}; };
    for (size_t i = 0; i < kFileStyles; ++i) {
        auto color = static_cast<uint16_t>(style(i).Color);
        // Works on a local copy, so the colour held in TextStyles stays as it was.
        FixJwcColorWord(color);
        AppendU16(b, color);
    }
    // The member pointer picks the column: 11 widths, 11 heights, 11 spacings. The cast keeps the
    // low 16 bits, so a spacing of -5 is stored as 65531.
    for (int32_t TEntJwcMojiStyle::*field :
         {&TEntJwcMojiStyle::Width, &TEntJwcMojiStyle::Height, &TEntJwcMojiStyle::Spacing})
        for (size_t i = 0; i < kFileStyles; ++i)
            AppendU16(b, static_cast<uint16_t>(style(i).*field));

    auto group = [&](size_t i) { return i < LayerGroups.size() ? LayerGroups[i] : TEntJwcLayerGroup{}; };
    auto layer = [&](size_t i) { return i < Layers.size() ? Layers[i] : TEntJwcLayer{}; };
    for (size_t i = 0; i < 16; ++i) {
        // The header decides the width of these 16 fields; the integer form drops the fraction of
        // a scale.
        if (Header.FloatScales)
            AppendFloat(b, group(i).Scale);
        else
            AppendU16(b, static_cast<uint16_t>(RoundHalfEven(group(i).Scale)));
    }
    for (size_t i = 0; i < 16; ++i)
        b.push_back(static_cast<char>(group(i).EditFlags));
    for (size_t i = 0; i < 256; ++i)
        b.push_back(static_cast<char>(layer(i).EditFlags));
    for (size_t i = 0; i < 16; ++i)
        b.push_back(static_cast<char>(group(i).ShowFlags));
    for (size_t i = 0; i < 256; ++i)
        b.push_back(static_cast<char>(layer(i).ShowFlags));
    for (size_t i = 0; i < 16; ++i)
        b.push_back(static_cast<char>(group(i).WriteLayer));

    for (const TEntJwcSen& line : Lines) {
        AppendJwcLine(b, line, factor);
        out.Step();
    }
    for (const TEntJwcEnko& arc : Arcs) {
        AppendJwcArc(b, arc, factor);
        out.Step();
    }
    // Texts are packed one after another in array order. Their addresses keep the pool's segment
    // and grow in the offset while that fits 16 bits; a larger pool has every address normalised
    // (segment = address div 16, offset = address mod 16), as the header's pool end is.
    const auto start = static_cast<uint32_t>(Header.PoolStart());
    const auto end = static_cast<uint32_t>(Header.PoolEnd());
    const uint32_t segment = start / 16;
    // Measured from the segment's base, not from the pool's start. With start 0x12345 the base is
    // 0x12340, so one segment serves as long as the end is at most 0x2233F.
    const bool normalised = end - segment * 16 > 0xFFFF;
    uint32_t offset = 0;
    for (const TEntJwcMoji2& text : Texts) {
        const uint32_t address = start + offset;
        // With start 0x12345, a text 0x20 bytes into the pool is stored as 0x12360005 when
        // normalised and as 0x12340025 otherwise.
        const uint32_t stored = normalised ? (address / 16) << 16 | (address % 16)
                                           : segment << 16 | ((start % 16 + offset) & 0xFFFF);
        AppendJwcText(b, text, factor, stored);
        // The extra byte is the zero that the pool loop below puts after each text; if the two
        // loops disagreed, every later address would miss its text.
        offset += static_cast<uint32_t>(text.Text.size()) + 1;
        out.Step();
    }
    for (const TEntJwcMoji2& text : Texts) {
        b.append(text.Text);
        b.push_back('\0');
        out.Step();
    }
    for (const TEntJwcTen& point : Points) {
        AppendJwcPoint(b, point, factor);
        out.Step();
    }
    for (size_t i = 0; i < 256; ++i)
        AppendNameField(b, layer(i).Name, 8);
    for (size_t i = 0; i < 16; ++i)
        AppendNameField(b, group(i).Name, 16);
    return out.Flush();
}

} // namespace karvo
