#include "jww/JwwStatistics.h"

#include "foundation/Func_.h"
#include "foundation/NameTally.h"
#include "foundation/UnitGval.h"
#include "jww/JwwText.h"
#include "platform/VectorState.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace karvo {

namespace {

constexpr uint8_t kOwnLayerBit = 0x40;
constexpr int32_t kCounterMax = std::numeric_limits<int32_t>::max();

// Counted in 64 bits: a definition of many elements placed by a large block tree can pass the
// 32-bit range, and a counter then stops at its largest value instead of overflowing.
template <size_t N> class Tally {
public:
    void Add(int counter, int64_t n = 1) { c_[static_cast<size_t>(counter - 1)] += n; }
    void CopyTo(std::array<int32_t, N>& counts) const {
        for (size_t i = 0; i < N; ++i)
            counts[i] = static_cast<int32_t>(std::min<int64_t>(c_[i], kCounterMax));
    }

private:
    std::array<int64_t, N> c_{};
};

bool IsTemporary(const TEntJwwTen& point) {
    return point.Temporary == 1;
}

// Counters of the element kinds; inside blocks each is 8 further on (inserts have no block counter).
enum Counter { kLines = 1, kArcs, kPoints, kTemporaryPoints, kTexts, kDimensions, kSolids, kInserts };
constexpr int kInBlock = 8;
// Counters of the dimension parts; inside blocks each is 8 further on.
enum PartCounter {
    kDimText = 16,
    kDimLine,
    kAuxLine1,
    kAuxLine2,
    kDimPoint1,
    kDimPoint2,
    kDimPoint3,
    kDimPoint4
};

int PointCounter(const TEntJwwTen& point) {
    return IsTemporary(point) ? kTemporaryPoints : kPoints;
}

// ---- Layers ----

struct LayerMatch {
    int32_t Group;
    int32_t Layer;
    bool operator()(const TEntJwwBase& b) const {
        return (Group == -1 || Group == b.LayerGroup) && (Layer == -1 || Layer == b.Layer);
    }
};

template <typename Element>
void CountMatching(std::span<const Element> elements, const LayerMatch& match, int counter, Tally<15>& t) {
    int64_t n = 0;
    for (const Element& e : elements)
        n += match(e.Base) ? 1 : 0;
    t.Add(counter, n);
}

void CountPointsMatching(std::span<const TEntJwwTen> points, const LayerMatch& match, int offset,
                         Tally<15>& t) {
    for (const TEntJwwTen& p : points)
        if (match(p.Base)) t.Add(PointCounter(p) + offset);
}

// ---- Colours and line types ----

struct ColorKey {
    static int64_t Of(const TEntJwwBase& b) { return b.PenColor; }
    static int64_t Point(const TEntJwwTen& p) { return p.Base.PenColor; }
    static int64_t Text(const TEntJwwMoji& t) { return t.Base.PenColor; }
};

struct LineTypeKey {
    static int64_t Of(const TEntJwwBase& b) { return b.LineType; }
    static int64_t Point(const TEntJwwTen& p) { return p.Code < 0 ? int64_t{p.Code} + 20 : p.Code; }
    // The remainder keeps the sign of the text type.
    static int64_t Text(const TEntJwwMoji& t) { return t.TextType % 100; }
};

template <typename Key>
void CountDimensionParts(const TEntJwwSunpo& dim, int64_t value, int offset, Tally<31>& t) {
    if (Key::Text(dim.Text) == value) t.Add(kDimText + offset);
    if (Key::Of(dim.Line.Base) == value) t.Add(kDimLine + offset);
    if (dim.SxfMode == 0) return;
    if (Key::Of(dim.AuxLine1.Base) == value) t.Add(kAuxLine1 + offset);
    if (Key::Of(dim.AuxLine2.Base) == value) t.Add(kAuxLine2 + offset);
    if (Key::Point(dim.Point1) == value) t.Add(kDimPoint1 + offset);
    if (Key::Point(dim.Point2) == value) t.Add(kDimPoint2 + offset);
    if (Key::Point(dim.Point3) == value) t.Add(kDimPoint3 + offset);
    if (Key::Point(dim.Point4) == value) t.Add(kDimPoint4 + offset);
}

// The seven kinds of one element list (inserts only when `inserts`), counters shifted by `offset`
// and dimension parts by `partOffset`.
template <typename Key>
void CountByKey(const JwwElementSpans& e, int64_t value, int offset, int partOffset, bool inserts,
                Tally<31>& t) {
    auto count = [&](const auto& elements, int counter) {
        int64_t n = 0;
        for (const auto& el : elements)
            n += Key::Of(el.Base) == value ? 1 : 0;
        t.Add(counter + offset, n);
    };
    count(e.Lines, kLines);
    count(e.Arcs, kArcs);
    for (const TEntJwwTen& p : e.Points)
        if (Key::Point(p) == value) t.Add(PointCounter(p) + offset);
    for (const TEntJwwMoji& text : e.Texts)
        if (Key::Text(text) == value) t.Add(kTexts + offset);
    for (const TEntJwwSunpo& dim : e.Dimensions) {
        if (Key::Of(dim.Base) == value) t.Add(kDimensions + offset);
        CountDimensionParts<Key>(dim, value, partOffset, t);
    }
    count(e.Solids, kSolids);
    if (inserts) count(e.BlockInserts, kInserts);
}

template <typename Key>
void CountByAttribute(const JwwDrawingView& drawing, int32_t value, TJwwAttributeCounts& counts) {
    Tally<31> t;
    CountByKey<Key>(JwwElementSpans(drawing.Elements), value, 0, 0, true, t);
    ForEachPlacedDefinition(drawing, [&](int32_t, const TEntJwwBlockTree&, const TEntJwwBlockDef& def) {
        CountByKey<Key>(JwwElementSpans(def), value, kInBlock, kInBlock, false, t);
        return true;
    });
    t.CopyTo(counts);
}

// ---- Listings ----

// Calls take(text element, counter) for the texts (counter 1, or 3 inside blocks) and, with
// `dimensionCounter` set, the dimension texts (that counter, or 2 more inside blocks) in walk order.
template <typename Take>
void WalkTexts(const JwwDrawingView& drawing, bool texts, int dimensionCounter, Take&& take) {
    auto list = [&](const JwwElementSpans& e, int shift) {
        if (texts)
            for (const TEntJwwMoji& text : e.Texts)
                take(text, 1 + shift);
        if (dimensionCounter > 0)
            for (const TEntJwwSunpo& dim : e.Dimensions)
                take(dim.Text, dimensionCounter + shift);
    };
    list(JwwElementSpans(drawing.Elements), 0);
    ForEachPlacedDefinition(drawing, [&](int32_t, const TEntJwwBlockTree&, const TEntJwwBlockDef& def) {
        list(JwwElementSpans(def), 2);
        return true;
    });
}

// The tag is found only where a character begins: the second byte of a two-byte character is no
// "@".
size_t FindTagAtCharacter(std::string_view s, std::string_view tag) {
    for (size_t i = 0; i + tag.size() <= s.size(); ++i) {
        if (s.compare(i, tag.size(), tag) == 0) return i;
        if (IsSjisLeadByte(static_cast<unsigned char>(s[i]))) ++i;
    }
    return std::string_view::npos;
}

} // namespace

