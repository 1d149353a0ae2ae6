// Curves of a few pixels. A dot or a circle of a pixel or two still samples 72 points, and a block
// tree of ten million such points spent nearly all its pass there; what they draw is the polygon of
// the few pixels those points round to. These drawers find that polygon, mostly without computing
// the points (a polygon found once is kept for the dots that share its rounding): the same vertices in
// the same order, repeated ones left out, so the figure on the canvas is the same.
#include "foundation/CurveSamples.h"
#include "foundation/Func_.h"
#include "foundation/UnitGra.h"
#include "foundation/clipping.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace karvo {

namespace {

// At most this many pixels between the first and the last pixel a small ellipse covers across and up.
constexpr int32_t kSmallSpan = 2;
// Relative error allowed for the sampler's arithmetic (tens of times its rounding) when the pixel of a
// point is told from an estimate instead of from the point itself.
constexpr double kEstimateError = 1e-14;

// RoundToInt of a pixel coordinate near the view, without a library call: the truncation is exact
// there, and so is the difference to it (halves away from zero, as std::round).
int32_t RoundPixel(double x) {
    if (!(std::fabs(x) < 1e9)) return RoundToInt(x);
    const double whole = static_cast<double>(static_cast<int64_t>(x));
    const double rest = x - whole;
    return static_cast<int32_t>(whole) + (rest >= 0.5) - (rest <= -0.5);
}

// WorldToScreenX and the row of WorldToScreenY counted upwards, the same arithmetic.
int32_t ColumnOf(double x) {
    return RoundPixel((x - ViewLeft) * ViewScale);
}
int32_t RowUpOf(double y) {
    return RoundPixel((y - ViewBottom) * ViewScale);
}

constexpr int kBuckets = 512;

// The upper edge of bucket b of [-1, 1]; the last one takes everything above.
double BucketTop(int b) {
    return b == kBuckets - 1 ? std::numeric_limits<double>::infinity() : -1 + (b + 1) * (2.0 / kBuckets);
}

// The points of one run of the whole ellipse along which one coordinate of the parameter (its cosine
// or its sine) only falls: their values largest first and their indices in the polygon.
struct TRun {
    std::array<double, 40> Values{};
    std::array<int8_t, 40> Index{};
    int Count = 0;
    // How many values lie at or above each bucket's upper edge: a value and the run's values near it
    // then give the count at once.
    std::array<uint8_t, kBuckets> AboveBucket{};

    void Add(double value, int index) {
        Values[size_t(Count)] = value;
        Index[size_t(Count)] = static_cast<int8_t>(index);
        ++Count;
    }
    bool Falls() const {
        for (int k = 1; k < Count; ++k)
            if (Values[size_t(k)] > Values[size_t(k - 1)]) return false;
        return true;
    }
};

// One axis of the whole ellipse: from the point of the largest value (Max) to that of the smallest
// (Min) in the polygon's order, and the points from Min to Max taken backwards.
struct TAxisRuns {
    int Max = 0, Min = 0;
    TRun Falling, Rising;
};

// The parameters of the whole ellipse's 72 points, exactly as the sampler computes them.
struct TEllipseTable {
    std::array<double, kEllipsePoints> Cos{}, Sin{};
    TAxisRuns X, Y;
    bool Valid = false;

    TEllipseTable() {
        int i = 0;
        ForCurveParameters(0, std::numbers::pi / 36, kEllipsePoints, [&](double c, double s) {
            Cos[size_t(i)] = c;
            Sin[size_t(i)] = s;
            ++i;
        });
        Valid = Build(X, Cos, 0, 36) && Build(Y, Sin, 18, 54);
    }

    static bool Build(TAxisRuns& axis, const std::array<double, kEllipsePoints>& values, int max, int min) {
        axis.Max = max;
        axis.Min = min;
        for (int i = max; i != (min + 1) % kEllipsePoints; i = (i + 1) % kEllipsePoints)
            axis.Falling.Add(values[size_t(i)], i);
        for (int i = (max + kEllipsePoints - 1) % kEllipsePoints; i != min;
             i = (i + kEllipsePoints - 1) % kEllipsePoints)
            axis.Rising.Add(values[size_t(i)], i);
        for (TRun* run : {&axis.Falling, &axis.Rising}) {
            if (!run->Falls()) return false;
            for (int b = 0; b < kBuckets; ++b) {
                int above = 0;
                while (above < run->Count && run->Values[size_t(above)] >= BucketTop(b))
                    ++above;
                run->AboveBucket[size_t(b)] = static_cast<uint8_t>(above);
            }
            // The extremes are those of the whole polygon.
            if (run->Count > 0 && (run->Values[0] > values[size_t(max)] ||
                                   run->Values[size_t(run->Count - 1)] < values[size_t(min)]))
                return false;
        }
        return true;
    }
};

// The bits mixed so that their top bits tell them apart (Fibonacci hashing).
uint64_t Mixed(uint64_t bits) {
    return bits * 0x9E3779B97F4A7C15ull;
}

const TEllipseTable& EllipseTable() {
    static const TEllipseTable table;
    return table;
}

// How many of the run's first values are at least t (the run falls).
int CountFromTop(const TRun& run, double t) {
    if (std::isnan(t)) return 0;
    int b = t > -1 ? (t < 1 ? static_cast<int>((t + 1) * (kBuckets / 2.0)) : kBuckets - 1) : 0;
    if (BucketTop(b) < t) ++b; // the rounding of the product
    int at = run.AboveBucket[size_t(b)];
    while (at < run.Count && run.Values[size_t(at)] >= t) // a few values share a bucket
        ++at;
    return at;
}

// A whole ellipse, untilted (its tilt's sine may be -0), through a map that keeps the axes.
struct TSmallEllipse {
    const TPointMap& Map;
    double Cx, Cy, SemiX, SemiY, SinTilt;

