#pragma once
// The drawing-attribute object: how every drawer draws. Display mode, background scheme and colours,
// the grey colour of greyed layers, the auxiliary and base-point switches, the 256 layers, the 265
// pens, the 50 line types and the print colour rules. The program holds exactly one (GraAttribute).
//
// Colours are 0x00BBGGRR (red in the low byte). Pen numbers 1-9 live at table indexes 0-8 and
// 101-356 at 9-264. Line-type numbers 1-9 live at indexes 0-8, 11-19 at 9-17 and 31-62 at 18-49.
// Lengths, widths and point sizes are drawing millimetres.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

using TColor = uint32_t;

// One layer; index = layer group * 16 + layer.
struct TqdxLayer {
    int32_t State = 1; // 1 shown, 2 shown in the grey colour, 3 hidden
    double Scale = 1.0;
    std::string GroupName; // display name "[G] " + group name
    std::string LayerName; // display name "(L) " + layer name
};

struct TgraPen {
    TColor Color = 0;
    double Width = 0;     // line width
    double PointSize = 0; // size of a point drawn with this pen
};

// A repeating pattern: a positive segment is a dash of that length, a negative one a gap of its
// absolute length, 0 a dot. A non-zero amplitude makes a random line (a zig-zag of that amplitude).
struct TgraLineType {
    static constexpr int32_t MaxSegments = 32;
    int32_t SegmentCount = 0; // 0 = solid line
    double Amplitude = 0;
    std::array<double, MaxSegments> Segments{};
    double TotalLength = 0; // length of one repetition
};

// The print colour rules as last set: on or off, and the thresholds (negative = that rule off).
struct TPrintColorRule {
    uint8_t On = 0;
    int32_t MonochromeThreshold = -1;
    int32_t WhiteTolerance1To9 = -1;
    int32_t WhiteTolerance101To356 = -1;
    bool operator==(const TPrintColorRule&) const = default;
};

class TgraAttribute {
public:
    static constexpr int32_t LayerTableSize = 256;
    static constexpr int32_t PenTableSize = 265;
    static constexpr int32_t LineTypeTableSize = 50;

    TgraAttribute();
    virtual ~TgraAttribute() = default;

    // Every default except the auxiliary and base-point switches, then the five table resets.
    void ResetAll();
    void ResetLayers();
    // Every pen gets the foreground colour, then pens 1-9 and 101-116 the colours of the scheme.
    void ResetPenColors();
    void ResetPenWidths();
    void ResetPointSizes();
    void ResetLineTypes();

    // 0 simple (one-pixel lines), 1 detailed (real widths and line-type patterns).
    void SetDrawMode(uint8_t mode) { FDrawMode = mode; }
    uint8_t GetDrawMode() const { return FDrawMode; }
    // 0 white background, 1 black background; any other value changes nothing. The pens keep their
    // colours: callers that want the scheme's pen colours call ResetPenColors afterwards.
    void SetBackMode(int32_t scheme);
    int32_t GetBackMode() const { return FBackMode; }
    TColor GetBackColor() const { return FBackColor; }
    TColor GetForeColor() const { return FForeColor; }
    void SetGrayColor(TColor color) { FGrayColor = color; }
    TColor GetGrayColor() const { return FGrayColor; }
    void SetShowAux(int32_t value) { FShowAux = value != 0 ? 1 : 0; }
    bool GetShowAux() const { return FShowAux != 0; }
    void SetShowBasePoint(int32_t value) { FShowBasePoint = value != 0 ? 1 : 0; }
    bool GetShowBasePoint() const { return FShowBasePoint != 0; }
    // Thresholds and tolerances 0..255, negative = off; stored as given.
    void SetPrintColorRule(uint8_t on, int32_t monochromeThreshold, int32_t whiteTolerance1To9,
                           int32_t whiteTolerance101To356);
    TPrintColorRule GetPrintColorRule() const {
        return {FPrintColorRuleOn, FMonochromeThreshold, FWhiteTolerance1To9, FWhiteTolerance101To356};
    }

    // Layers. Outside 0..255 the setters do nothing and the getters give state 1, scale 1.0 and
    // empty names. A state outside 1..3 becomes 1, a scale <= 0 becomes 1.0.
    void SetLayer(int32_t index, int32_t state, double scale, const std::string& groupName,
                  const std::string& layerName);
    void SetLayerStateScale(int32_t index, int32_t state, double scale);
    void SetLayerState(int32_t index, int32_t state);
    int32_t GetLayerState(int32_t index) const;
    double GetLayerScale(int32_t index) const;
    std::string GetGroupName(int32_t index) const;
    std::string GetLayerName(int32_t index) const;

    // Pens by pen number or by table index. A number that is not a pen, or an index outside
    // 0..264, is ignored by the setters and gives the background colour, width 0 and point size
    // 0.1 from the getters. Colours are read through the print colour rules.
    static int32_t PenIndex(int32_t penNumber);
    void SetPen(int32_t penNumber, TColor color, double width, double pointSize);
    void SetPenAt(int32_t index, TColor color, double width, double pointSize);
    TColor GetPenColor(int32_t penNumber) const;
    TColor GetPenColorAt(int32_t index) const;
    double GetPenWidth(int32_t penNumber) const;
    double GetPenWidthAt(int32_t index) const;
    double GetPointSize(int32_t penNumber) const;
    double GetPointSizeAt(int32_t index) const;

    // Line types by table index: an index outside 0..49 is ignored by the setters and gives 0 from
    // the getters. The setters leave the total length alone: call UpdateLineTypeLength afterwards.
    static int32_t LineTypeIndex(int32_t number);
    // A count outside 0..32 (a damaged settings file) is kept to 0..32, as is every count read.
    void SetLineTypeCount(int32_t index, int32_t count);
    void SetLineTypeAmplitude(int32_t index, double amplitude);
    // Stores segment i when 0 <= i < the record's count.
    void SetLineTypeSegment(int32_t index, int32_t i, double length);
    void UpdateLineTypeLength(int32_t index);
    int32_t GetLineTypeCountAt(int32_t index) const;
    double GetLineTypeAmplitudeAt(int32_t index) const;
    // Segment i; 0 when i is outside 0..count-1.
    double GetLineTypeSegmentAt(int32_t index, int32_t i) const;

    // Line types by line-type number; a number that is not a line type gives 0.
    int32_t GetLineTypeCount(int32_t number) const;
    double GetLineTypeAmplitude(int32_t number) const;
    // Copies the record's segments into `segments` and returns their count.
    int32_t GetLineTypeSegments(int32_t number,
                                std::array<double, TgraLineType::MaxSegments>& segments) const;
    double GetLineTypeLength(int32_t number) const;

private:
    TColor ApplyPrintColorRule(int32_t index, TColor color) const;

    uint8_t FDrawMode = 0;
    uint8_t FPrintColorRuleOn = 0;
    int32_t FMonochromeThreshold = -1;
    int32_t FWhiteTolerance1To9 = -1;
    int32_t FWhiteTolerance101To356 = -1;
    int32_t FBackMode = 0;
    TColor FBackColor = 0xFFFFFF;
    TColor FForeColor = 0x000000;
    TColor FGrayColor = 0x808080;
    uint8_t FShowAux = 0;
    uint8_t FShowBasePoint = 0;
    std::vector<TqdxLayer> FLayers;
    std::vector<TgraPen> FPens;
    std::vector<TgraLineType> FLineTypes;
};

} // namespace karvo
