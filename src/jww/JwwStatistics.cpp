/*
 * Walks the drawing's own elements and then each placed definition, adding to 64-bit tallies that
 * are cut to 32 bits when copied out. The single counts compare each element with one layer or
 * attribute value, while the tallies sort each element into a slot, so that one walk answers many
 * questions. Both ways must use the same counters and keys, because their results are documented
 * as equal. The colour and line-type counts share templates that differ only in the key type. The
 * listings walk texts or tree entries in the same order and append to the shared name table.
 */
#include "jww/JwwStatistics.h"

#include "foundation/Func_.h"
#include "foundation/NameTally.h"
#include "foundation/UnitGval.h"
#include "jww/JwwText.h"
#include "platform/VectorState.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>

namespace karvo {

namespace {

// Tested in the line type of a tree entry's base, where it decides whether block contents count on
// their own layers or on the entry's.
constexpr uint8_t kOwnLayerBit = 0x40;
constexpr int32_t kCounterMax = std::numeric_limits<int32_t>::max();

// Counted in 64 bits: a definition of many elements placed by a large block tree can pass the
// 32-bit range, and a counter then stops at its largest value instead of overflowing.
template <size_t N> class Tally {
public:
    // Counters start at 1 and the array at 0. The index is not checked, so counter plus offset
    // must stay within 1..N.
    void Add(int counter, int64_t n = 1) { c_[static_cast<size_t>(counter - 1)] += n; }
    void AddAll(const Tally& other) {
        for (size_t i = 0; i < N; ++i)
            c_[i] += other.c_[i];
    }
    // The cut to the 32-bit maximum happens only here, so sums made with AddAll beforehand are
    // still exact.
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
// Lines go from 1 to 9 and solids from 7 to 15. Inserts must not be shifted: 8 + 8 is 16, which is
// past the end of a layer tally and is the dimension-text counter of an attribute tally.
constexpr int kInBlock = 8;
// Counters of the dimension parts; inside blocks each is 8 further on.
enum PartCounter {
    // The parts run from 16 to 23, and with the block shift from 24 to 31, which fills the 31
    // attribute counters exactly.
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
    // With a layer of -1, elements whose layer number is above 15 match too; the group totals of
    // the one-walk tally have to agree with that.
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

// Points need their own loop because the counter depends on each point's temporary flag.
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
    // A code of -3 gives 17, so it is counted together with a plain code of 17.
    static int64_t Point(const TEntJwwTen& p) { return p.Code < 0 ? int64_t{p.Code} + 20 : p.Code; }
    // The remainder keeps the sign of the text type.
    static int64_t Text(const TEntJwwMoji& t) { return t.TextType % 100; }
};

// Each part is compared by its own key, whatever the dimension's own base holds, so a dimension
// that does not match can still raise part counters.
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
    // Serves the kinds whose key comes from the base alone; points, texts and dimensions are
    // handled in their own loops.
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
        // One dimension can raise several counters: if its base, text and line all match, counters
        // 6, 16 and 17 each go up by one.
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
        // Runs once per placement, so a definition with 4 matching lines placed 3 times adds 12 to
        // counter 9.
        CountByKey<Key>(JwwElementSpans(def), value, kInBlock, kInBlock, false, t);
        return true;
    });
    t.CopyTo(counts);
}

// ---- One walk for many values ----

constexpr size_t kLayerSlots = 17; // layers 0..15 and one for a layer number out of range

// Layer 15 keeps slot 15, while 16 and 200 both land in slot 16. They still belong to their group,
// so they must not be dropped.
size_t LayerSlot(const TEntJwwBase& b) {
    return b.Layer < 16 ? b.Layer : 16;
}

struct LayerWalk {
    std::array<std::array<Tally<15>, kLayerSlots>, 16> slots;

    // A group number above 15 has no slot: the element is left out of the tally, and callers must
    // test for nullptr.
    Tally<15>* SlotOf(const TEntJwwBase& b) {
        return b.LayerGroup < 16 ? &slots[b.LayerGroup][LayerSlot(b)] : nullptr;
    }
    template <typename Element> void Each(std::span<const Element> elements, int counter) {
        for (const Element& e : elements)
            if (Tally<15>* t = SlotOf(e.Base)) t->Add(counter);
    }
    void Points(std::span<const TEntJwwTen> points, int offset) {
        for (const TEntJwwTen& p : points)
            if (Tally<15>* t = SlotOf(p.Base)) t->Add(PointCounter(p) + offset);
    }
};

