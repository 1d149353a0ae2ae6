#pragma once
// The lines of the element information report for the elements of a JWW-family drawing, in
// Shift-JIS. Each formatter fills the lines s .. s + n - 1 of a list its caller has sized and
// touches no other line; every line is its label, the value and the unit joined without blanks.
//
// Coordinates are shown as stored ("図寸") and divided by the layer scale of the element's own
// layer in the attribute object ("実寸"); an area is divided twice. Fixed numbers are
// FormatNumber17; general numbers have at most 15 significant digits and an exponent below 0.00001
// and from 1e15 on.
//
// TEntJwwMoji2 and TEntJwwSunpo2 are the JWW records under other names, so the texts and
// dimensions of every document have one formatter each.

#include "foundation/jwwtype_records.h"
#include "legacy/LegacyPick.h"

#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

using TInfoLines = std::vector<std::string>;

// The number of lines each formatter fills.
constexpr int32_t kSenInfoLines = 19;
constexpr int32_t kEnkoInfoLines = 20;
constexpr int32_t kTenInfoLines = 16;
constexpr int32_t kMojiInfoLines = 26;
constexpr int32_t kSunpoInfoLines = 47;
constexpr int32_t kSxfSunpoInfoLines = 160;
constexpr int32_t kSolidInfoLines = 39;
constexpr int32_t kArcSolidInfoLines = 22;

int32_t SunpoInfoLineCount(const TEntJwwSunpo& dim);
int32_t SolidInfoLineCount(const TEntJwwSolid& solid);

void FormatSenInfo(int32_t s, const TEntJwwSen& line, TInfoLines& lines);
void FormatEnkoInfo(int32_t s, const TEntJwwEnko& arc, TInfoLines& lines);
void FormatTenInfo(int32_t s, const TEntJwwTen& point, TInfoLines& lines);
void FormatMojiInfo(int32_t s, const TEntJwwMoji& text, TInfoLines& lines);
void FormatSunpoInfo(int32_t s, const TEntJwwSunpo& dim, TInfoLines& lines);
void FormatSolidInfo(int32_t s, const TEntJwwSolid& solid, TInfoLines& lines);

inline void FormatMoji2Info(int32_t s, const TEntJwwMoji2& text, TInfoLines& lines) {
    FormatMojiInfo(s, text, lines);
}
inline void FormatSunpo2Info(int32_t s, const TEntJwwSunpo2& dim, TInfoLines& lines) {
    FormatSunpoInfo(s, dim, lines);
}

// The report of an element of a JWC drawing or JWK symbol (the view says which) that a hit test
// found; empty when the pick names no element. Line 1 is "要素番号：" and the element index + 1, or
// the slot of a virtual point.
constexpr size_t kLegacyLineInfoLines = 18;
constexpr size_t kLegacyArcInfoLines = 18;
constexpr size_t kLegacyPointInfoLines = 9;
constexpr size_t kLegacyVirtualPointInfoLines = 8;
constexpr size_t kJwcTextInfoLines = 23;
constexpr size_t kJwkTextInfoLines = 19;
TInfoLines LegacyElementReport(const LegacyDrawingView& drawing, const TLegacyPick& pick);

// The general number form of the reports ("1.5E-6", "1E15", "0" for -0, "NAN", "INF", "-INF").
std::string ReportGeneral(double x);

} // namespace karvo
