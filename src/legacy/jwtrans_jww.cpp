// The conversion of a JWC drawing into a JWW drawing: a whole version-420 header, partly from the
// JWC header blocks, layer tables and text styles, partly the defaults of a new drawing; then the
// elements with the origin moved from the paper's lower left corner to its centre.
#include "foundation/ViewMath.h"
#include "jww/jwwunit.h"
#include "legacy/jwtrans_frame.h"

#include <array>
#include <cmath>
#include <optional>

namespace karvo {

namespace {

// Red sits in the lowest byte and blue in the third, so Rgb(0, 255, 255) is 16776960. With parts
// from 0 to 255 the sum stays far inside 32 bits.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) {
    return r + 256 * g + 65536 * b;
}

// Keeps the bits and lets the sign fall where it may: 0x99999999 becomes -1717986919. Without the
// cast such a literal would be a narrowing error in the braced tables.
constexpr int32_t Pattern(uint32_t bits) {
    return static_cast<int32_t>(bits);
}

// The four colours are two pairs, screen and printer, one of which FillPensAndLineTypes picks by
// the colour set. The widths and the radius serve both sets.
struct PenDefault {
    int32_t BlackScreen, BlackPrinter, WhiteScreen, WhitePrinter;
    int32_t ScreenWidth, PrinterWidth;
    double PointRadius;
};

// Pens 0 (the background) to 9; the colours of a black background and of any other.
constexpr std::array<PenDefault, 10> kPens{{
    {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(255, 255, 255), 1, 1, 0.18},
    {Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(0, 192, 192), Rgb(0, 255, 255), 1, 1, 0.2},
    {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(0, 0, 0), 1, 2, 0.3},
    {Rgb(0, 255, 0), Rgb(0, 255, 0), Rgb(0, 192, 0), Rgb(0, 255, 0), 1, 3, 0.4},
    {Rgb(255, 255, 0), Rgb(255, 255, 0), Rgb(192, 192, 0), Rgb(255, 255, 0), 1, 4, 0.5},
    {Rgb(192, 0, 192), Rgb(255, 0, 255), Rgb(192, 0, 192), Rgb(255, 0, 255), 1, 5, 0.5},
    {Rgb(32, 32, 255), Rgb(0, 0, 255), Rgb(0, 0, 255), Rgb(0, 0, 255), 2, 6, 0.5},
    {Rgb(0, 128, 128), Rgb(0, 128, 128), Rgb(0, 128, 128), Rgb(0, 128, 128), 3, 7, 0.5},
    {Rgb(160, 0, 0), Rgb(255, 0, 0), Rgb(255, 0, 128), Rgb(255, 0, 0), 5, 8, 0.5},
    {Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(192, 192, 192), Rgb(128, 128, 128), 1, 1, 0.18},
}};

// Line types 2-9, random lines 11-15 and double-length types 16-19: the dot pattern, then the
// further values in stored order.
constexpr std::array<std::array<int32_t, 4>, 8> kLineTypes{{
    {Pattern(0x99999999), 4, 1, 10},
    {Pattern(0xC3C3C3C3), 8, 1, 10},
    {Pattern(0xE7E7E7E7), 8, 1, 10},
    {Pattern(0xF99FF99F), 16, 1, 10},
    {Pattern(0xFFF99FFF), 32, 1, 10},
    {Pattern(0xF24FF24F), 16, 1, 10},
    {Pattern(0xFFF24FFF), 32, 1, 10},
    {Pattern(0x22222222), 4, 1, 10},
}};
// Row 0 is type 11. The rows share one dot pattern and differ only in the values after it.
constexpr std::array<std::array<int32_t, 5>, 5> kRandomLines{{
    {Pattern(0xCCB2B32A), 1, 3, 1, 5},
    {Pattern(0xCCB2B32A), 1, 4, 1, 10},
    {Pattern(0xCCB2B32A), 2, 5, 2, 15},
    {Pattern(0xCCB2B32A), 2, 6, 2, 20},
    {Pattern(0xCCB2B32A), 2, 7, 2, 25},
}};
// Row 0 is type 16. The first two rows repeat the patterns of line types 6 and 8 with their last
// two values doubled.
constexpr std::array<std::array<int32_t, 4>, 4> kDoubleLines{{
    {Pattern(0xFFF99FFF), 32, 2, 20},
    {Pattern(0xFFF24FFF), 32, 2, 20},
    {Pattern(0xFFFE7FFF), 32, 2, 20},
    {Pattern(0xFFFE7FFF), 32, 4, 40},
}};

// FillSxfTables stores row i in slot i + 1, so the order of the rows is the colour number and must
// not change.
struct SxfColorDefault {
    const char* Name;
    int32_t Color;
};

// SXF colours 1-16.
constexpr std::array<SxfColorDefault, 16> kSxfColors{{
    {"black", Rgb(0, 0, 0)},
    {"red", Rgb(255, 0, 0)},
    {"green", Rgb(0, 255, 0)},
    {"blue", Rgb(0, 0, 255)},
    {"yellow", Rgb(255, 255, 0)},
    {"magenta", Rgb(255, 0, 255)},
    {"cyan", Rgb(0, 255, 255)},
    {"white", Rgb(255, 255, 255)},
    {"deeppink", Rgb(192, 0, 128)},
    {"brown", Rgb(192, 128, 64)},
    {"orange", Rgb(255, 128, 0)},
    {"lightgreen", Rgb(128, 192, 128)},
    {"lightblue", Rgb(0, 128, 255)},
    {"lavender", Rgb(128, 64, 255)},
    {"lightgray", Rgb(192, 192, 192)},
    {"darkgray", Rgb(128, 128, 128)},
}};

// First and Third go around a fixed middle value of 1. SegmentCount must match the segments
// written out, as the rest of the array is zero: "dashed" has 2, namely 6 and 1.5.
struct SxfLineTypeDefault {
    const char* Name;
    uint32_t Pattern;
    int32_t First, Third;
    int32_t SegmentCount;
    std::array<double, 10> Segments;
};

// SXF line types 1-16.
constexpr std::array<SxfLineTypeDefault, 16> kSxfLineTypes{{
    {"continuous", 0xFFFFFFFF, 32, 10, 0, {}},
    {"dashed", 0xFE3FFE3F, 16, 15, 2, {6, 1.5}},
    {"dashed spaced", 0xF00FF00F, 16, 24, 2, {6, 6}},
    {"long dashed dotted", 0xFFFBBFFF, 32, 15, 4, {12, 1.5, 0.25, 1.5}},
    {"long dashed double-dotted", 0xFFEEEFFF, 32, 17, 6, {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"long dashed triplicate-dotted", 0xFFBBBBFF, 32, 19, 8, {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"dotted", 0x10101010, 8, 7, 2, {0.25, 1.5}},
    {"chain", 0xFFFDBFFF, 32, 19, 4, {12, 1.5, 3.5, 1.5}},
    {"chain double dash", 0xFFF6DFFF, 32, 24, 6, {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {"dashed dotted", 0xFFE083FF, 32, 9, 4, {6, 1.5, 0.25, 1.5}},
    {"double-dashed double-dotted", 0xFC7FF11F, 32, 17, 6, {6, 1.5, 6, 1.5, 0.25, 1.5}},
    {"dashed double-dotted ", 0xFF8421FF, 32, 11, 6, {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"double-dashed double-dotted", 0xF8FF888F, 32, 19, 8, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"dashed triplicate-dotted", 0xFE10843F, 32, 13, 8, {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"double-dashed triplicate-dotted",
     0xF9FF249F,
     32,
     20,
     10,
     {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"undefined", 0xFFFFFFFF, 32, 10, 0, {}},
}};

constexpr int64_t kInt32Min = INT32_MIN;
constexpr int64_t kInt32Max = INT32_MAX;

// Takes the 64-bit sum so that an overflow is seen before the cast: 2147483648 gives nothing
// instead of a negative number.
std::optional<int32_t> Fits32(int64_t v) {
    if (v < kInt32Min || v > kInt32Max) return std::nullopt;
    return static_cast<int32_t>(v);
}

// v to the nearest integer, halves to even; nothing for a value that is no number, infinite or
// too large for the sums it goes into.
std::optional<int64_t> RoundEven(double v) {
    // The bound is 2 to the 53rd. Even at that size low + 1000 x high stays just below the 64-bit
    // limit, so Combined cannot overflow; raising the bound would break this.
    if (!std::isfinite(v) || std::fabs(v) > 9007199254740992.0) return std::nullopt;
    return static_cast<int64_t>(std::nearbyint(v));
}

// The stored tenths of the header items 9 and 10, each brought into its range.
double Offset999(float x) {
    // A negative offset wraps around by 1000 tenths: -12.5 gives -125 and then 875, while 120
    // gives 1200 and is cut to 999. NaN slips through both comparisons and is refused later by
    // RoundEven.
    double v = 10.0 * x;
    if (v < 0) v += 1000;
    if (v > 999) v = 999;
    return v;
}
double Clamp999(float x) {
    // Negative values become 0 here instead of wrapping: -3 gives 0, and 12.5 gives 125.
    double v = 10.0 * x;
    if (v < 0) v = 0;
    if (v > 999) v = 999;
    return v;
}
double Clamp800(float x) {
    // The lowest result is 1, not 0, so the upper part of item 10 is at least 1: an input of 0
    // gives 1, and 100 gives 1000 and is cut to 800.
    double v = 10.0 * x;
    if (v < 1) v = 1;
    if (v > 800) v = 800;
    return v;
}

// low + 1000 x high, when both round and the sum fits 32 bits.
std::optional<int32_t> Combined(double low, double high) {
    // Each part is rounded before they are joined, so that a fraction of the high part cannot
    // spill into the low three digits. For item 10 a low part of 125 and a high part of 250 give
    // 250125.
    const std::optional<int64_t> l = RoundEven(low);
    const std::optional<int64_t> h = RoundEven(high);
    if (!l || !h) return std::nullopt;
    return Fits32(*l + 1000 * *h);
}

// The four header values the JWC number blocks are packed into; nothing when one does not fit.
struct PackedValues {
    int32_t Item8, Item9, Item10, Item11;
};

std::optional<PackedValues> PackHeaderValues(const TEntJwcHeader& h) {
    // Widened to 64 bits before the multiplication; in 32 bits a product such as 1000000 x 3000
    // would already overflow before Fits32 could test it.
    const auto i2 = [&](size_t i) { return int64_t{h.Block2[i].Int}; };
    const auto i3 = [&](size_t i) { return int64_t{h.Block3[i].Int}; };
    // Each number takes a decimal place of its own, except that Block2[7] fills both the units and
    // the tens through the factor 11. With Block2[7] = 1, Block2[8] = 2, Block3[9] = 3, Block3[8]
    // = 4, Block3[7] = 0 and Block2[6] = 1 the result is 1043211. The places stay apart only while
    // each number is from 0 to 9.
    const std::optional<int32_t> item8 =
        Fits32(11 * i2(7) + 100 * i2(8) + 1000 * i3(9) + 10000 * i3(8) + 100000 * i3(7) + 1000000 * i2(6));
    const std::optional<int32_t> item9 = Combined(Offset999(h.Block3[0].Real), Offset999(h.Block3[1].Real));
    const std::optional<int32_t> item10 = Combined(Clamp999(h.Block3[2].Real), Clamp800(h.Block3[3].Real));
    // Values 1, 2 and 3 give 321000000. The top place has little room: 21 in Block3[6] alone still
    // fits, 22 makes 2200000000 and is refused.
    const std::optional<int32_t> item11 = Fits32(1000000 * i3(4) + 10000000 * i3(5) + 100000000 * i3(6));
    if (!item8 || !item9 || !item10 || !item11) return std::nullopt;
    return PackedValues{*item8, *item9, *item10, *item11};
}

// Blanks and control characters at both ends do not count.
bool HasVisibleBytes(const std::string& s) {
    // The cast matters for bytes from 0x80 up, as in Japanese text: where char is signed they
    // would be negative and count as blanks.
    for (char c : s)
        if (static_cast<unsigned char>(c) > ' ') return true;
    return false;
}

// State 3 for the write place, 2 for another editable one, 1 shown, 0 hidden.
int32_t StateOf(uint8_t editFlags, uint8_t showFlags, bool isWritePlace) {
    // The lowest edit bit decides first, so an editable layer is 2 or 3 even when its show flags
    // are 0. The write place without that bit is only 1 or 0.
    if ((editFlags & 1) != 0) return isWritePlace ? 3 : 2;
    return showFlags != 0 ? 1 : 0;
}

int32_t ProtectionOf(uint8_t editFlags) {
    // Bit 4 counts only together with bit 2: flags 2 give 1, flags 6 give 2, and flags 4 alone
    // give 0.
    if ((editFlags & 2) == 0) return 0;
    return (editFlags & 4) != 0 ? 2 : 1;
}

// Builds the fixed 16 groups of 16 layers whatever the source holds. A group or layer beyond the
// source tables is converted from a default record, so short tables need no case of their own.
void FillLayers(const TJwcData& jwc, int32_t writeGroup, TJwwData& jww) {
    jww.LayerGroups.assign(16, TEntJwwLayerGroup{});
    jww.Layers.assign(256, TEntJwwLayer{});
    for (int32_t g = 0; g < 16; ++g) {
        const TEntJwcLayerGroup source =
            g < static_cast<int32_t>(jwc.LayerGroups.size()) ? jwc.LayerGroups[g] : TEntJwcLayerGroup{};
        TEntJwwLayerGroup& group = jww.LayerGroups[g];
        group.State = StateOf(source.EditFlags, source.ShowFlags, g == writeGroup);
        // The mask keeps the number within 0 to 15, 18 becoming 2, so exactly one layer of the
        // group matches as its write layer. It must be set before the loop over the layers, which
        // compares with it.
        group.WriteLayer = source.WriteLayer & 0x0F;
        group.Scale = UsableGroupScale(source.Scale);
        group.Protect = ProtectionOf(source.EditFlags);
        group.Name = source.Name;
        for (int32_t l = 0; l < 16; ++l) {
            // Layers lie group after group: layer 5 of group 3 is at 53.
            const size_t index = static_cast<size_t>(g) * 16 + static_cast<size_t>(l);
            const TEntJwcLayer layerSource = index < jwc.Layers.size() ? jwc.Layers[index] : TEntJwcLayer{};
            TEntJwwLayer& layer = jww.Layers[index];
            layer.State = StateOf(layerSource.EditFlags, layerSource.ShowFlags, l == group.WriteLayer);
            layer.Protect = ProtectionOf(layerSource.EditFlags);
            layer.Name = layerSource.Name;
        }
    }
}

// Colour set 1 takes the colours for a black background, any other value those for a white one.
void FillPensAndLineTypes(int32_t colorSet, TJwwData& jww) {
    jww.PenSettings.resize(kPens.size());
    for (size_t p = 0; p < kPens.size(); ++p) {
        const PenDefault& d = kPens[p];
        jww.PenSettings[p] = {colorSet == 1 ? d.BlackScreen : d.WhiteScreen, d.ScreenWidth,
                              colorSet == 1 ? d.BlackPrinter : d.WhitePrinter, d.PrinterWidth, d.PointRadius};
    }
    jww.LineTypeSettings.assign(kLineTypes.begin(), kLineTypes.end());
    jww.RandomLineSettings.assign(kRandomLines.begin(), kRandomLines.end());
    jww.DoubleLineSettings.assign(kDoubleLines.begin(), kDoubleLines.end());
}

void FillSxfTables(TJwwData& jww) {
    // Slot 0 and the slots from 17 to 256 keep these blank defaults; the named colours overwrite 1
    // to 16.
    jww.SxfColors.assign(257, TEntJwwColorExNo{0, 18, {}, 0, 18, 0.18});
    for (size_t i = 0; i < kSxfColors.size(); ++i) {
        TEntJwwColorExNo& color = jww.SxfColors[i + 1];
        color.ScreenColor = color.PrinterColor = kSxfColors[i].Color;
        color.Name = kSxfColors[i].Name;
    }
    // Likewise 33 slots, of which 1 to 16 are replaced below and 0 and 17 to 32 stay blank.
    jww.SxfLineTypes.assign(33, TEntJwwLineTypeExNo{0, {32, 1, 10}, {}, 0, {}});
    for (size_t i = 0; i < kSxfLineTypes.size(); ++i) {
        const SxfLineTypeDefault& d = kSxfLineTypes[i];
        TEntJwwLineTypeExNo& type = jww.SxfLineTypes[i + 1];
        type.Pattern = Pattern(d.Pattern);
        type.PatternValues = {d.First, 1, d.Third};
        type.Name = d.Name;
        type.SegmentCount = d.SegmentCount;
        type.Segments = d.Segments;
    }
}

double Tenths(int32_t v) {
    // Where long double is wider, the product is rounded to double only once: 3 gives the double
    // nearest to 0.3, while 3 * 0.1 in plain double lands just above it. ConvertText computes its
    // sizes the same way, so both agree.
    return static_cast<double>(v * 0.1L);
}

} // namespace

// All refusals that can be known beforehand come first, while the drawing in JwwDoc is still
// whole. Then the header is filled, the tables that depend on it follow, and the elements come
// last.
bool TJwTrans::ConvertJwcToJww() {
    if (JwcDoc == nullptr || JwwDoc == nullptr) return false;
    const TJwcData& jwc = *JwcDoc;
    const TEntJwcHeader& h = jwc.Header;
    // The current text style must exist and the packed values fit 32 bits; otherwise nothing changes.
    const int32_t currentStyle = h.Block2[5].Int;
    // Both upper bounds are needed: the style table may be shorter than kStyleCount, and the
    // number is used as an index into it further down.
    if (currentStyle < 0 || currentStyle >= kStyleCount ||
        currentStyle >= static_cast<int32_t>(jwc.TextStyles.size()))
        return false;
    const std::optional<PackedValues> packed = PackHeaderValues(h);
    if (!packed) return false;

    // From here on the target is cleared, so a false result, from lack of memory or a text with an
    // unknown style, no longer leaves the old drawing in place.
    return RunConversion([&] {
        TJwwData& jww = *JwwDoc;
        const TPaperSize paper = PaperSizeOf(h.PaperCode());
        const double halfWidth = paper.Width / 2;
        const double halfHeight = paper.Height / 2;
        const auto real = [](const auto& block, size_t i) { return static_cast<double>(block[i].Real); };

        jww.Clear();
        TEntJwwHeader& head = jww.Header;
        head.Magic = "JwwData.";
        head.Version = kConvertedVersion;
        // A title "Plan" with the comment "North" gives two lines; a comment of blanks alone adds
        // no empty second line.
        head.Memo = HasVisibleBytes(h.Comment) ? h.Title + "\r\n" + h.Comment : h.Title;
        head.PaperSize = h.PaperCode();
        // The number counts through all layers, 16 to a group: 37 gives group 2. The remainder is
        // not used, as each group brings its own write layer.
        head.WriteLayerGroup = h.Block2[10].Int / 16;
        head.Values8 = {packed->Item8, packed->Item9, packed->Item10, packed->Item11, 4000};
        head.LineWidthMode = 100;
        head.PrintOriginX = 0;
        head.PrintOriginY = 0;
        head.PrintMagnification = 1;
        head.PrintSettings = 0;
        head.PrintValue = h.Block2[29].Real > 0 ? 1 : 0;
        // Only the last two values are positions moved to the paper's centre, like the elements: 0
        // on a paper 420 wide becomes -210.
        head.PrintReals = {5, real(h.Block2, 25), real(h.Block2, 26), real(h.Block2, 27) - halfWidth,
                           real(h.Block2, 28) - halfHeight};
        // Item 19 comes before item 17; the order is that of the target's fields.
        head.Reals14a = {real(h.Block4, 19), real(h.Block4, 17)};
        head.Value14 = 0;
        head.Real14b = 0;
        head.Reals15 = {0, 50};
        head.ViewValue = 0;
        head.Reals18 = {real(h.Block3, 19),
                        real(h.Block3, 20),
                        real(h.Block3, 21),
                        real(h.Block3, 22),
                        real(h.Block3, 23),
                        real(h.Block3, 24),
                        0,
                        0,
                        0,
                        0};
        head.Real18b = 0;
        head.EditTime = h.Block2[18].Int;
        head.Values22 = {0, 0, 0, 0};

        const TEntJwcMojiStyle& style = jwc.TextStyles[currentStyle];
        head.Reals30a = {Tenths(style.Width), Tenths(style.Height), Tenths(style.Spacing)};
        head.Values30a = {MapPenColor(style.Color), currentStyle};
        head.Reals30b = {0, static_cast<double>(h.Block3[16].Int)};
        head.Value30b = 0;
        head.Reals30c = {real(h.Block3, 10), real(h.Block3, 11), real(h.Block3, 12),
                         real(h.Block3, 13), real(h.Block3, 14), real(h.Block3, 15)};

        // Needs the write group set above, since it marks that group with state 3.
        FillLayers(jwc, head.WriteLayerGroup, jww);
        FillPensAndLineTypes(ColorSet, jww);
        FillSxfTables(jww);
        jww.TextKinds.resize(10);
        // Styles 1 to 10 go to places 0 to 9; style 0 has no place here. A style the table lacks
        // gives a kind with sizes of 0.
        for (size_t k = 1; k <= 10; ++k) {
            const TEntJwcMojiStyle s = k < jwc.TextStyles.size() ? jwc.TextStyles[k] : TEntJwcMojiStyle{};
            jww.TextKinds[k - 1] = {Tenths(s.Width), Tenths(s.Height), Tenths(s.Spacing),
                                    MapPenColor(s.Color)};
        }

        TConversionRules rules;
        // The shifts are subtracted after the coordinates are rounded, so on a paper 420 wide x =
        // 210 becomes 0. FinalRounding then rounds the differences to 12 decimals, removing what
        // the subtraction leaves behind in the last digits.
        rules.ShiftX = halfWidth;
        rules.ShiftY = halfHeight;
        rules.FinalRounding = true;
        rules.Styles = jwc.TextStyles;
        rules.MaxTextBytes = 255;
        const bool done = ConvertElements(ConversionSourceOf(jwc), rules, jww);
        // Can only be set now: lines, arcs and texts that collapse are dropped during the
        // conversion, so the source sizes may be too high.
        head.ObjectCount = static_cast<int32_t>(jww.OrderList.size());
        head.HeaderBlockDefCount = 0;
        return done;
    });
}

} // namespace karvo