    TWorldPoint At(int i) const {
        const TEllipseTable& table = EllipseTable();
        return CurvePoint(Map, Cx, Cy, SemiX, SemiY, 1.0, SinTilt, table.Cos[size_t(i)],
                          table.Sin[size_t(i)]);
    }
    int32_t Column(int i) const { return ColumnOf(At(i).X); }
    // The pixel row counted upwards.
    int32_t RowUp(int i) const { return RowUpOf(At(i).Y); }
};

// One axis of a small ellipse: the rounded coordinate of a point, told from the estimate of it
// before rounding (origin + slope * the run's value) where that is far enough from a half pixel.
struct TAxisPixels {
    const TSmallEllipse& Ellipse;
    bool Up;
    const TAxisRuns& Runs;
    double Origin, InverseSlope, Error; // Error: how far (in the run's values) the estimate may be off

    int32_t At(int i) const { return Up ? Ellipse.RowUp(i) : Ellipse.Column(i); }

    // How many points of the run, from its top, round to at least `level`; `guess`, when the
    // estimate confirms it, saves the search.
    int CountAtLeast(const TRun& run, int32_t level, int guess = -1) const {
        const double threshold = (level - 0.5 - Origin) * InverseSlope;
        if (guess >= 0 && guess <= run.Count &&
            (guess == 0 || run.Values[size_t(guess - 1)] >= threshold + Error) &&
            (guess == run.Count || !(run.Values[size_t(guess)] > threshold - Error)))
            return guess;
        int k = CountFromTop(run, threshold + Error);
        // Points too near the threshold to tell by the estimate are asked themselves.
        while (k < run.Count && run.Values[size_t(k)] > threshold - Error &&
               At(run.Index[size_t(k)]) >= level)
            ++k;
        return k;
    }
};

struct TEvent {
    int Index;
    int8_t Axis; // 0 across, 1 up
    int8_t Step; // +1 or -1
};

// The events of one axis (a step of its rounded coordinate at a point index); false when the runs
// do not agree with the extremes, which cannot happen unless the estimate's error was too small.
bool AddAxisEvents(const TAxisPixels& axis, int8_t axisId, int32_t low, int32_t high,
                   std::array<TEvent, 8>& events, int& count) {
    for (int32_t level = low + 1; level <= high; ++level) {
        const int falling = axis.CountAtLeast(axis.Runs.Falling, level);
        if (falling <= 0 || falling >= axis.Runs.Falling.Count) return false;
        events[size_t(count++)] = {axis.Runs.Falling.Index[size_t(falling)], axisId, -1};
        // The rising run mirrors the falling one without its extremes.
        const int rising = axis.CountAtLeast(axis.Runs.Rising, level, falling - 1);
        const int rise = rising > 0 ? axis.Runs.Rising.Index[size_t(rising - 1)] : axis.Runs.Max;
        events[size_t(count++)] = {rise, axisId, +1};
    }
    return true;
}

double Magnitude(double origin, double centre, double semi, double scale, double divisor, double viewOrigin) {
    return (std::fabs(origin) + std::fabs(scale) * (std::fabs(centre) + std::fabs(semi))) /
               std::fabs(divisor) +
           std::fabs(viewOrigin);
}

std::array<TPixelPoint, 18>& SmallEllipseVertexBuffer() {
    static std::array<TPixelPoint, 18> vertices; // reused: UI thread only
    return vertices;
}

// The polygon of a small ellipse into SmallEllipseVertexBuffer(): its vertex count, 0 when the runs
// do not agree with the extremes.
size_t SmallEllipseVertices(const TSmallEllipse& ellipse, const TAxisPixels& across, const TAxisPixels& up,
                            int32_t columnLow, int32_t columnHigh, int32_t rowLow, int32_t rowHigh) {
    std::array<TEvent, 8> events; // (filled up to eventCount)
    int eventCount = 0;
    if (!AddAxisEvents(across, 0, columnLow, columnHigh, events, eventCount) ||
        !AddAxisEvents(up, 1, rowLow, rowHigh, events, eventCount))
        return 0;
    for (int e = 1; e < eventCount; ++e) // a few events: sorted by insertion, stable
        for (int k = e; k > 0 && events[size_t(k)].Index < events[size_t(k - 1)].Index; --k)
            std::swap(events[size_t(k)], events[size_t(k - 1)]);

    // Point 0 is the rightmost; from there the events in the polygon's order. Each pixel is one
    // vertex, or two where the polygon stays on it for more points (the canvas may tell edges of no
    // length: a painter's outline does).
    static std::array<TPixelPoint, 9> pixels; // (filled up to n; reused)
    std::array<int, 10> starts;
    int n = 0;
    int32_t column = columnHigh, row = ellipse.RowUp(0);
    pixels[0] = {column, ViewHeight - row};
    starts[size_t(n++)] = 0;
    for (int e = 0; e < eventCount; ++e) {
        const TEvent& event = events[size_t(e)];
        if (event.Index == 0) continue; // point 0's own pixel
        column += event.Axis == 0 ? event.Step : 0;
        row += event.Axis == 1 ? event.Step : 0;
        if (e + 1 < eventCount && events[size_t(e) + 1].Index == event.Index) continue;
        const TPixelPoint p{column, ViewHeight - row};
        if (p == pixels[size_t(n - 1)] || n == int(pixels.size())) return 0; // cannot happen
        pixels[size_t(n)] = p;
        starts[size_t(n++)] = event.Index;
    }
    starts[size_t(n)] = kEllipsePoints;
    std::array<TPixelPoint, 18>& vertices = SmallEllipseVertexBuffer();
    size_t count = 0;
    for (int k = 0; k < n; ++k) {
        vertices[count++] = pixels[size_t(k)];
        if (starts[size_t(k) + 1] - starts[size_t(k)] > 1) vertices[count++] = pixels[size_t(k)];
    }
    return count;
}

// The floor of a pixel coordinate near the view, without a library call.
bool FloorNearView(double x, int64_t& whole) {
    if (!(std::fabs(x) < 1e9)) return false;
    whole = static_cast<int64_t>(x);
    if (static_cast<double>(whole) > x) --whole;
    return true;
}

// Where along one axis the centre of a small ellipse lies within its pixel, for given offsets of its
// points from the centre (in pixels): the phases (the centre's estimate less its floor) at which the
// estimate of a point crosses a half pixel, sorted. Between two of them every point rounds alike, so the
// polygon, counted from the centre's pixel, is the same; a point whose crossing lies too near the
// phase to tell is asked itself, and how it rounds is part of the key.
struct TAxisPhases {
    static constexpr int kMostNear = 8;
    std::array<double, kEllipsePoints> Breaks{};
    std::array<uint8_t, kEllipsePoints> Index{};
    std::array<double, kEllipsePoints> Offsets{};
    // Points of equal values here have one coordinate along the axis, so they round alike.
    std::array<double, kEllipsePoints> Same{};
    static constexpr int kPhaseBuckets = 64;
    std::array<uint8_t, kPhaseBuckets> Below{}; // how many breaks lie below each bucket

