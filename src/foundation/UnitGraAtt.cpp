/*
 * Keeps the layer and pen tables behind range checks: setters ignore a bad index and getters
 * answer it with a fallback. Pen numbers are turned into table indexes by PenIndex, whose -1 for
 * an unknown number is caught by the same checks in the methods that take an index. Stored pen
 * colours are what was set; the print colour rule is worked out at each read, so switching it on
 * or off loses nothing. The resets write straight into the tables, and the pen colour reset
 * depends on the background scheme in force.
 */
#include "foundation/UnitGraAtt.h"

#include <cstddef>

namespace karvo {

namespace {

// Red goes into the low byte: Rgb(255, 128, 0) is 0x0080FF.
constexpr TColor Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16);
}

struct TSchemePenColor {
    int32_t PenNumber;
    TColor OnWhite;
    TColor OnBlack;
};

// The built-in colours of pens 1-9 and 101-116 for the white and the black background.
constexpr std::array<TSchemePenColor, 25> SchemePenColors{{
    {1, Rgb(0, 192, 192), Rgb(0, 255, 255)},       {2, Rgb(0, 0, 0), Rgb(255, 255, 255)},
    {3, Rgb(0, 192, 0), Rgb(0, 255, 0)},           {4, Rgb(192, 192, 0), Rgb(255, 255, 0)},
    {5, Rgb(192, 0, 192), Rgb(192, 0, 192)},       {6, Rgb(0, 0, 255), Rgb(32, 32, 255)},
    {7, Rgb(0, 128, 128), Rgb(0, 128, 128)},       {8, Rgb(255, 0, 128), Rgb(160, 0, 0)},
    {9, Rgb(255, 128, 255), Rgb(192, 128, 128)},   {101, Rgb(0, 0, 0), Rgb(255, 255, 255)},
    {102, Rgb(255, 0, 0), Rgb(255, 0, 0)},         {103, Rgb(0, 255, 0), Rgb(0, 255, 0)},
    {104, Rgb(0, 0, 255), Rgb(0, 0, 255)},         {105, Rgb(255, 255, 0), Rgb(255, 255, 0)},
    {106, Rgb(255, 0, 255), Rgb(255, 0, 255)},     {107, Rgb(0, 255, 255), Rgb(0, 255, 255)},
    {108, Rgb(0, 0, 0), Rgb(255, 255, 255)},       {109, Rgb(192, 0, 128), Rgb(192, 0, 128)},
    {110, Rgb(192, 128, 64), Rgb(192, 128, 64)},   {111, Rgb(255, 128, 0), Rgb(255, 128, 0)},
    {112, Rgb(128, 192, 128), Rgb(128, 192, 128)}, {113, Rgb(0, 128, 255), Rgb(0, 128, 255)},
    {114, Rgb(128, 64, 255), Rgb(128, 64, 255)},   {115, Rgb(192, 192, 192), Rgb(192, 192, 192)},
    {116, Rgb(128, 128, 128), Rgb(128, 128, 128)},
}};

// Entry i belongs to pen i + 1, so pen 9 gets 0.01.
constexpr std::array<double, 9> ClassicPenWidths{0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.01};

constexpr char HexDigits[] = "0123456789ABCDEF";

// The index must be 0..255, or the digit lookup leaves the sixteen digits; callers check it or
// loop within the table. Index 37 is 2 * 16 + 5, so its group prefix is "[2] " and its layer
// prefix "(5) ".
std::string GroupDisplayName(int32_t index, const std::string& name) {
    return std::string("[") + HexDigits[index / 16] + "] " + name;
}

std::string LayerDisplayName(int32_t index, const std::string& name) {
    return std::string("(") + HexDigits[index % 16] + ") " + name;
}

int32_t CorrectState(int32_t state) {
    return state >= 1 && state <= 3 ? state : 1;
}
// Written as !(scale > 0) so that a NaN scale from a file also becomes 1.0.
double CorrectScale(double scale) {
    return !(scale > 0) ? 1.0 : scale;
}

bool IsLayerIndex(int32_t index) {
    return index >= 0 && index < TgraAttribute::LayerTableSize;
}
bool IsPenIndex(int32_t index) {
    return index >= 0 && index < TgraAttribute::PenTableSize;
}

} // namespace

// The tables get their full size before ResetAll, which writes to them by index and adds no
// entries.
TgraAttribute::TgraAttribute() : FLayers(LayerTableSize), FPens(PenTableSize), FLineTypes(LineTypeTableSize) {
    ResetAll();
}

