#pragma once
// The element records of the JWC and JWK files read from their bytes: inline, because the readers
// take a million of them in one loop.

#include "legacy/jwctype.h"

#include <cstdint>
#include <cstring>

namespace karvo {

inline uint16_t ReadU16(const char* p) {
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}

inline uint32_t ReadU32(const char* p) {
    uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v; // little-endian host
}

inline int32_t ReadI32(const char* p) {
    return static_cast<int32_t>(ReadU32(p));
}

inline float ReadFloat(const char* p) {
    float v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

inline float ReadScaled(const char* p, float factor) {
    return ReadFloat(p) * factor;
}

inline TEntJwcSen ParseJwcLine(const char* p, float factor) {
    TEntJwcSen line;
    line.X1 = ReadScaled(p, factor);
    line.Y1 = ReadScaled(p + 4, factor);
    line.X2 = ReadScaled(p + 8, factor);
    line.Y2 = ReadScaled(p + 12, factor);
    line.LineType = static_cast<uint8_t>(p[16]);
    line.Color = static_cast<uint8_t>(p[17]);
    line.Layer = static_cast<uint8_t>(p[18]);
    line.Flag1 = static_cast<uint8_t>(p[19]);
    line.Flag2 = static_cast<uint8_t>(p[20]);
    line.Flag3 = static_cast<uint8_t>(p[21]);
    return line;
}

inline TEntJwcEnko ParseJwcArc(const char* p, float factor) {
    TEntJwcEnko arc;
    arc.CX = ReadScaled(p, factor);
    arc.CY = ReadScaled(p + 4, factor);
    arc.Radius = ReadScaled(p + 8, factor);
    // Flatness x 10000 as a word; angles in degrees x 65536.
    arc.Flatness = static_cast<float>(ReadU16(p + 12) / 10000.0);
    arc.StartAngle = static_cast<float>(ReadI32(p + 14) / 65536.0);
    arc.EndAngle = static_cast<float>(ReadI32(p + 18) / 65536.0);
    arc.Tilt = static_cast<float>(ReadI32(p + 22) / 65536.0);
    arc.LineType = static_cast<uint8_t>(p[26]);
    arc.Color = static_cast<uint8_t>(p[27]);
    arc.Layer = static_cast<uint8_t>(p[28]);
    arc.Flag1 = static_cast<uint8_t>(p[29]);
    arc.Flag2 = static_cast<uint8_t>(p[30]);
    arc.Flag3 = static_cast<uint8_t>(p[31]);
    return arc;
}

inline TEntJwcTen ParseJwcPoint(const char* p, float factor) {
    TEntJwcTen point;
    point.X = ReadScaled(p, factor);
    point.Y = ReadScaled(p + 4, factor);
    point.Layer = static_cast<uint8_t>(p[8]);
    point.Color = static_cast<uint8_t>(p[9]);
    point.Flag1 = static_cast<uint8_t>(p[10]);
    point.Flag2 = static_cast<uint8_t>(p[11]);
    return point;
}

// JWC stores the pool address as offset and segment words (address = segment x 16 + offset), JWK as
// one 32-bit offset from the start of the pool.
inline TEntJwcMoji2 ParseJwcText(const char* p, float factor, bool segmentAddress) {
    TEntJwcMoji2 text;
    text.X1 = ReadScaled(p, factor);
    text.Y1 = ReadScaled(p + 4, factor);
    text.X2 = ReadScaled(p + 8, factor);
    text.Y2 = ReadScaled(p + 12, factor);
    text.PoolAddress = segmentAddress ? uint32_t{ReadU16(p + 18)} * 16 + ReadU16(p + 16) : ReadU32(p + 16);
    text.StyleNumber = static_cast<uint8_t>(p[20]);
    text.Layer = static_cast<uint8_t>(p[21]);
    text.Flag1 = static_cast<uint8_t>(p[22]);
    text.Flag2 = static_cast<uint8_t>(p[23]);
    return text;
}

} // namespace karvo