    void Build(const std::array<double, kEllipsePoints>& offsets,
               const std::array<double, kEllipsePoints>& same) {
        Offsets = offsets;
        Same = same;
        std::array<std::pair<double, int>, kEllipsePoints> breaks;
        for (size_t i = 0; i < offsets.size(); ++i) {
            double phase = 0.5 - offsets[i];
            phase -= std::floor(phase);
            breaks[i] = {phase < 1 ? phase : 0, static_cast<int>(i)};
        }
        std::sort(breaks.begin(), breaks.end());
        for (size_t i = 0; i < breaks.size(); ++i) {
            Breaks[i] = breaks[i].first;
            Index[i] = static_cast<uint8_t>(breaks[i].second);
        }
        for (int b = 0; b < kPhaseBuckets; ++b)
            Below[size_t(b)] = static_cast<uint8_t>(
                std::lower_bound(Breaks.begin(), Breaks.end(), double(b) / kPhaseBuckets) - Breaks.begin());
    }

    // The key of the polygons for `phase` (of the centre's estimate `base` + phase), asking the points
    // whose crossings lie within `margin`; false when too many do or one rounds unlike either side.
    template <typename Exact>
    bool KeyOf(double phase, double margin, int64_t base, Exact&& exact, uint32_t& key) const {
        constexpr int n = kEllipsePoints;
        if (!(phase >= 0 && phase < 1)) return false;
        int j = Below[size_t(phase * kPhaseBuckets)];
        while (j < n && Breaks[size_t(j)] <= phase)
            ++j;
        auto breakAt = [&](int k) { // k in (-n, 2n): the breaks of the phases a pixel below and above
            const int wrapped = k < 0 ? k + n : k >= n ? k - n : k;
            return Breaks[size_t(wrapped)] + (k < 0 ? -1 : k >= n ? 1 : 0);
        };
        int below = 0, above = 0;
        while (below <= kMostNear && phase - breakAt(j - 1 - below) <= margin)
            ++below;
        while (above <= kMostNear && breakAt(j + above) - phase <= margin)
            ++above;
        if (below + above > kMostNear) return false;
        uint32_t bits = 0;
        std::array<int64_t, kMostNear> pixels{}; // of the points asked, by their values
        std::array<double, kMostNear> asked{};
        int askedCount = 0;
        for (int k = j - below; k < j + above; ++k) {
            const int wrapped = k < 0 ? k + n : k >= n ? k - n : k;
            const int i = Index[size_t(wrapped)];
            const double value = Same[size_t(i)];
            int64_t floor = 0;
            if (!FloorNearView(phase + Offsets[size_t(i)], floor)) return false;
            // The mirrored points of an untilted ellipse round alike.
            int a = 0;
            while (a < askedCount && asked[size_t(a)] != value)
                ++a;
            if (a == askedCount) {
                asked[size_t(a)] = value;
                pixels[size_t(a)] = exact(i);
                ++askedCount;
            }
            const int64_t bit = pixels[size_t(a)] - base - floor;
            if (bit != 0 && bit != 1) return false;
            bits = bits << 1 | static_cast<uint32_t>(bit);
        }
        const int start = j - below < 0 ? j - below + n : j - below;
        key = static_cast<uint32_t>(j) | static_cast<uint32_t>(start) << 7 |
              static_cast<uint32_t>(below + above) << 14 | bits << 18;
        return true;
    }
};

// A polygon kept for one key: its vertices from the centre's pixel (across, and up).
struct TCachedShape {
    uint64_t Key = 0;
    uint32_t Stamp = 0;
    uint8_t Count = 0;
    std::array<std::array<int8_t, 2>, 18> Vertices{};
};

// Room for every key of a form many times over: the polygons of dots of one form and size, placed
// anywhere, have a few thousand keys.
constexpr int kShapeBits = 14;
constexpr size_t kShapesPerSlot = size_t(1) << kShapeBits;

// A point's pixel coordinates less the centre's, as A cos + B sin of its parameter: (A, B) across,
// then (A, B) up. An untilted ellipse has (semi-axis across, 0, 0, semi-axis up), in pixels.
using TEllipseForm = std::array<double, 4>;

// The polygons of the ellipses of one form, by their keys (a later one takes the place).
struct TShapeSlot {
    TEllipseForm Form{std::numeric_limits<double>::quiet_NaN()};
    bool Untilted = false;
    TAxisPhases X, Y;
    std::vector<TCachedShape> Shapes;
    uint32_t Stamp = 0; // the shapes of other stamps were kept for other forms
};

// Slots for the forms of several sizes and turns drawn in turn (the placements of a tree that turns
// at every depth): two for each hash of a form, the one used less lately giving way. A slot takes its
// memory when it is first used.
struct TShapeCache {
    static constexpr size_t kSets = 16;
    std::array<std::array<TShapeSlot, 2>, kSets> Slots;
    std::array<uint8_t, kSets> Older{}; // which slot of each set was used less lately