void TgraAttribute::ResetAll() {
    FDrawMode = 0;
    FPrintColorRuleOn = 0;
    FMonochromeThreshold = -1;
    FWhiteTolerance1To9 = -1;
    FWhiteTolerance101To356 = -1;
    FBackMode = 0;
    FBackColor = 0xFFFFFF;
    FForeColor = 0x000000;
    FGrayColor = 0x808080;
    ResetLayers();
    // Reads FForeColor and FBackMode, so both have to be set before this call.
    ResetPenColors();
    ResetPenWidths();
    ResetPointSizes();
    ResetLineTypes();
}

void TgraAttribute::ResetLayers() {
    for (int32_t i = 0; i < LayerTableSize; ++i) {
        TqdxLayer& layer = FLayers[static_cast<size_t>(i)];
        layer.State = 1;
        layer.Scale = 1.0;
        layer.GroupName = GroupDisplayName(i, "");
        layer.LayerName = LayerDisplayName(i, "");
    }
}

void TgraAttribute::ResetPenColors() {
    for (TgraPen& pen : FPens)
        pen.Color = FForeColor;
    // Every number in the scheme table is a real pen. One that is not would make PenIndex return
    // -1, which the cast turns into a huge index, with no check here. Pens 117-356 are not listed
    // and keep the foreground colour.
    for (const TSchemePenColor& entry : SchemePenColors)
        FPens[static_cast<size_t>(PenIndex(entry.PenNumber))].Color =
            FBackMode == 1 ? entry.OnBlack : entry.OnWhite;
}

void TgraAttribute::ResetPenWidths() {
    // This value lasts for pens 101-356; the loop below replaces it for pens 1-9.
    for (TgraPen& pen : FPens)
        pen.Width = 0.18;
    for (size_t i = 0; i < ClassicPenWidths.size(); ++i)
        FPens[i].Width = ClassicPenWidths[i];
}

void TgraAttribute::ResetPointSizes() {
    for (TgraPen& pen : FPens)
        pen.PointSize = 0.2;
    // Pens 1, 9 and 101-356 keep the 0.2 from the loop.
    FPens[static_cast<size_t>(PenIndex(2))].PointSize = 0.3;
    FPens[static_cast<size_t>(PenIndex(3))].PointSize = 0.4;
    for (int32_t pen = 4; pen <= 8; ++pen)
        FPens[static_cast<size_t>(PenIndex(pen))].PointSize = 0.5;
}

void TgraAttribute::SetBackMode(int32_t scheme) {
    if (scheme == 0) {
        FBackMode = 0;
        FBackColor = 0xFFFFFF;
        FForeColor = 0x000000;
    } else if (scheme == 1) {
        FBackMode = 1;
        FBackColor = 0x000000;
        FForeColor = 0xFFFFFF;
    }
}

void TgraAttribute::SetPrintColorRule(uint8_t on, int32_t monochromeThreshold, int32_t whiteTolerance1To9,
                                      int32_t whiteTolerance101To356) {
    // Takes effect at the next colour read. With the rule off, the three limits are still stored
    // and returned by GetPrintColorRule.
    FPrintColorRuleOn = on;
    FMonochromeThreshold = monochromeThreshold;
    FWhiteTolerance1To9 = whiteTolerance1To9;
    FWhiteTolerance101To356 = whiteTolerance101To356;
}

// Layers

void TgraAttribute::SetLayer(int32_t index, int32_t state, double scale, const std::string& groupName,
                             const std::string& layerName) {
    if (!IsLayerIndex(index)) return;
    TqdxLayer& layer = FLayers[static_cast<size_t>(index)];
    layer.State = CorrectState(state);
    layer.Scale = CorrectScale(scale);
    // Names come in without a prefix. Passing back the result of GetGroupName would double it:
    // "[2] [2] walls" for index 37.
    layer.GroupName = GroupDisplayName(index, groupName);
    layer.LayerName = LayerDisplayName(index, layerName);
}

// Leaves both names as they are, unlike SetLayer.
void TgraAttribute::SetLayerStateScale(int32_t index, int32_t state, double scale) {
    if (!IsLayerIndex(index)) return;
    TqdxLayer& layer = FLayers[static_cast<size_t>(index)];
    layer.State = CorrectState(state);
    layer.Scale = CorrectScale(scale);
}

void TgraAttribute::SetLayerState(int32_t index, int32_t state) {
    if (!IsLayerIndex(index)) return;
    FLayers[static_cast<size_t>(index)].State = CorrectState(state);
}

int32_t TgraAttribute::GetLayerState(int32_t index) const {
    return IsLayerIndex(index) ? FLayers[static_cast<size_t>(index)].State : 1;
}