// Which of the asked values a key has: a table over the range of the asked values.
class ValueSlots {
public:
    // Values 3, 7, 3 give a lowest value of 3 and the table 0, -1, -1, -1, 1, with first slots 0,
    // 1, 0. The table is as long as the spread between the smallest and largest value, not as the
    // number of values, so widely scattered values cost memory.
    explicit ValueSlots(std::span<const int32_t> values) {
        if (values.empty()) return;
        lowest_ = *std::min_element(values.begin(), values.end());
        const int64_t highest = *std::max_element(values.begin(), values.end());
        slotOf_.assign(static_cast<size_t>(highest - lowest_ + 1), -1);
        // Filled from the back so that the first position of a repeated value is written last and
        // stays.
        for (size_t i = values.size(); i-- > 0;)
            slotOf_[static_cast<size_t>(values[i] - lowest_)] = static_cast<int32_t>(i);
        // A value asked twice gets the counts of its first slot, copied at the end.
        for (size_t i = 0; i < values.size(); ++i)
            firstOf_.push_back(slotOf_[static_cast<size_t>(values[i] - lowest_)]);
    }
    // Keys outside the asked range give -1, as do gaps inside it. With no values asked the table
    // is empty and each key gives -1.
    int32_t Of(int64_t key) const {
        const int64_t at = key - lowest_;
        return at >= 0 && at < static_cast<int64_t>(slotOf_.size()) ? slotOf_[static_cast<size_t>(at)] : -1;
    }
    int32_t FirstOf(size_t i) const { return firstOf_[i]; }

private:
    int64_t lowest_ = 0;
    std::vector<int32_t> slotOf_;
    std::vector<int32_t> firstOf_;
};