    // The form's values are finite.
    TShapeSlot& SlotFor(const TEllipseForm& form, bool untilted) {
        uint64_t hash = untilted ? 1 : 0;
        for (double v : form)
            hash = Mixed(hash ^ std::bit_cast<uint64_t>(v));
        const size_t set = size_t(hash >> 60) % kSets;
        for (uint8_t way : {uint8_t{0}, uint8_t{1}}) {
            TShapeSlot& slot = Slots[set][way];
            if (slot.Form == form && slot.Untilted == untilted) {
                Older[set] = uint8_t(1 - way);
                return slot;
            }
        }
        const uint8_t way = Older[set];
        Older[set] = uint8_t(1 - way);
        TShapeSlot& slot = Slots[set][way];
        slot.Form = form;
        slot.Untilted = untilted;
        const TEllipseTable& table = EllipseTable();
        std::array<double, kEllipsePoints> across, up, indices;
        for (size_t i = 0; i < size_t(kEllipsePoints); ++i) {
            across[i] = untilted ? form[0] * table.Cos[i] : form[0] * table.Cos[i] + form[1] * table.Sin[i];
            up[i] = untilted ? form[3] * table.Sin[i] : form[2] * table.Cos[i] + form[3] * table.Sin[i];
            indices[i] = double(i);
        }
        slot.X.Build(across, untilted ? table.Cos : indices);
        slot.Y.Build(up, untilted ? table.Sin : indices);
        slot.Shapes.resize(kShapesPerSlot);
        if (++slot.Stamp == 0) { // after four billion rebuilds the old stamps come back
            std::fill(slot.Shapes.begin(), slot.Shapes.end(), TCachedShape{});
            slot.Stamp = 1;
        }
        return slot;
    }
};

// The place of one small ellipse's polygon among those kept: null when it cannot be told from the
// centre's place within its pixel.
struct TShapePlace {
    TShapeSlot* Slot = nullptr;
    TCachedShape* Shape = nullptr;
    uint64_t Key = 0;
    int64_t Column = 0, RowUp = 0; // the floors of the centre's estimates
};

// The key of one axis found last for a centre's coordinate and the semi-axis along it, for an ellipse
// drawn as it is (no block map). Untilted, a point's coordinate along an axis is the centre's plus
// the semi-axis times the parameter's cosine (or sine), so the key depends on those two and the view
// alone: dots on one column or row (a grid, a block placed along a line) find theirs again.
class TAxisKeyMemo {
public:
    template <typename Find>
    bool KeyOf(uint32_t viewStamp, double centre, double semi, Find&& find, uint32_t& key) {
        const uint64_t mixed =
            Mixed(std::bit_cast<uint64_t>(centre) ^ std::rotl(std::bit_cast<uint64_t>(semi), 29));
        TEntry& entry = entries_[size_t(mixed >> 54)];
        if (entry.Stamp != viewStamp || entry.Centre != centre || entry.Semi != semi) {
            uint32_t found = 0;
            const bool ok = find(found);
            entry = {centre, semi, viewStamp, ok ? found : 0, ok};
        }
        key = entry.Key;
        return entry.Found;
    }
    void Forget() { entries_.fill(TEntry{}); }

private:
    struct TEntry {
        double Centre = 0, Semi = 0;
        uint32_t Stamp = 0; // the view's: no view has 0
        uint32_t Key = 0;
        bool Found = false;
    };
    std::array<TEntry, 1024> entries_;
};

// A stamp for the view the pixels are counted in, new whenever it moves or zooms.
class TViewStamp {
public:
    uint32_t Now(TAxisKeyMemo& x, TAxisKeyMemo& y) {
        if (ViewLeft != left_ || ViewBottom != bottom_ || ViewScale != scale_ || stamp_ == 0) {
            left_ = ViewLeft;
            bottom_ = ViewBottom;
            scale_ = ViewScale;
            if (++stamp_ == 0) { // after four billion views the old stamps come back
                x.Forget();
                y.Forget();
                stamp_ = 1;
            }
        }
        return stamp_;
    }

private:
    double left_ = 0, bottom_ = 0, scale_ = 0;
    uint32_t stamp_ = 0;
};

TShapeCache& ShapeCache() {
    static TShapeCache cache; // UI thread only
    return cache;
}

// Twice the estimate's error, and the rounding of the crossings.
constexpr double kRounding = 1e-9;

// The place of the shape of the keys, in the slot.
void PlaceByKeys(TShapePlace& place, TShapeSlot& slot, uint32_t keyX, uint32_t keyY) {
    place.Slot = &slot;
    place.Key = uint64_t(keyX) << 32 | keyY;
    place.Shape = &slot.Shapes[size_t(Mixed(place.Key) >> (64 - kShapeBits))];
}

TShapePlace FindShape(const TSmallEllipse& ellipse, double slopeX, double slopeY, double originX,
                      double originY, double errorX, double errorY) {
    static TAxisKeyMemo memoX, memoY;
    static TViewStamp view;
    TShapePlace place;
    if (!FloorNearView(originX, place.Column) || !FloorNearView(originY, place.RowUp)) return place;
    TShapeSlot& slot = ShapeCache().SlotFor({slopeX, 0, 0, slopeY}, true);
    auto findX = [&](uint32_t& key) {
        return slot.X.KeyOf(
            originX - static_cast<double>(place.Column), 2 * errorX + kRounding, place.Column,
            [&](int i) { return ellipse.Column(i); }, key);
    };
    auto findY = [&](uint32_t& key) {
        return slot.Y.KeyOf(
            originY - static_cast<double>(place.RowUp), 2 * errorY + kRounding, place.RowUp,
            [&](int i) { return ellipse.RowUp(i); }, key);
    };
    uint32_t keyX = 0, keyY = 0;
    if (ellipse.Map.block) {
        if (!findX(keyX) || !findY(keyY)) return place;
    } else {
        const uint32_t stamp = view.Now(memoX, memoY);
        if (!memoX.KeyOf(stamp, ellipse.Cx, ellipse.SemiX, findX, keyX) ||
            !memoY.KeyOf(stamp, ellipse.Cy, ellipse.SemiY, findY, keyY))
            return place;
    }
    PlaceByKeys(place, slot, keyX, keyY);
    return place;
}

bool Kept(const TShapePlace& place) {
    return place.Shape && place.Shape->Stamp == place.Slot->Stamp && place.Shape->Key == place.Key;
}

// Keeps a polygon found for its key, counted from the centre's pixel.
void Keep(const TShapePlace& place, std::span<const TPixelPoint> vertices) {
    TCachedShape& shape = *place.Shape;
    const size_t count = vertices.size();
    if (count > shape.Vertices.size()) { // a polygon of more corners is not kept
        shape.Stamp = 0;
        return;
    }
    for (size_t k = 0; k < count; ++k) {
        const int64_t across = vertices[k].X - place.Column;
        const int64_t up = int64_t(ViewHeight) - vertices[k].Y - place.RowUp;
        if (across < -8 || across > 8 || up < -8 || up > 8) { // cannot happen
            shape.Stamp = 0;
            return;
        }
        shape.Vertices[k] = {static_cast<int8_t>(across), static_cast<int8_t>(up)};
    }
    shape.Count = static_cast<uint8_t>(count);
    shape.Key = place.Key;
    shape.Stamp = place.Slot->Stamp;
}

// The estimates of a small ellipse's pixels: the mapped centre and semi-axes in pixels, and how far
// (in the table's values) they may be off.
struct TEstimates {
    double SlopeX, SlopeY, OriginX, OriginY, ErrorX, ErrorY;
};

TEstimates EstimatesOf(const TPointMap& map, double cx, double cy, double r, double f) {
    const double S = ViewScale;
    const double a = map.block ? map.a : 1, d = map.block ? map.d : 1, divisor = map.block ? map.divisor : 1;
    const double x0 = map.block ? map.x0 : 0, y0 = map.block ? map.y0 : 0;
    const double slopeX = map.block ? a * r / divisor * S : r * S;
    const double slopeY = map.block ? d * (r * f) / divisor * S : r * f * S;
    const double originX = ((map.block ? (x0 + a * cx) / divisor : cx) - ViewLeft) * S;
    const double originY = ((map.block ? (y0 + d * cy) / divisor : cy) - ViewBottom) * S;
    const double errorX = kEstimateError *
                          (2 * S * Magnitude(x0, cx, r, a, divisor, ViewLeft) + 2 * std::fabs(originX) + 8) /
                          slopeX;
    const double errorY =
        kEstimateError *
        (2 * S * Magnitude(y0, cy, r * f, d, divisor, ViewBottom) + 2 * std::fabs(originY) + 8) / slopeY;
    return {slopeX, slopeY, originX, originY, errorX, errorY};
}

// Draws the polygon kept for the place, at the centre's pixel.
void DrawKept(TCanvas& canvas, const TShapePlace& place) {
    std::array<TPixelPoint, 18>& vertices = SmallEllipseVertexBuffer();
    const int32_t column = static_cast<int32_t>(place.Column);
    const int32_t row = ViewHeight - static_cast<int32_t>(place.RowUp);
    const TCachedShape& shape = *place.Shape;
    for (size_t k = 0; k < shape.Count; ++k)
        vertices[k] = {column + shape.Vertices[k][0], row - shape.Vertices[k][1]};
    canvas.Polygon(std::span<const TPixelPoint>(vertices.data(), shape.Count));
}

// A small ellipse well inside the view whose polygon is kept: drawn from it, true. The estimates
// tell that its extreme points lie inside by more than a pixel and their error.
bool DrawKeptInside(TCanvas& canvas, const TSmallEllipse& ellipse, const TEstimates& e) {
    if (!(e.ErrorX < 1e-4) || !(e.ErrorY < 1e-4) || !(ViewScale < 1e8)) return false;
    constexpr double kClear = 2; // pixels
    const double width = (ViewRight - ViewLeft) * ViewScale, height = (ViewTop - ViewBottom) * ViewScale;
    if (!(e.OriginX - e.SlopeX > kClear && e.OriginX + e.SlopeX < width - kClear &&
          e.OriginY - e.SlopeY > kClear && e.OriginY + e.SlopeY < height - kClear))
        return false;
    const TShapePlace place = FindShape(ellipse, e.SlopeX, e.SlopeY, e.OriginX, e.OriginY,
                                        e.ErrorX * e.SlopeX, e.ErrorY * e.SlopeY);
    if (!Kept(place)) return false;
    DrawKept(canvas, place);
    return true;
}

// An untilted small ellipse through a map that keeps the axes, from the table of the parameters.
bool DrawUntiltedSmallEllipse(TCanvas& canvas, const TPointMap& map, double cx, double cy, double r, double f,
                              double t) {
    const double S = ViewScale;
    // Across depends on the parameter's cosine alone and up on its sine alone, both growing with it.
    if (t != 0 || (map.block && !(map.b == 0 && map.c == 0 && map.a > 0 && map.d > 0 && map.divisor > 0)))
        return false;
    const TEllipseTable& table = EllipseTable();
    if (!table.Valid) return false;

    const TSmallEllipse ellipse{map, cx, cy, r, r * f, t};
    const TEstimates est = EstimatesOf(map, cx, cy, r, f);
    // Most dots: the estimates alone find their polygon.
    if (!map.block && DrawKeptInside(canvas, ellipse, est)) return true;
    const TWorldPoint right = ellipse.At(table.X.Max), left = ellipse.At(table.X.Min);
    const TWorldPoint top = ellipse.At(table.Y.Max), bottom = ellipse.At(table.Y.Min);
    for (const TWorldPoint& p : {right, left, top, bottom})
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;

    // GraWorldPolygon draws nothing of points all beyond one edge of the view, and cuts away points
    // far beyond it; across and up grow with the parameter's cosine and sine, so the extreme points
    // tell. Most dots lie well inside.
    constexpr double kInside = 1e-9;
    const bool inside = left.X > ViewLeft + kInside && right.X < ViewRight - kInside &&
                        bottom.Y > ViewBottom + kInside && top.Y < ViewTop - kInside;
    auto beyond = [](const TWorldPoint& p, int edge) {
        return (ComputeOutcode(p.X, p.Y, ViewLeft, ViewBottom, ViewRight, ViewTop) & edge) != 0;
    };
    if (!inside && (beyond(right, kBeyondLeft) || beyond(left, kBeyondRight) || beyond(top, kBeyondBottom) ||
                    beyond(bottom, kBeyondTop)))
        return true;
    // A polygon with points far beyond the view is left to the sampler.
    const double margin = kPolygonMargin / S;
    auto far = [&](const TWorldPoint& p, int edge) {
        return (ComputeOutcode(p.X, p.Y, ViewLeft - margin, ViewBottom - margin, ViewRight + margin,
                               ViewTop + margin) &
                edge) != 0;
    };
    if (!inside && (far(left, kBeyondLeft) || far(right, kBeyondRight) || far(bottom, kBeyondBottom) ||
                    far(top, kBeyondTop)))
        return false;

    const int32_t columnHigh = ColumnOf(right.X), columnLow = ColumnOf(left.X);
    const int32_t rowHigh = RowUpOf(top.Y), rowLow = RowUpOf(bottom.Y);
    if (columnHigh - columnLow > kSmallSpan || rowHigh - rowLow > kSmallSpan) return false;

    const double slopeX = est.SlopeX, slopeY = est.SlopeY, originX = est.OriginX, originY = est.OriginY;
    const double errorX = est.ErrorX, errorY = est.ErrorY;
    // Points too close for the estimate to tell apart: left to the sampler.
    if (!(errorX < 1e-4) || !(errorY < 1e-4)) return false;

    // Most dots of a pass share their size: their polygons repeat, told apart by where the centre lies
    // within its pixel.
    const TShapePlace place =
        FindShape(ellipse, slopeX, slopeY, originX, originY, errorX * slopeX, errorY * slopeY);
    if (Kept(place)) {
        DrawKept(canvas, place);
        return true;
    }
    std::array<TPixelPoint, 18>& vertices = SmallEllipseVertexBuffer();
    const TAxisPixels across{ellipse, false, table.X, originX, 1 / slopeX, errorX};
    const TAxisPixels up{ellipse, true, table.Y, originY, 1 / slopeY, errorY};
    const size_t count = SmallEllipseVertices(ellipse, across, up, columnLow, columnHigh, rowLow, rowHigh);
    if (count == 0) return false;
    if (place.Shape) Keep(place, std::span<const TPixelPoint>(vertices.data(), count));
    canvas.Polygon(std::span<const TPixelPoint>(vertices.data(), count));
    return true;
}

// The polygon of a small ellipse from its 72 points computed as the sampler computes them and rounded
// to their pixels, consecutive points on one pixel taken together as the untilted drawer takes them:
// its vertex count, 0 unless every point lies inside the view (none is then beyond an edge or cut
// away, as GraWorldPolygon would) and their pixels span at most three each way.
size_t SmallEllipseByPoints(const TPointMap& map, double cx, double cy, double r, double f, double cosTilt,
                            double sinTilt, std::array<TPixelPoint, kEllipsePoints>& vertices) {
    std::array<TPixelPoint, kEllipsePoints> pixels;
    size_t n = 0;
    bool inside = true;
    ForCurveParameters(0, std::numbers::pi / 36, kEllipsePoints, [&](double c, double s) {
        const TWorldPoint p = CurvePoint(map, cx, cy, r, r * f, cosTilt, sinTilt, c, s);
        inside = inside && p.X > ViewLeft && p.X < ViewRight && p.Y > ViewBottom && p.Y < ViewTop;
        pixels[n++] = {ColumnOf(p.X), ViewHeight - RowUpOf(p.Y)};
    });
    if (!inside) return 0;
    const auto [left, right] =
        std::minmax_element(pixels.begin(), pixels.end(), [](auto& a, auto& b) { return a.X < b.X; });
    const auto [top, bottom] =
        std::minmax_element(pixels.begin(), pixels.end(), [](auto& a, auto& b) { return a.Y < b.Y; });
    if (right->X - left->X > kSmallSpan || bottom->Y - top->Y > kSmallSpan) return 0;
    size_t count = 0;
    for (size_t i = 0; i < n;) {
        size_t next = i + 1;
        while (next < n && pixels[next] == pixels[i])
            ++next;
        vertices[count++] = pixels[i];
        if (next - i > 1) vertices[count++] = pixels[i];
        i = next;
    }
    return count;
}

// The estimates of any small ellipse's pixels: the mapped centre in pixels and the form of its points
// about it, and how far (in pixels) they may be off.
struct TFormEstimates {
    double OriginX, OriginY;
    TEllipseForm Form;
    double ErrorX, ErrorY;
};

TFormEstimates FormEstimatesOf(const TPointMap& map, double cx, double cy, double r, double f, double cosTilt,
                               double sinTilt) {
    const double S = ViewScale;
    const double a = map.block ? map.a : 1, b = map.block ? map.b : 0, c = map.block ? map.c : 0;
    const double d = map.block ? map.d : 1, divisor = map.block ? map.divisor : 1;
    const double x0 = map.block ? map.x0 : 0, y0 = map.block ? map.y0 : 0;
    const double semiY = r * f;
    TFormEstimates e{};
    e.OriginX = ((x0 + a * cx + b * cy) / divisor - ViewLeft) * S;
    e.OriginY = ((y0 + c * cx + d * cy) / divisor - ViewBottom) * S;
    e.Form = {
        (a * cosTilt + b * sinTilt) * r / divisor * S, (b * cosTilt - a * sinTilt) * semiY / divisor * S,
        (c * cosTilt + d * sinTilt) * r / divisor * S, (d * cosTilt - c * sinTilt) * semiY / divisor * S};
    // Every value the sampler's arithmetic meets is at most these.
    const double reach = std::fabs(r) + std::fabs(semiY);
    const double sizeX =
        (std::fabs(x0) + std::fabs(a) * (std::fabs(cx) + reach) + std::fabs(b) * (std::fabs(cy) + reach)) /
            std::fabs(divisor) +
        std::fabs(ViewLeft);
    const double sizeY =
        (std::fabs(y0) + std::fabs(c) * (std::fabs(cx) + reach) + std::fabs(d) * (std::fabs(cy) + reach)) /
            std::fabs(divisor) +
        std::fabs(ViewBottom);
    e.ErrorX = kEstimateError * (2 * S * sizeX + 2 * std::fabs(e.OriginX) + 8);
    e.ErrorY = kEstimateError * (2 * S * sizeY + 2 * std::fabs(e.OriginY) + 8);
    return e;
}

// Any other small ellipse drawn with the thin pen (tilted, or through a block map that turns, mirrors
// or shears it): from the polygon kept for where its centre lies within its pixel when the estimates
// place it well inside the view, else from its points.
bool DrawSmallEllipseOfAnyForm(TCanvas& canvas, const TPointMap& map, double cx, double cy, double r,
                               double f, double t) {
    if (canvas.Pen.Width > 1) return false;
    const double cosTilt = std::cos(t), sinTilt = std::sin(t);
    const TFormEstimates e = FormEstimatesOf(map, cx, cy, r, f, cosTilt, sinTilt);
    TShapePlace place;
    bool finite = true;
    for (double v : e.Form)
        finite = finite && std::isfinite(v);
    constexpr double kClear = 2; // pixels
    const double width = (ViewRight - ViewLeft) * ViewScale, height = (ViewTop - ViewBottom) * ViewScale;
    const double reachX = std::fabs(e.Form[0]) + std::fabs(e.Form[1]);
    const double reachY = std::fabs(e.Form[2]) + std::fabs(e.Form[3]);
    if (finite && e.ErrorX < 1e-4 && e.ErrorY < 1e-4 && ViewScale < 1e8 && e.OriginX - reachX > kClear &&
        e.OriginX + reachX < width - kClear && e.OriginY - reachY > kClear &&
        e.OriginY + reachY < height - kClear && FloorNearView(e.OriginX, place.Column) &&
        FloorNearView(e.OriginY, place.RowUp)) {
        TShapeSlot& slot = ShapeCache().SlotFor(e.Form, false);
        const TEllipseTable& table = EllipseTable();
        auto point = [&](int i) {
            return CurvePoint(map, cx, cy, r, r * f, cosTilt, sinTilt, table.Cos[size_t(i)],
                              table.Sin[size_t(i)]);
        };
        uint32_t keyX = 0, keyY = 0;
        if (slot.X.KeyOf(
                e.OriginX - static_cast<double>(place.Column), 2 * e.ErrorX + kRounding, place.Column,
                [&](int i) { return ColumnOf(point(i).X); }, keyX) &&
            slot.Y.KeyOf(
                e.OriginY - static_cast<double>(place.RowUp), 2 * e.ErrorY + kRounding, place.RowUp,
                [&](int i) { return RowUpOf(point(i).Y); }, keyY))
            PlaceByKeys(place, slot, keyX, keyY);
    }
    if (Kept(place)) {
        DrawKept(canvas, place);
        return true;
    }
    std::array<TPixelPoint, kEllipsePoints> vertices;
    const size_t count = SmallEllipseByPoints(map, cx, cy, r, f, cosTilt, sinTilt, vertices);
    if (count == 0) return false;
    const std::span<const TPixelPoint> polygon(vertices.data(), count);
    if (place.Shape) Keep(place, polygon);
    canvas.Polygon(polygon);
    return true;
}

} // namespace

