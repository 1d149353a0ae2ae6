/*
 * Keeps the table of line patterns that the drawing code asks for by line type number. A record
 * holds signed lengths, their count, an amplitude and a stored total. ResetLineTypes fills the
 * table with the built-in patterns and then computes the totals. The setters and the readers
 * ending in At take a table index, while the other readers take a type number and translate it
 * with LineTypeIndex. The setters leave the total alone, so a change of count or lengths must be
 * followed by UpdateLineTypeLength for that index.
 */
#include "foundation/UnitGraAtt.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace karvo {

namespace {

// Unit of the classic types 2-9.
constexpr long double ClassicUnit = 0.36L;

// Random types 11-15: digit 2 is a dash of one unit, digit 0 a gap of one unit.
constexpr char RandomPattern[] = "22002200202200202022002200202020";
// The array's size includes the terminating zero, hence the minus one. ResetLineTypes reads one
// digit per segment, so a shorter pattern would be read past its end.
static_assert(sizeof(RandomPattern) - 1 == TgraLineType::MaxSegments);

// The five types share one digit pattern and differ in scale. Their amplitude is not zero, so
// WalkPattern draws them as zig-zags, with vertices to the left for positive lengths and to the
// right for negative ones.
struct TRandomType {
    int32_t Number;
    double Unit;
    double Amplitude;
};

constexpr std::array<TRandomType, 5> RandomTypes{{
    {11, 0.6, 0.3},
    {12, 1.2, 0.3},
    {13, 1.8, 0.6},
    {14, 2.4, 0.6},
    {15, 3.0, 0.6},
}};

// The record holds 32 segments. A count read from a settings file may be anything, so the setter
// and every reader of a count keep it within 0..32 and no segment outside the record is touched.
int32_t ClampCount(int32_t count) {
    return std::clamp(count, 0, TgraLineType::MaxSegments);
}

bool IsLineTypeTableIndex(int32_t index) {
    return index >= 0 && index < TgraAttribute::LineTypeTableSize;
}

// The list must fit the record's 32 segments. Slots past its end keep what they held.
void SetSegments(TgraLineType& record, std::initializer_list<double> lengths) {
    record.SegmentCount = static_cast<int32_t>(lengths.size());
    std::copy(lengths.begin(), lengths.end(), record.Segments.begin());
}

// Each length is the unit times the factor, formed in extended precision and stored as a double.
void SetClassicSegments(TgraLineType& record, std::initializer_list<long double> factors) {
    record.SegmentCount = static_cast<int32_t>(factors.size());
    size_t i = 0;
    for (long double factor : factors)
        record.Segments[i++] = static_cast<double>(ClassicUnit * factor);
}

} // namespace

// Packs three number ranges into consecutive indexes: 1-9 give 0-8, 11-19 give 9-17 and 31-62 give
// 18-49. Other numbers, such as 10 or 25, give -1, for which the readers return zero.
int32_t TgraAttribute::LineTypeIndex(int32_t number) {
    if (number >= 1 && number <= 9) return number - 1;
    if (number >= 11 && number <= 19) return number - 2;
    if (number >= 31 && number <= 62) return number - 13;
    return -1;
}

void TgraAttribute::ResetLineTypes() {
    // Drops earlier edits first, also in types that get no pattern below, such as 1, 31 and 46-62.
    for (TgraLineType& record : FLineTypes)
        record = TgraLineType{};
    // Use it only with numbers LineTypeIndex knows, because -1 would turn into a huge subscript.
    const auto type = [this](int32_t number) -> TgraLineType& {
        return FLineTypes[static_cast<size_t>(LineTypeIndex(number))];
    };

    // Stored as 0.36, -0.72, 0.36, a period of 1.44. The pattern begins and ends with a dash, so
    // on repeating the two join into one of 0.72.
    SetClassicSegments(type(2), {1, -2, 1});
    SetClassicSegments(type(3), {2, -4, 2});
    SetClassicSegments(type(4), {3, -2, 3});
    SetClassicSegments(type(5), {5, -2, 2, -2, 5});
    SetClassicSegments(type(6), {13, -2, 2, -2, 13});
    SetClassicSegments(type(7), {4, -2, 1, -2, 1, -2, 4});
    SetClassicSegments(type(8), {12, -2, 1, -2, 1, -2, 12});
    SetClassicSegments(type(9), {0.5L, -3, 0.5L});

    for (const TRandomType& random : RandomTypes) {
        TgraLineType& record = type(random.Number);
        record.SegmentCount = TgraLineType::MaxSegments;
        record.Amplitude = random.Amplitude;
        // Digit 2 becomes +1 unit and digit 0 becomes -1 unit. Type 12 thus gets lengths of 1.2
        // and -1.2 and a period of 32 * 1.2 = 38.4.
        for (size_t i = 0; i < record.Segments.size(); ++i)
            record.Segments[i] = (RandomPattern[i] - '0' - 1) * random.Unit;
    }

    SetSegments(type(16), {8.4, -1.2, 1.6, -1.2, 8.4});
    SetSegments(type(17), {10.6, -1.6, 1.2, -1.6, 1.2, -1.6, 10.6});
    SetSegments(type(18), {13.6, -1.6, 13.6});
    SetSegments(type(19), {22, -3, 22});
    SetSegments(type(32), {6, -1.5});
    SetSegments(type(33), {6, -6});
    SetSegments(type(34), {12, -1.5, 0.25, -1.5});
    SetSegments(type(35), {12, -1.5, 0.25, -1.5, 0.25, -1.5});
    SetSegments(type(36), {12, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5});
    SetSegments(type(37), {0.25, -1.5});
    SetSegments(type(38), {12, -1.5, 3.5, -1.5});
    SetSegments(type(39), {12, -1.5, 3.5, -1.5, 3.5, -1.5});
    SetSegments(type(40), {6, -1.5, 0.25, -1.5});
    SetSegments(type(41), {6, -1.5, 6, -1.5, 0.25, -1.5});
    SetSegments(type(42), {6, -1.5, 0.25, -1.5, 0.25, -1.5});
    SetSegments(type(43), {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5});
    SetSegments(type(44), {6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5});
    SetSegments(type(45), {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5});

    // Must come last, since the totals are summed from the lengths stored above.
    for (int32_t index = 0; index < LineTypeTableSize; ++index)
        UpdateLineTypeLength(index);
}

