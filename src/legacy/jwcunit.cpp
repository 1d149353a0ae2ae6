// Life cycle, header blocks and the signature test of the JWC document.
#include "legacy/jwcunit.h"

#include "foundation/Func_.h"
#include "foundation/ViewMath.h"
#include "legacy/LegacyDrawingView.h"
#include "legacy/LegacyFile.h"

#include <algorithm>

namespace karvo {

namespace {

constexpr std::string_view kJwcSignature = "jw_cad(c)data.......";
// Linear address 393216, which BuildHeaderText writes as 6000:0000.
constexpr int32_t kDefaultPoolStart = 0x6000 * 16;
constexpr int32_t kDefaultScaleBase = 518;

// Which positions of a block hold reals, and the numbers of an empty document.
struct BlockLayout {
    // Selects the member of TJwcHeaderValue that a position uses; the other one stays 0.
    bool Real;
    double Default;
};

// The rows stand in file order, and the accessors of TEntJwcHeader address them by number: 0-4 are
// the counts, 11 the paper code and 30 the scale base. Inserting or removing a row shifts every
// later value.
constexpr std::array<BlockLayout, 32> kBlock2{{
    {false, 0},
    {false, 0},
    {false, 0},
    {false, 0},
    {false, 0},
    {false, 1},
    {false, 1},
    {false, 1},
    {false, 1},
    {true, 1},
    {false, 0},
    {false, 3},
    {false, 2},
    {false, 1},
    {true, 0},
    {true, 0},
    {true, 5},
    {true, 10},
    {false, 0},
    {false, 0},
    {false, 0},
    {false, 0},
    {false, 0},
    {false, 0},
    {false, 0},
    {true, 5},
    {true, 5},
    {true, 0},
    {true, 0},
    {true, 0},
    {false, kDefaultScaleBase},
    {false, 0},
}};

constexpr std::array<BlockLayout, 28> kBlock3{{
    {true, 0},   {true, 0},   {true, 3},   {true, 15},  {false, 0}, {false, 0},  {false, 0},
    {false, 0},  {false, 0},  {false, 1},  {true, 0},   {true, 0},  {true, 0},   {true, 0},
    {true, 0},   {true, 0},   {false, 0},  {false, 0},  {false, 0}, {true, 100}, {true, 100},
    {true, 100}, {true, 100}, {true, 100}, {true, 100}, {true, 0},  {true, 0},   {true, 1},
}};

// Positions 0 and 1 are the pool pointers.
constexpr std::array<BlockLayout, 22> kBlock4{{
    {false, kDefaultPoolStart},
    {false, kDefaultPoolStart},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {true, 0},
    {false, 0},
    {false, 0},
}};

// Both members are cleared first because the defaulted == of TJwcHeaderValue also compares the one
// the position does not use.
template <size_t N>
void SetBlockDefaults(std::array<TJwcHeaderValue, N>& values, const std::array<BlockLayout, N>& layout) {
    for (size_t i = 0; i < N; ++i) {
        values[i] = {};
        if (layout[i].Real)
            values[i].Real = static_cast<float>(layout[i].Default);
        else
            values[i].Int = static_cast<int32_t>(layout[i].Default);
    }
}

// Needs at least N entries in `fields`, which is why each SplitCsv call asks for the block's own
// length. `from` lets block 4 leave out its two pool pointers, which are hexadecimal and parsed
// separately.
template <size_t N>
void ReadBlockValues(std::array<TJwcHeaderValue, N>& values, const std::array<BlockLayout, N>& layout,
                     const std::vector<std::string>& fields, size_t from) {
    for (size_t i = from; i < N; ++i) {
        const std::string_view piece = NumberPiece(fields[i]);
        values[i] = {};
        if (layout[i].Real)
            values[i].Real = StrToSingleZero(piece);
        else
            values[i].Int = StrToIntZero(piece);
    }
}

void AppendBlockValue(std::string& out, const TJwcHeaderValue& value, bool real) {
    if (real)
        AppendLegacyReal(out, value.Real);
    else
        AppendLegacyInt(out, value.Int);
}

// The format pads to four digits but does not cut, so a value above 0xFFFF would come out wider
// and move the colon that ParseHeader expects at index 4.
void AppendHex4(std::string& out, uint32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04X", value);
    out += digits;
}

} // namespace

// The two pool pointers get the same default, so an empty document has a pool of length zero.
void TEntJwcHeader::SetDefaults() {
    Signature.clear();
    Title.clear();
    Comment.clear();
    FloatScales = true;
    SetBlockDefaults(Block2, kBlock2);
    SetBlockDefaults(Block3, kBlock3);
    SetBlockDefaults(Block4, kBlock4);
    CsvFields.clear();
    CoordFactor = 1;
}

// The member initialisers leave the header blocks at zero; Clear gives them the numbers of an
// empty document.
TJwcData::TJwcData() {
    Clear();
}

TJwcData::~TJwcData() {
    ClearAll();
}

// The 20 characters of the signature end before index 22, where ParseHeader looks for the "f", so
// files with float scales and with word scales are both accepted.
bool TJwcData::IsValidFile(const std::string& path) {
    return LegacyFileBeginsWith(path, kJwcSignature);
}

// The slot, style, group and layer tables end up empty too, not filled with defaults. Code that
// indexes them has to check their size, as ApplyLayerAttributes and VirtualPointsInUse do, until
// ReadFrom gives them their full length again.
void TJwcData::Clear() {
    HeaderTexts.clear();
    Header.SetDefaults();
    VirtualPoints.clear();
    TextStyles.clear();
    LayerGroups.clear();
    Layers.clear();
    Lines.clear();
    Arcs.clear();
    Texts.clear();
    Points.clear();
    Extents = TExtents{};
}

void TJwcData::ClearAll() {
    Clear();
}

// Each call overwrites the one scratch list, so a block must be converted before the next is
// split. The qualified name reaches the free function; without it the method would call itself.
void TJwcData::SplitCsv(std::string_view text, int count) {
    Header.CsvFields = karvo::SplitCsv(text, count);
}

// Works from HeaderTexts alone and also accepts short or empty blocks, since ReadFrom calls it
// before rejecting a file whose header is cut off.
void TJwcData::ParseHeader() {
    HeaderTexts.resize(4);
    const std::string& block1 = HeaderTexts[0];
    ReadTitleBlock(block1, Header.Signature, Header.Title, Header.Comment);
    Header.FloatScales = block1.size() >= 23 && block1[22] == 'f';

    SplitCsv(HeaderTexts[1], 32);
    ReadBlockValues(Header.Block2, kBlock2, Header.CsvFields, 0);
    // The base divides the paper width below, so a zero must not get through.
    if (Header.ScaleBase() == 0) Header.ScaleBase() = kDefaultScaleBase;
    SplitCsv(HeaderTexts[2], 28);
    ReadBlockValues(Header.Block3, kBlock3, Header.CsvFields, 0);
    SplitCsv(HeaderTexts[3], 22);
    // A pointer reads "SSSS:OOOO", with the offset digits starting at index 5: "6000:0010" gives
    // 0x6000 x 16 + 0x10 = 393232.
    for (size_t i = 0; i < 2; ++i) {
        const std::string& piece = Header.CsvFields[i];
        Header.Block4[i] = {};
        Header.Block4[i].Int = HexDigits4(piece, 0) * 16 + HexDigits4(piece, 5);
    }
    ReadBlockValues(Header.Block4, kBlock4, Header.CsvFields, 2);
    Header.CsvFields.clear();

    // A code outside the paper table counts as a paper as wide as the base: factor 1.
    const double base = Header.ScaleBase();
    TPaperSize paper{base, base};
    LookUpPaperSize(Header.PaperCode(), paper);
    // With a base of 518, a paper 1036 wide would give factor 2, so that a file unit is two
    // drawing millimetres.
    Header.CoordFactor = static_cast<float>(static_cast<long double>(paper.Width) / base);
}

// The reverse of ParseHeader. Counts and pool pointers are written as they stand in Header, so
// they must be final before this runs.
void TJwcData::BuildHeaderText() {
    HeaderTexts.resize(4);
    HeaderTexts[0] = FinishHeaderBlock(TitleBlock(Header.Signature, Header.Title, Header.Comment));

    std::string block;
    for (size_t i = 0; i < 32; ++i) {
        if (i > 0) block.push_back(',');
        AppendBlockValue(block, Header.Block2[i], kBlock2[i].Real);
    }
    block.push_back('\0');
    HeaderTexts[1] = FinishHeaderBlock(std::move(block));

    // The string was moved from, which leaves its content unspecified; clear makes it usable
    // again.
    block.clear();
    // Unlike block 2, which has commas only between its values, blocks 3 and 4 also have one after
    // the last.
    for (size_t i = 0; i < 28; ++i) {
        AppendBlockValue(block, Header.Block3[i], kBlock3[i].Real);
        block.push_back(',');
    }
    block.push_back('\0');
    HeaderTexts[2] = FinishHeaderBlock(std::move(block));

    // The pool pointers: the start as segment and offset, the end within the same segment.
    block.clear();
    const auto start = static_cast<uint32_t>(Header.PoolStart());
    const uint32_t segment = start / 16;
    AppendHex4(block, segment);
    block.push_back(':');
    AppendHex4(block, start % 16);
    block.push_back(',');
    const auto end = static_cast<uint32_t>(Header.PoolEnd());
    // A pool that reaches past the offsets of one segment has its end normalised (the writer then
    // normalises every text address too).
    const uint32_t endSegment = end - segment * 16 > 0xFFFF ? end / 16 : segment;
    // With the start at 0x60000, an end of 0x61234 keeps the segment and is written 6000:1234. An
    // end of 0x70000 lies 0x10000 past it, too far for a four-digit offset, and becomes 7000:0000.
    AppendHex4(block, endSegment);
    block.push_back(':');
    AppendHex4(block, end - endSegment * 16);
    block.push_back(',');
    for (size_t i = 2; i < 22; ++i) {
        AppendBlockValue(block, Header.Block4[i], kBlock4[i].Real);
        block.push_back(',');
    }
    block.push_back('\0');
    HeaderTexts[3] = FinishHeaderBlock(std::move(block));
}

// Slot 0 is not counted, so 101 slots allow at most 100. In a cleared document `slots` is -1, and
// raising it to 0 keeps the upper bound of the clamp from falling below the lower one.
int32_t TJwcData::VirtualPointsInUse() const {
    const int32_t slots = static_cast<int32_t>(VirtualPoints.size()) - 1;
    return std::clamp(Header.VirtualPointCount(), 0, std::max(slots, 0));
}

void TJwcData::JumpView(int32_t /*n*/, double& dx, double& dy, double& magnification) const {
    dx = 0;
    dy = 0;
    magnification = 1;
}

// The virtual points are a span over this document's own vector, so the view must not be used
// after the document is cleared, reloaded or destroyed.
LegacyDrawingView TJwcData::View() const {
    LegacyDrawingView view;
    view.Lines = Lines;
    view.Arcs = Arcs;
    view.Texts = Texts;
    view.Points = Points;
    const int32_t inUse = VirtualPointsInUse();
    // The span starts at slot 1, so its element 0 is slot 1. The test also keeps subspan(1) away
    // from an empty vector, where it would be out of range.
    if (inUse > 0)
        view.VirtualPoints =
            std::span<const TEntJwcTen>(VirtualPoints).subspan(1, static_cast<size_t>(inUse));
    view.Styles = TextStyles;
    view.Groups = LayerGroups;
    return view;
}

} // namespace karvo