bool DrawSmallEllipse(TCanvas& canvas, const TPointMap& map, const TViewBox& box, double cx, double cy,
                      double r, double f, double t) {
    const double S = ViewScale;
    if (!(r > 0) || !(f > 0) || !std::isfinite(r * f) || !std::isfinite(cx) || !std::isfinite(cy) ||
        !std::isfinite(t))
        return false;
    if (!((box.MaxX - box.MinX) * S <= kSmallSpan + 1.5) || !((box.MaxY - box.MinY) * S <= kSmallSpan + 1.5))
        return false;
    return DrawUntiltedSmallEllipse(canvas, map, cx, cy, r, f, t) || DrawOnePixelCurve(canvas, box, true) ||
           DrawSmallEllipseOfAnyForm(canvas, map, cx, cy, r, f, t);
}

TOnePixel OnePixelOf(const TViewBox& box, TPixelPoint& pixel) {
    if (!std::isfinite(box.MinX) || !std::isfinite(box.MinY) || !std::isfinite(box.MaxX) ||
        !std::isfinite(box.MaxY))
        return TOnePixel::No;
    // The sampled points may stray from the box by their rounding.
    const double size =
        std::max({std::fabs(box.MinX), std::fabs(box.MinY), std::fabs(box.MaxX), std::fabs(box.MaxY)});
    const double m = 1e-9 * size;
    const double minX = box.MinX - m, minY = box.MinY - m, maxX = box.MaxX + m, maxY = box.MaxY + m;
    pixel = {WorldToScreenX(minX), WorldToScreenY(minY)};
    if (WorldToScreenX(maxX) != pixel.X || WorldToScreenY(maxY) != pixel.Y) return TOnePixel::No;
    const int low = ComputeOutcode(minX, minY, ViewLeft, ViewBottom, ViewRight, ViewTop);
    const int high = ComputeOutcode(maxX, maxY, ViewLeft, ViewBottom, ViewRight, ViewTop);
    if ((high & (kBeyondLeft | kBeyondBottom)) != 0 || (low & (kBeyondRight | kBeyondTop)) != 0)
        return TOnePixel::Beyond;
    // Across an edge the points are clipped.
    return low != 0 || high != 0 ? TOnePixel::No : TOnePixel::Inside;
}

bool DrawOnePixelCurve(TCanvas& canvas, const TViewBox& box, bool polygon) {
    TPixelPoint at;
    switch (OnePixelOf(box, at)) {
    case TOnePixel::No:
        return false;
    case TOnePixel::Beyond: // nothing is drawn
        return true;
    case TOnePixel::Inside:
        break;
    }
    const std::array<TPixelPoint, 2> pixel{at, at};
    if (polygon) {
        canvas.Polygon(pixel);
    } else {
        canvas.Polyline(pixel);
    }
    return true;
}

} // namespace karvo
