/*
 * Maps the pen and line-type tables of a drawing onto the fixed row order of the settings tables.
 * Each source table has its own loop, bounded both by its block of rows and by the entries
 * present, so a short table leaves its remaining rows unset. The printerSet flag picks between the
 * screen and printer fields where an entry has both, and lengths are scaled to millimetres on the
 * way.
 */
#include "dialogs/SettingsImport.h"

#include "jww/JwwPenUnits.h"
#include "jww/jwwunit.h"

#include <algorithm>

namespace karvo {

namespace {

// The dashes of a pattern word at `bitLength` mm per bit.
TLineTypeValues PatternType(int32_t pattern, double bitLength, double amplitude) {
    TLineTypeValues type;
    type.Amplitude = amplitude;
    // The decoder fills this array and returns how many cells it used; its 32 cells match those of
    // Segments, so the copy fits.
    std::array<double, 32> segments{};
    type.Count = DecodeLineTypePattern(static_cast<uint32_t>(pattern), bitLength, segments);
    std::copy(segments.begin(), segments.end(), type.Segments.begin());
    return type;
}

} // namespace

bool CanImportFromJww(const TJwwData* doc) {
    return doc != nullptr && !doc->PenSettings.empty() && doc->Header.LineWidthMode != 0;
}

std::array<std::optional<TPenValues>, kPenRows> JwwPenRows(const TJwwData& doc, bool printerSet,
                                                           double dotSize) {
    std::array<std::optional<TPenValues>, kPenRows> rows;
    // Entry 0 is passed over: pens 1 to 9 go to rows 0 to 8. The point radius comes from the
    // printer field in both sets.
    for (size_t k = 1; k <= 9 && k < doc.PenSettings.size(); ++k) {
        const TEntJwwPen& pen = doc.PenSettings[k];
        const int32_t width = printerSet ? pen.PrinterWidth : pen.ScreenWidth;
        rows[k - 1] = TPenValues{printerSet ? pen.PrinterColor : pen.ScreenColor, width * dotSize,
                                 k == 9 ? 0.18 : pen.PrinterPointRadius};
    }
    for (size_t k = 1; k <= 256 && k < doc.SxfColors.size(); ++k) {
        const TEntJwwColorExNo& color = doc.SxfColors[k];
        const int32_t width = printerSet ? color.PrinterWidth : color.ScreenWidth;
        // Colour 1 goes to row 9, right after the nine pens, and colour 256 to row 264, the last
        // one. A stored width of 25 becomes 0.25 mm.
        rows[k + 8] =
            TPenValues{printerSet ? color.PrinterColor : color.ScreenColor, width * 0.01, color.PointRadius};
    }
    return rows;
}

std::array<std::optional<TLineTypeValues>, kLineTypeRows> JwwLineTypeRows(const TJwwData& doc,
                                                                          bool printerSet, double unit) {
    std::array<std::optional<TLineTypeValues>, kLineTypeRows> rows;
    // The solid line has no dashes, so a default value with count 0 describes it; it is set even
    // if the drawing has no line-type tables.
    rows[0] = TLineTypeValues{};
    // Patterns of types 2 ... 9 and 16 ... 19: word, unit, screen pitch, printer pitch.
    for (size_t k = 0; k < 8 && k < doc.LineTypeSettings.size(); ++k) {
        const auto& e = doc.LineTypeSettings[k];
        rows[1 + k] = PatternType(e[0], (printerSet ? e[3] : e[2]) * unit, 0);
    }
    // Random lines 11 ... 15: word, screen amplitude and pitch, printer amplitude and pitch.
    for (size_t k = 0; k < 5 && k < doc.RandomLineSettings.size(); ++k) {
        const auto& e = doc.RandomLineSettings[k];
        // The five random lines take rows 9 to 13, following the patterns in rows 1 to 8; the
        // double-length types continue at row 14.
        rows[9 + k] = PatternType(e[0], (printerSet ? e[4] : e[2]) * unit, (printerSet ? e[3] : e[1]) * unit);
    }
    for (size_t k = 0; k < 4 && k < doc.DoubleLineSettings.size(); ++k) {
        const auto& e = doc.DoubleLineSettings[k];
        rows[14 + k] = PatternType(e[0], (printerSet ? e[3] : e[2]) * unit, 0);
    }
    // SXF types 31 ... 62, the same in both sets.
    for (size_t k = 1; k <= 32 && k < doc.SxfLineTypes.size(); ++k) {
        const TEntJwwLineTypeExNo& sxf = doc.SxfLineTypes[k];
        TLineTypeValues type;
        type.Count = std::clamp(sxf.SegmentCount, 0, 10);
        for (int32_t j = 0; j < type.Count; ++j) {
            const double length = sxf.Segments[static_cast<size_t>(j)];
            // The sign tells gap from stretch: stored lengths 5, 2, 1, 2 become 5, -2, 1, -2.
            type.Segments[static_cast<size_t>(j)] = j % 2 == 1 ? -length : length;
        }
        // Entry 1 goes to row 18 and entry 32 to row 49, the end of the table.
        rows[17 + k] = type;
    }
    return rows;
}

} // namespace karvo
