#pragma once
// The records shared by the two DOS-era formats, JWC drawings and JWK symbols, the program-wide
// settings both use when they are written, and the attribute checks applied to what is written.
//
// Coordinates and radii are 32-bit floats: drawing millimetres for a JWC drawing, stored values
// (divided by the symbol's scale they give millimetres) for a JWK symbol. Angles are degrees,
// counter-clockwise. A layer byte holds the layer group in its high and the layer in its low four
// bits, so it is also the layer index 0-255 of the drawing attributes.

#include <array>
#include <cstdint>
#include <string>

namespace karvo {

struct TEntJwcSen {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    uint8_t LineType = 0;
    uint8_t Color = 0;
    uint8_t Layer = 0;
    uint8_t Flag1 = 0, Flag2 = 0, Flag3 = 0; // carried through
    bool operator==(const TEntJwcSen&) const = default;
};

// An arc, circle or ellipse; Flatness is the ratio of the second axis to the first.
struct TEntJwcEnko {
    float CX = 0, CY = 0, Radius = 0, Flatness = 0;
    float StartAngle = 0, EndAngle = 0, Tilt = 0;
    uint8_t LineType = 0;
    uint8_t Color = 0;
    uint8_t Layer = 0;
    uint8_t Flag1 = 0, Flag2 = 0, Flag3 = 0;
    bool operator==(const TEntJwcEnko&) const = default;
};

// A point; a virtual-point slot of a JWC drawing uses X, Y and Layer only.
struct TEntJwcTen {
    float X = 0, Y = 0;
    uint8_t Layer = 0;
    uint8_t Color = 0;
    uint8_t Flag1 = 0, Flag2 = 0;
    bool operator==(const TEntJwcTen&) const = default;
};

inline constexpr uint8_t kJwcVerticalTextFlag = 0x20; // Flag1 of a text

struct TEntJwcMoji2 {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    uint32_t PoolAddress = 0; // where the text lay in the file's text pool
    uint8_t StyleNumber = 0;  // index into the text styles
    uint8_t Layer = 0;
    uint8_t Flag1 = 0; // bit 0x20: vertical writing
    uint8_t Flag2 = 0;
    std::string Text; // Shift-JIS, no control characters
    bool operator==(const TEntJwcMoji2&) const = default;
};

// A text style: pen colour, then width, height and spacing in tenths of a millimetre. A JWC file
// stores unsigned 16-bit words; a JWK symbol's styles come from the settings, whose spacing may be
// negative, so the values are held as signed 32-bit numbers.
struct TEntJwcMojiStyle {
    int32_t Color = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Spacing = 0;
    bool operator==(const TEntJwcMojiStyle&) const = default;
};

struct TEntJwcLayerGroup {
    float Scale = 0;        // the group's drawing scale denominator
    uint8_t EditFlags = 0;  // bit 0: editable
    uint8_t ShowFlags = 0;  // bit 0: shown
    uint8_t WriteLayer = 0; // low four bits: the group's current layer
    std::string Name;       // at most 16 bytes
    bool operator==(const TEntJwcLayerGroup&) const = default;
};

struct TEntJwcLayer {
    uint8_t EditFlags = 0; // bit 0: editable
    uint8_t ShowFlags = 0; // bit 0: shown
    std::string Name;      // at most 8 bytes
    bool operator==(const TEntJwcLayer&) const = default;
};

// One of the ten text kinds of JWK symbols: pen 1..6 and the character sizes in millimetres.
struct TJwkTextKind {
    int32_t Pen = 1;
    double Width = 0;
    double Height = 0;
    double Spacing = 0;
    bool operator==(const TJwkTextKind&) const = default;
};

inline constexpr std::array<TJwkTextKind, 10> DefaultJwkTextKinds{{
    {1, 2.0, 2.0, 0},
    {1, 2.5, 2.5, 0.5},
    {2, 3.0, 3.0, 0.5},
    {2, 4.0, 4.0, 0.5},
    {3, 5.0, 5.0, 1.0},
    {3, 6.0, 6.0, 1.0},
    {4, 7.0, 7.0, 1.0},
    {4, 8.0, 8.0, 1.0},
    {5, 9.0, 9.0, 1.0},
    {5, 10.0, 10.0, 1.0},
}};

// Settings DCLJC and DLTJC: the colour and line type written in place of those a JWC or JWK file
// cannot hold; and the text kinds of JWK symbols (DMJP_n, DMJW_n, DMJH_n, DMJD_n).
inline int32_t JwcDefaultColor = 1;
inline int32_t JwcDefaultLineType = 1;
inline std::array<TJwkTextKind, 10> JwkTextKinds = DefaultJwkTextKinds;

// A colour of 0 or above 6 becomes JwcDefaultColor. A replacement outside what the settings offer
// (1-6; only a hand-edited settings file holds another) is written as 1.
void FixJwcColor(uint8_t& color);
void FixJwcColorWord(uint16_t& color);
// The colour as FixJwcColor; a line type outside 1-9 and 11-18 becomes JwcDefaultLineType (itself
// 1 when it lies outside those ranges).
void FixJwcAttributes(uint8_t& color, uint8_t& lineType);

} // namespace karvo