// Looks each key up once instead of comparing it with each asked value. The counters raised must
// match those of CountByKey and CountDimensionParts, so a change there has to be made here as
// well.
template <typename Key>
void TallyByKeys(const JwwDrawingView& drawing, std::span<const int32_t> values,
                 std::vector<TJwwAttributeCounts>& counts) {
    ClearUpperVectorState();
    const ValueSlots slots(values);
    std::vector<Tally<31>> t(values.size());
    auto add = [&](int64_t key, int counter) {
        const int32_t slot = slots.Of(key);
        if (slot >= 0) t[static_cast<size_t>(slot)].Add(counter);
    };
    auto list = [&](const JwwElementSpans& e, int offset, bool inserts) {
        for (const TEntJwwSen& l : e.Lines)
            add(Key::Of(l.Base), kLines + offset);
        for (const TEntJwwEnko& a : e.Arcs)
            add(Key::Of(a.Base), kArcs + offset);
        for (const TEntJwwTen& p : e.Points)
            add(Key::Point(p), PointCounter(p) + offset);
        for (const TEntJwwMoji& text : e.Texts)
            add(Key::Text(text), kTexts + offset);
        for (const TEntJwwSunpo& dim : e.Dimensions) {
            add(Key::Of(dim.Base), kDimensions + offset);
            add(Key::Text(dim.Text), kDimText + offset);
            add(Key::Of(dim.Line.Base), kDimLine + offset);
            // Goes on to the next dimension; only the SXF parts of this one are skipped.
            if (dim.SxfMode == 0) continue;
            add(Key::Of(dim.AuxLine1.Base), kAuxLine1 + offset);
            add(Key::Of(dim.AuxLine2.Base), kAuxLine2 + offset);
            add(Key::Point(dim.Point1), kDimPoint1 + offset);
            add(Key::Point(dim.Point2), kDimPoint2 + offset);
            add(Key::Point(dim.Point3), kDimPoint3 + offset);
            add(Key::Point(dim.Point4), kDimPoint4 + offset);
        }
        for (const TEntJwwSolid& s : e.Solids)
            add(Key::Of(s.Base), kSolids + offset);
        // Only the top-level call asks for inserts, because a shifted insert counter would fall on
        // the dimension texts.
        if (inserts)
            for (const TEntJwwBlock& b : e.BlockInserts)
                add(Key::Of(b.Base), kInserts + offset);
    };
    list(JwwElementSpans(drawing.Elements), 0, true);
    ForEachPlacedDefinition(drawing, [&](int32_t, const TEntJwwBlockTree&, const TEntJwwBlockDef& def) {
        list(JwwElementSpans(def), kInBlock, false);
        return true;
    });
    // Earlier contents of the result are discarded, and its length becomes the number of asked
    // values.
    counts.assign(values.size(), TJwwAttributeCounts{});
    // Only the first slot of a repeated value was counted into, so later positions copy from it:
    // for 3, 7, 3 the third result comes from slot 0.
    for (size_t i = 0; i < values.size(); ++i)
        t[static_cast<size_t>(slots.FirstOf(i))].CopyTo(counts[i]);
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
        // The entry's own base is not compared in this case; each element of the definition is
        // matched by its own group and layer.
        if ((entry.Base.LineType & kOwnLayerBit) != 0) {
            CountMatching(e.Lines, match, kLines + kInBlock, t);
            CountMatching(e.Arcs, match, kArcs + kInBlock, t);
            CountPointsMatching(e.Points, match, kInBlock, t);
            CountMatching(e.Texts, match, kTexts + kInBlock, t);
            CountMatching(e.Dimensions, match, kDimensions + kInBlock, t);
            // One match decides for the whole definition, so the list sizes are added without
            // looking at the elements, except for points, which are split by their flag.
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

void TallyJwwByLayers(const JwwDrawingView& drawing, TJwwLayerTally& tally) {
    ClearUpperVectorState();
    // Kept on the heap because the 16 x 17 tallies of 15 eight-byte counters take about 32 KB.
    auto walk = std::make_unique<LayerWalk>();
    const JwwElementSpans top(drawing.Elements);
    walk->Each(top.Lines, kLines);
    walk->Each(top.Arcs, kArcs);
    walk->Points(top.Points, 0);
    walk->Each(top.Texts, kTexts);
    walk->Each(top.Dimensions, kDimensions);
    walk->Each(top.Solids, kSolids);
    walk->Each(top.BlockInserts, kInserts);
    ForEachPlacedDefinition(drawing, [&](int32_t, const TEntJwwBlockTree& entry, const TEntJwwBlockDef& def) {
        const JwwElementSpans e(def);
        if ((entry.Base.LineType & kOwnLayerBit) != 0) {
            walk->Each(e.Lines, kLines + kInBlock);
            walk->Each(e.Arcs, kArcs + kInBlock);
            walk->Points(e.Points, kInBlock);
            walk->Each(e.Texts, kTexts + kInBlock);
            walk->Each(e.Dimensions, kDimensions + kInBlock);
            walk->Each(e.Solids, kSolids + kInBlock);
        } else if (Tally<15>* t = walk->SlotOf(entry.Base)) {
            t->Add(kLines + kInBlock, static_cast<int64_t>(e.Lines.size()));
            t->Add(kArcs + kInBlock, static_cast<int64_t>(e.Arcs.size()));
            for (const TEntJwwTen& p : e.Points)
                t->Add(PointCounter(p) + kInBlock);
            t->Add(kTexts + kInBlock, static_cast<int64_t>(e.Texts.size()));
            t->Add(kDimensions + kInBlock, static_cast<int64_t>(e.Dimensions.size()));
            t->Add(kSolids + kInBlock, static_cast<int64_t>(e.Solids.size()));
        }
        return true;
    });
    for (size_t g = 0; g < 16; ++g) {
        Tally<15> group;
        for (size_t l = 0; l < kLayerSlots; ++l) {
            const Tally<15>& slot = walk->slots[g][l];
            // The group sum takes in the slot of out-of-range layers and adds the 64-bit values,
            // so it equals a count with layer -1 even where single layers reach the 32-bit limit.
            group.AddAll(slot);
            // Group 2, layer 5 goes to index 37; slot 16 has no layer result of its own and would
            // otherwise overwrite the first layer of the next group.
            if (l < 16) slot.CopyTo(tally.Layers[g * 16 + l]);
        }
        group.CopyTo(tally.Groups[g]);
    }
}

void TallyJwwByColors(const JwwDrawingView& drawing, std::span<const int32_t> pens,
                      std::vector<TJwwAttributeCounts>& counts) {
    TallyByKeys<ColorKey>(drawing, pens, counts);
}

void TallyJwwByLineTypes(const JwwDrawingView& drawing, std::span<const int32_t> values,
                         std::vector<TJwwAttributeCounts>& counts) {
    TallyByKeys<LineTypeKey>(drawing, values, counts);
}

void CountJwwByColor(const JwwDrawingView& drawing, int32_t pen, TJwwAttributeCounts& counts) {
    ClearUpperVectorState();
    CountByAttribute<ColorKey>(drawing, pen, counts);
}

void CountJwwByLineType(const JwwDrawingView& drawing, int32_t value, TJwwAttributeCounts& counts) {
    ClearUpperVectorState();
    CountByAttribute<LineTypeKey>(drawing, value, counts);
}

// Passing 2 separates the fonts of dimension texts from those of plain texts, both outside and
// inside blocks.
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
        // The search runs on an upper-case copy but the cut is made in the original name, so both
        // must have the same byte positions. "Door@@SfigOrgFlag@@1" is found at 4 and listed as
        // "Door"; a name that begins with the tag becomes empty.
        const size_t at = FindTagAtCharacter(UpperCaseSjis(def.Name), kTag);
        const std::string name = at == std::string_view::npos ? def.Name : def.Name.substr(0, at);
        // The count is of tree entries, so a block placed five times in the drawing itself gets 5
        // in counter 1.
        tally.Add(name, entry.Depth == 0 ? 1 : 3);
        return true;
    });
}

} // namespace karvo
