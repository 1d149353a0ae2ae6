/*
 * Turns pen and line-type tables into settings text and reads such files back key by key. The
 * writers return the whole text and leave saving it to the caller. The readers first test that the
 * file can be read, then look up each key on its own, so missing keys and key order do no harm.
 * Colours, widths, radii and pattern counts pass through the same clamps in both directions, while
 * amplitudes and pattern lengths are taken as they are.
 */
#include "dialogs/SettingsFiles.h"

#include "foundation/Func_.h"
#include "foundation/UnitIni.h"
#include "platform/Files.h"

#include <algorithm>

namespace karvo {

namespace {

constexpr const char* kSection = "Disp";
// Values are read as the settings file's are: at most 21 characters.
constexpr int kValueBuffer = 22;
// More than any settings file needs; a bigger file is no settings file.
constexpr uint64_t kMaxFileBytes = 16u << 20;

// The file is read whole at the first key: a file that cannot be read changes nothing.
bool Readable(const std::string& path) {
    std::string bytes;
    return ReadFileBytes(path, bytes, kMaxFileBytes);
}

std::optional<std::string> Value(const std::string& path, const std::string& key) {
    std::string value;
    if (!ReadIniString(kSection, key, value, path, kValueBuffer)) return std::nullopt;
    return value;
}

void AddLine(std::string& text, const std::string& key, const std::string& value) {
    text += key;
    text += '=';
    text += value;
    text += "\r\n";
}

} // namespace

// Clamped while still 64 bits wide, so a value too big for the colour type cannot wrap: -1 gives 0
// and 0x1000000 gives 0xFFFFFF.
TColor ClampColor(int64_t color) {
    return static_cast<TColor>(std::clamp<int64_t>(color, 0, 0xFFFFFF));
}

double ClampPenWidth(double width) {
    return std::clamp(width, 0.0, 500.0);
}

double ClampPointRadius(double radius) {
    return std::clamp(radius, 0.01, 500.0);
}

int32_t ClampPatternCount(int64_t count) {
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, kPatternCells));
}

std::string SettingNumber(double x) {
    return FormatGeneral15(x, -5);
}

std::string ColorSettingsText(const TPenTable& pens) {
    std::string text = "[Disp]\r\n";
    for (int32_t n = 0; n < kPenRows; ++n) {
        const TPenValues& pen = pens[static_cast<size_t>(n)];
        // Keys carry the row index, not the pen number: pen 101 is row 9 and is written as COL9.
        const std::string index = std::to_string(n);
        AddLine(text, "COL" + index, std::to_string(ClampColor(pen.Color)));
        AddLine(text, "WID" + index, SettingNumber(ClampPenWidth(pen.Width)));
        AddLine(text, "TEN" + index, SettingNumber(ClampPointRadius(pen.PointSize)));
    }
    return text;
}

bool ReadColorSettings(const std::string& path, TPenFileTable& pens) {
    if (!Readable(path)) return false;
    for (int32_t n = 0; n < kPenRows; ++n) {
        // The table is not reset here: an entry whose key is missing keeps what the caller had in
        // it, so only a fresh table shows missing keys as unset.
        TPenFileEntry& pen = pens[static_cast<size_t>(n)];
        const std::string index = std::to_string(n);
        if (auto v = Value(path, "COL" + index)) pen.Color = ClampColor(StrToIntZero(*v));
        if (auto v = Value(path, "WID" + index)) pen.Width = ClampPenWidth(StrToFloatZero(*v));
        if (auto v = Value(path, "TEN" + index)) pen.PointSize = ClampPointRadius(StrToFloatZero(*v));
    }
    return true;
}

std::string LineTypeSettingsText(double unit, const TLineTypeTable& types) {
    std::string text = "[Disp]\r\n";
    // 0 and -2 are written as 1, 800 as 500, and 0.3 stays 0.3.
    AddLine(text, "LTPMD", SettingNumber(unit <= 0 ? 1 : std::min(unit, 500.0)));
    for (int32_t n = 0; n < kLineTypeRows; ++n) {
        const TLineTypeValues& type = types[static_cast<size_t>(n)];
        const std::string index = std::to_string(n);
        // The held count is both written and used as the loop limit, so LTS always agrees with the
        // pattern keys that follow and m stays inside Segments.
        const int32_t count = ClampPatternCount(type.Count);
        AddLine(text, "LTA" + index, SettingNumber(type.Amplitude));
        AddLine(text, "LTS" + index, std::to_string(count));
        for (int32_t m = 0; m < count; ++m)
            AddLine(text, "LT" + index + "_P" + std::to_string(m),
                    SettingNumber(type.Segments[static_cast<size_t>(m)]));
    }
    return text;
}

bool ReadLineTypeSettings(const std::string& path, TLineTypeFile& file) {
    if (!Readable(path)) return false;
    // Reset only after the file proved readable: a failed read leaves the caller's data alone, and
    // a successful one leaves nothing from an earlier file.
    file = TLineTypeFile{};
    file.UnitText = Value(path, "LTPMD");
    for (int32_t n = 0; n < kLineTypeRows; ++n) {
        TLineTypeFileEntry& type = file.Types[static_cast<size_t>(n)];
        const std::string index = std::to_string(n);
        if (auto v = Value(path, "LTA" + index)) type.Amplitude = StrToFloatZero(*v);
        // The count has to be read before the pattern values because it limits their loop. Without
        // LTS it stays 0 and no pattern key is looked up; 40 is read as 32.
        if (auto v = Value(path, "LTS" + index)) type.Count = ClampPatternCount(StrToIntZero(*v));
        for (int32_t m = 0; m < type.Count; ++m)
            if (auto v = Value(path, "LT" + index + "_P" + std::to_string(m)))
                type.Segments[static_cast<size_t>(m)] = StrToFloatZero(*v);
    }
    return true;
}

} // namespace karvo