// Lowering the count keeps the lengths beyond it, and raising it again brings them back into the
// pattern.
void TgraAttribute::SetLineTypeCount(int32_t index, int32_t count) {
    if (!IsLineTypeTableIndex(index)) return;
    FLineTypes[static_cast<size_t>(index)].SegmentCount = ClampCount(count);
}

void TgraAttribute::SetLineTypeAmplitude(int32_t index, double amplitude) {
    if (!IsLineTypeTableIndex(index)) return;
    FLineTypes[static_cast<size_t>(index)].Amplitude = amplitude;
}

// Writes only below the current count, so the count has to be set first: with a count of 4, i = 4
// is ignored.
void TgraAttribute::SetLineTypeSegment(int32_t index, int32_t i, double length) {
    if (!IsLineTypeTableIndex(index)) return;
    TgraLineType& record = FLineTypes[static_cast<size_t>(index)];
    if (i >= 0 && i < ClampCount(record.SegmentCount)) record.Segments[static_cast<size_t>(i)] = length;
}

// Gaps add their absolute length, so 6, -1.5, 0.25, -1.5 gives 9.25. Drawing compares this total
// with a limit in pixels to choose a plain line, so a stale total can change how the type looks.
void TgraAttribute::UpdateLineTypeLength(int32_t index) {
    if (!IsLineTypeTableIndex(index)) return;
    TgraLineType& record = FLineTypes[static_cast<size_t>(index)];
    double total = 0;
    for (int32_t i = 0; i < ClampCount(record.SegmentCount); ++i)
        total += std::fabs(record.Segments[static_cast<size_t>(i)]);
    record.TotalLength = total;
}

int32_t TgraAttribute::GetLineTypeCountAt(int32_t index) const {
    return IsLineTypeTableIndex(index) ? ClampCount(FLineTypes[static_cast<size_t>(index)].SegmentCount) : 0;
}

double TgraAttribute::GetLineTypeAmplitudeAt(int32_t index) const {
    return IsLineTypeTableIndex(index) ? FLineTypes[static_cast<size_t>(index)].Amplitude : 0.0;
}

double TgraAttribute::GetLineTypeSegmentAt(int32_t index, int32_t i) const {
    if (!IsLineTypeTableIndex(index)) return 0.0;
    const TgraLineType& record = FLineTypes[static_cast<size_t>(index)];
    return i >= 0 && i < ClampCount(record.SegmentCount) ? record.Segments[static_cast<size_t>(i)] : 0.0;
}

int32_t TgraAttribute::GetLineTypeCount(int32_t number) const {
    return GetLineTypeCountAt(LineTypeIndex(number));
}

double TgraAttribute::GetLineTypeAmplitude(int32_t number) const {
    return GetLineTypeAmplitudeAt(LineTypeIndex(number));
}

// Only the first count elements are written; the rest of the caller's array stays as it was.
int32_t TgraAttribute::GetLineTypeSegments(int32_t number,
                                           std::array<double, TgraLineType::MaxSegments>& segments) const {
    const int32_t index = LineTypeIndex(number);
    const int32_t count = GetLineTypeCountAt(index);
    // A positive count also proves the index valid, because GetLineTypeCountAt gives 0 for -1.
    if (count > 0) {
        const TgraLineType& record = FLineTypes[static_cast<size_t>(index)];
        std::copy_n(record.Segments.begin(), count, segments.begin());
    }
    return count;
}

double TgraAttribute::GetLineTypeLength(int32_t number) const {
    const int32_t index = LineTypeIndex(number);
    return IsLineTypeTableIndex(index) ? FLineTypes[static_cast<size_t>(index)].TotalLength : 0.0;
}

} // namespace karvo