double TgraAttribute::GetLayerScale(int32_t index) const {
    return IsLayerIndex(index) ? FLayers[static_cast<size_t>(index)].Scale : 1.0;
}

std::string TgraAttribute::GetGroupName(int32_t index) const {
    return IsLayerIndex(index) ? FLayers[static_cast<size_t>(index)].GroupName : std::string();
}

std::string TgraAttribute::GetLayerName(int32_t index) const {
    return IsLayerIndex(index) ? FLayers[static_cast<size_t>(index)].LayerName : std::string();
}

// Pens

int32_t TgraAttribute::PenIndex(int32_t penNumber) {
    // The two ranges are packed without a gap: 9 gives 8, 101 gives 9 and 356 gives 264. Numbers
    // 10-100 have no entry.
    if (penNumber >= 1 && penNumber <= 9) return penNumber - 1;
    if (penNumber >= 101 && penNumber <= 356) return penNumber - 92;
    return -1;
}

void TgraAttribute::SetPen(int32_t penNumber, TColor color, double width, double pointSize) {
    SetPenAt(PenIndex(penNumber), color, width, pointSize);
}

void TgraAttribute::SetPenAt(int32_t index, TColor color, double width, double pointSize) {
    if (!IsPenIndex(index)) return;
    TgraPen& pen = FPens[static_cast<size_t>(index)];
    pen.Color = color;
    pen.Width = width;
    pen.PointSize = pointSize;
}

TColor TgraAttribute::GetPenColor(int32_t penNumber) const {
    return GetPenColorAt(PenIndex(penNumber));
}

TColor TgraAttribute::GetPenColorAt(int32_t index) const {
    // The background colour is returned as it is, without the print rule.
    if (!IsPenIndex(index)) return FBackColor;
    return ApplyPrintColorRule(index, FPens[static_cast<size_t>(index)].Color);
}

double TgraAttribute::GetPenWidth(int32_t penNumber) const {
    return GetPenWidthAt(PenIndex(penNumber));
}

double TgraAttribute::GetPenWidthAt(int32_t index) const {
    return IsPenIndex(index) ? FPens[static_cast<size_t>(index)].Width : 0.0;
}

double TgraAttribute::GetPointSize(int32_t penNumber) const {
    return GetPointSizeAt(PenIndex(penNumber));
}

double TgraAttribute::GetPointSizeAt(int32_t index) const {
    return IsPenIndex(index) ? FPens[static_cast<size_t>(index)].PointSize : 0.1;
}

// On paper: with a monochrome threshold every pen prints white or black; with a white tolerance a
// pen that is white or near white prints black, so white lines stay visible. Sums are formed in 64
// bits because the threshold and tolerances are stored as given.
TColor TgraAttribute::ApplyPrintColorRule(int32_t index, TColor color) const {
    if (FPrintColorRuleOn == 0) return color;
    // Indexes 0-8 are pens 1-9; the others are pens 101-356.
    const int64_t tolerance = index <= 8 ? FWhiteTolerance1To9 : FWhiteTolerance101To356;
    const int64_t threshold = FMonochromeThreshold;
    if (threshold < 0 && tolerance < 0) return color;

    int64_t r = color & 0xFF;
    int64_t g = (color >> 8) & 0xFF;
    int64_t b = (color >> 16) & 0xFF;
    if (threshold >= 0) {
        // A channel counts as 255 when it is 255 or when channel + threshold passes 255.
        const auto full = [threshold](int64_t channel) {
            // With threshold 100, 156 counts as full (256 > 255) and 155 does not. The test for
            // 255 matters at threshold 0, where the sum alone would never pass.
            return channel == 255 || channel + threshold > 255;
        };
        // One low channel is enough for black: at threshold 100, pure yellow (255, 255, 0) prints
        // black.
        const bool white = full(r) && full(g) && full(b);
        color = white ? 0xFFFFFF : 0x000000;
        // The tolerance test below has to see the reduced colour, not the original channels. When
        // both rules are on, a pen that came out white is therefore turned black, and every pen of
        // that range prints black.
        r = g = b = white ? 255 : 0;
    }
    // A tolerance of 20 catches colours whose channels are all 235 or more, and 0 catches pure
    // white alone. The light grey (192, 192, 192) of pen 115 turns black from 63 upwards, as 192 +
    // 63 = 255.
    if (tolerance >= 0 && r + tolerance >= 255 && g + tolerance >= 255 && b + tolerance >= 255)
        color = 0x000000;
    return color;
}

} // namespace karvo
