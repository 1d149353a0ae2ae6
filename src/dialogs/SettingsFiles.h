#pragma once
// The colour settings file ".col" and the line-type settings file ".ltp": Shift-JIS text with CR LF
// line ends under one "[Disp]" section, keyed as the settings file keys the pen and line-type
// tables. Pen index n (0 ... 264) is pen 1 ... 9 or 101 ... 356 in table order; line-type index n
// (0 ... 49) is the table's record n.

#include "foundation/UnitGraAtt.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace karvo {

inline constexpr int32_t kPenRows = TgraAttribute::PenTableSize;
inline constexpr int32_t kLineTypeRows = TgraAttribute::LineTypeTableSize;
inline constexpr int32_t kPatternCells = 32;

// The ranges the settings dialog holds pens and line types to.
TColor ClampColor(int64_t color);         // 0 ... 0xFFFFFF
double ClampPenWidth(double width);       // 0 ... 500 mm
double ClampPointRadius(double radius);   // 0.01 ... 500 mm
int32_t ClampPatternCount(int64_t count); // 0 ... 32
// A number as the settings dialog and its files show it: 15 significant digits, no trailing zeros.
std::string SettingNumber(double x);

struct TPenValues {
    int64_t Color = 0;
    double Width = 0;
    double PointSize = 0;
};
using TPenTable = std::array<TPenValues, kPenRows>;

// The whole ".col" text: "[Disp]", then COLn, WIDn and TENn of every pen, each held to its range.
std::string ColorSettingsText(const TPenTable& pens);

// What a ".col" file holds for one pen: a key that is missing (or empty) leaves its value unset.
struct TPenFileEntry {
    std::optional<TColor> Color;
    std::optional<double> Width;
    std::optional<double> PointSize;
};
using TPenFileTable = std::array<TPenFileEntry, kPenRows>;
// False, with nothing read, when the file cannot be read. Values are held to their ranges.
bool ReadColorSettings(const std::string& path, TPenFileTable& pens);

struct TLineTypeValues {
    double Amplitude = 0;
    int64_t Count = 0;
    std::array<double, kPatternCells> Segments{};
};
using TLineTypeTable = std::array<TLineTypeValues, kLineTypeRows>;

// The whole ".ltp" text: "[Disp]", LTPMD (not above 0 -> 1, above 500 -> 500), then LTAn, LTSn and
// the count's LTn_Pm of every line type. The count is held to 0 ... 32: the table holds no more.
std::string LineTypeSettingsText(double unit, const TLineTypeTable& types);

// What a ".ltp" file holds for one line type: amplitude and count 0 when missing, the count held
// to 0 ... 32, a missing pattern value unset.
struct TLineTypeFileEntry {
    double Amplitude = 0;
    int32_t Count = 0;
    std::array<std::optional<double>, kPatternCells> Segments{};
};
struct TLineTypeFile {
    std::optional<std::string> UnitText; // LTPMD as written
    std::array<TLineTypeFileEntry, kLineTypeRows> Types{};
};
// False, with nothing read, when the file cannot be read.
bool ReadLineTypeSettings(const std::string& path, TLineTypeFile& file);

} // namespace karvo