void CountJwwByLayer(const JwwDrawingView& drawing, int32_t group, int32_t layer, TJwwLayerCounts& counts) {
    ClearUpperVectorState();
    const LayerMatch match{group, layer};
    Tally<15> t;
    const JwwElementSpans top(drawing.Elements);
    CountMatching(top.Lines, match, kLines, t);
    CountMatching(top.Arcs, match, kArcs, t);
    CountPointsMatching(top.Points, match, 0, t);
    CountMatching(top.Texts, match, kTexts, t);
    CountMatching(top.Dimensions, match, kDimensions, t);
    CountMatching(top.Solids, match, kSolids, t);
    CountMatching(top.BlockInserts, match, kInserts, t);

    ForEachPlacedDefinition(drawing, [&](int32_t, const TEntJwwBlockTree& entry, const TEntJwwBlockDef& def) {
        const JwwElementSpans e(def);
        if ((entry.Base.LineType & kOwnLayerBit) != 0) {
            CountMatching(e.Lines, match, kLines + kInBlock, t);
            CountMatching(e.Arcs, match, kArcs + kInBlock, t);
            CountPointsMatching(e.Points, match, kInBlock, t);
            CountMatching(e.Texts, match, kTexts + kInBlock, t);
            CountMatching(e.Dimensions, match, kDimensions + kInBlock, t);
            CountMatching(e.Solids, match, kSolids + kInBlock, t);
        } else if (match(entry.Base)) {
            // The contents lie on the entry's layer.
            t.Add(kLines + kInBlock, static_cast<int64_t>(e.Lines.size()));
            t.Add(kArcs + kInBlock, static_cast<int64_t>(e.Arcs.size()));
            for (const TEntJwwTen& p : e.Points)
                t.Add(PointCounter(p) + kInBlock);
            t.Add(kTexts + kInBlock, static_cast<int64_t>(e.Texts.size()));
            t.Add(kDimensions + kInBlock, static_cast<int64_t>(e.Dimensions.size()));
            t.Add(kSolids + kInBlock, static_cast<int64_t>(e.Solids.size()));
        }
        return true;
    });
    t.CopyTo(counts);
}

void CountJwwByColor(const JwwDrawingView& drawing, int32_t pen, TJwwAttributeCounts& counts) {
    ClearUpperVectorState();
    CountByAttribute<ColorKey>(drawing, pen, counts);
}

void CountJwwByLineType(const JwwDrawingView& drawing, int32_t value, TJwwAttributeCounts& counts) {
    ClearUpperVectorState();
    CountByAttribute<LineTypeKey>(drawing, value, counts);
}

void ListJwwFonts(const JwwDrawingView& drawing) {
    ClearUpperVectorState();
    NameTallyAppender tally;
    WalkTexts(drawing, true, 2,
              [&](const TEntJwwMoji& text, int counter) { tally.Add(text.FontName, counter); });
}

void ListJwwTexts(const JwwDrawingView& drawing) {
    ClearUpperVectorState();
    NameTallyAppender tally;
    WalkTexts(drawing, true, 0, [&](const TEntJwwMoji& text, int counter) { tally.Add(text.Text, counter); });
}

void ListJwwTextsAndDimTexts(const JwwDrawingView& drawing) {
    ClearUpperVectorState();
    NameTallyAppender tally;
    WalkTexts(drawing, true, 1, [&](const TEntJwwMoji& text, int counter) { tally.Add(text.Text, counter); });
}

void ListJwwBlocks(const JwwDrawingView& drawing) {
    ClearUpperVectorState();
    static constexpr std::string_view kTag = "@@SFIGORGFLAG@@";
    NameTallyAppender tally;
    ForEachPlacedDefinition(drawing, [&](int32_t, const TEntJwwBlockTree& entry, const TEntJwwBlockDef& def) {
        const size_t at = FindTagAtCharacter(UpperCaseSjis(def.Name), kTag);
        const std::string name = at == std::string_view::npos ? def.Name : def.Name.substr(0, at);
        tally.Add(name, entry.Depth == 0 ? 1 : 3);
        return true;
    });
}

} // namespace karvo
