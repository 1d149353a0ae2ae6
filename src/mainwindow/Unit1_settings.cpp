/*
 * Reads the program's settings from an INI file and writes them back. Lists of keys tie each name
 * to the address of a variable, and one visitor for reading and one for writing choose the text
 * form by the variable's type. Values live in TMainSettings, in program-wide variables and in the
 * drawing attributes. Defaults must be set before reading, since a missing key mostly leaves its
 * variable alone; corrections follow once the sections are read. Writing builds the whole text in
 * memory and then hands it over in one piece.
 */
#include "mainwindow/Unit1_settings.h"

#include "foundation/Func_.h"
#include "foundation/UnitGval.h"
#include "foundation/UnitIni.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "platform/AtomicFile.h"
#include "platform/SecretStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <variant>

namespace karvo {
namespace {

// Buffer sizes of the reads: the value arrives cut to one byte less.
constexpr int NumberBuffer = 22;
constexpr int PathBuffer = 512;
constexpr int FolderBuffer = 255;
constexpr int HistoryBuffer = 256;
// A password typed in the clear is cut like any 255-byte value; its protected form (prefix, nonce,
// tag and Base64: 4/3 of the password plus about 70 bytes) needs more room to arrive whole.
constexpr int PasswordBuffer = 255;
// Used for the first read of the password, whatever form it has. A protected value cut short could
// not be opened again.
constexpr int ProtectedPasswordBuffer = 1024;

// The history keys run from CB0 to CB29. Reading and writing share this limit.
constexpr int HistoryKeys = 30;
constexpr char Eol[] = "\r\n";

// The QDX password: clear text in memory, protected in the file.
struct TSecretSlot {
    // Wrapped in a type of its own so that the visitors can tell a password from an ordinary
    // string. A bare std::string* would take the plain string branch, which writes the text as it
    // stands.
    std::string* Plain;
};

using TSlot = std::variant<int32_t*, std::optional<int32_t>*, double*, std::string*, bool*, TSecretSlot>;

// One key of a section with the variable behind it. The pointer's type alone decides how the value
// is read and written, so changing the type of a setting also changes its text in the file. The
// variable must outlive the list.
struct TKey {
    const char* Name;
    TSlot Slot;
    // Counts only for strings and passwords; numbers and bools are read with NumberBuffer whatever
    // stands here.
    int BufferSize = NumberBuffer;
};

// The keys of each section in the order the file holds them; the same lists serve reading and
// writing, so the two cannot drift apart. They point into `s` and into program-wide variables.
std::vector<TKey> FormKeys(TFormPlaces& f) {
    // The F09_1 to F09_9 values are program-wide and not part of the places passed in, though they
    // share the section with them.
    TRoundingSettings& r = RoundingSettings;
    return {
        {"F01_X", &f.Main.Left},        {"F01_Y", &f.Main.Top},
        {"F01_W", &f.Main.Width},       {"F01_H", &f.Main.Height},
        {"F01P2W", &f.LeftPaneWidth},   {"F01P3H", &f.LayerPaneHeight},
        {"F02_X", &f.Settings.Left},    {"F02_Y", &f.Settings.Top},
        {"F03_X", &f.Print.Left},       {"F03_Y", &f.Print.Top},
        {"F04_X", &f.Password.Left},    {"F04_Y", &f.Password.Top},
        {"F05_X", &f.SplitPrint.Left},  {"F05_Y", &f.SplitPrint.Top},
        {"F06_X", &f.Batch.Left},       {"F06_Y", &f.Batch.Top},
        {"F06_W", &f.Batch.Width},      {"F06_H", &f.Batch.Height},
        {"F07_X", &f.BatchPrint.Left},  {"F07_Y", &f.BatchPrint.Top},
        {"F07_W", &f.BatchPrint.Width}, {"F07_H", &f.BatchPrint.Height},
        {"F08_X", &f.Browser.Left},     {"F08_Y", &f.Browser.Top},
        {"F08_W", &f.Browser.Width},    {"F08_H", &f.Browser.Height},
        {"F09_X", &f.Rounding.Left},    {"F09_Y", &f.Rounding.Top},
        {"F10_X", &f.IndexPrint.Left},  {"F10_Y", &f.IndexPrint.Top},
        {"F09_1", &r.CoordDecimals},    {"F09_2", &r.CoordMethod},
        {"F09_3", &r.ToleranceIndex},   {"F09_4", &r.RadiusDecimals},
        {"F09_5", &r.RadiusMethod},     {"F09_6", &r.AngleDecimals},
        {"F09_7", &r.AngleMethod},      {"F09_8", &r.TextDecimals},
        {"F09_9", &r.TextMethod},       {"FMM_X", &f.Memo.Left},
        {"FMM_Y", &f.Memo.Top},         {"FMM_W", &f.Memo.Width},
        {"FMM_H", &f.Memo.Height},      {"FMM_U", &f.MemoUpperPaneHeight},
    };
}

// Strings that hold a path name their own buffer size here, since the default of 22 would cut them
// to 21 bytes.
std::vector<TKey> FileKeys(TMainSettings& s) {
    return {
        {"ZUMEN", &s.DrawingFolder, PathBuffer},
        {"SET01", &s.ColorSettingsFile, PathBuffer},
        {"SET02", &s.LineTypeSettingsFile, PathBuffer},
        {"BOOTJ", &s.JwCadProgram, PathBuffer},
        {"WTIME", &s.PollInterval},
        {"IMGFL", &s.ImageFolder, PathBuffer},
        {"IMGMD", &s.ImageSizeMode},
        {"IMG_X", &s.ImageWidth},
        {"IMG_Y", &s.ImageHeight},
        {"IMGBP", &s.BmpColorMode},
        {"IMGCC", &s.ColorReduction},
        {"IMGCD", &s.DitherOnReduction},
        {"IMGCM", &s.ImageMonoThreshold},
        {"IMGGI", &s.GifInterlace},
        {"IMGGT", &s.GifTransparent},
        {"IMGJM", &s.JpegProgressive},
        {"IMGJV", &s.JpegQuality},
        {"IMGTM", &s.TiffCompression},
        {"IMGFM", &s.FpxMode},
        {"IMGFV", &s.FpxQuality},
        {"IMGMB", &s.MetafileFillBack},
        {"IMGRF", &s.ImagesToSubfolder},
        {"IMGRP", &s.ImageSubfolder, PathBuffer},
        {"ZAHFL", &s.CoordFileFolder, PathBuffer},
        {"QDXC1", &s.QdxLock},
        {"QDXC2", &s.QdxBindBmp},
        {"QDXPS", TSecretSlot{&s.QdxPassword}, PasswordBuffer},
        {"REN_I", &s.BatchInputFolder, FolderBuffer},
        {"REN_O", &s.BatchOutputFolder, FolderBuffer},
        {"REN_L", &s.BatchListFolder, FolderBuffer},
        {"REN_B", &s.BatchToOutputFolder},
    };
}

// The scalar keys of [Disp]; the key families follow them in the file.
std::vector<TKey> DisplayKeys(TMainSettings& s) {
    // The entries without "s." point at program-wide variables. On writing, their present values
    // go to the file, whatever settings object the caller passes.
    return {
        {"DMODE", &s.DisplayMode},         {"ORDER", &s.DrawOrder},        {"DHOJO", &s.ShowAuxLines},
        {"DKIJU", &s.ShowBasePoint},       {"MWHL1", &s.WheelReverse},     {"MWHL2", &s.WheelZoomRatio},
        {"MWHLS", &WheelCancelsDraw},      {"MSEAR", &s.PickSize},         {"COLBK", &s.BackgroundMode},
        {"COLJW", &s.JwwPenSource},        {"COLSL", &s.SelectColor},      {"LTPMD", &s.LineTypeUnit},
        {"LTPJW", &s.JwwLineTypeSource},   {"C300D", &s.Use300Dpi},        {"KETAC", &s.RoundDigits},
        {"MARUC", &s.RoundTruncate},       {"LZERO", &s.KeepZeroLength},   {"SEIDC", &s.SnapTolerance},
        {"COLJC", &s.ResetPensOnJwc},      {"COLJS", &s.ResetPensOnJws},   {"LTPJC", &s.ResetLineTypesOnJwc},
        {"LTPJS", &s.ResetLineTypesOnJws}, {"DCLJC", &JwcDefaultColor},    {"DLTJC", &JwcDefaultLineType},
        {"DCLJW", &DefaultJwwColor},       {"DLTJW", &DefaultJwwLineType}, {"DMJRF", &RefStringsEnabled},
    };
}

// Takes no argument because the four values are program-wide. ThumbnailMaxElements is stored here
// although the settings dialog edits it too.
std::vector<TKey> BrowserKeys() {
    return {
        {"T", &BrowseFileType},
        {"X", &BrowseColumns},
        {"Y", &BrowseRows},
        {"ZMAX", &ThumbnailMaxElements},
    };
}

// Writing uses this list on the Print part of the settings, while reading goes through
// ReadPrintSettings and not through ReadMainSettings.
std::vector<TKey> PrintKeys(TPrintSettings& p) {
    return {
        {"STYLE", &p.PrintStyle},        {"SCALE", &p.PrintScale},        {"ANGLE", &p.PrintAngle},
        {"OFSTX", &p.PrintOffsetX},      {"OFSTY", &p.PrintOffsetY},      {"MONO", &p.PrintMono},
        {"SIKI0", &p.MonoThreshold},     {"WHI1", &p.WhiteToBlack},       {"SIKI1", &p.WhiteThreshold},
        {"WHI2", &p.SxfWhiteToBlack},    {"SIKI2", &p.SxfWhiteThreshold}, {"REN1", &p.PrintPerLayerGroup},
        {"REN2", &p.PrintAsOneDocument},
    };
}

// Joins several lambdas into one object whose call operator is picked by argument type. std::visit
// then needs a match for each alternative of TSlot, so a new slot type without a branch fails to
// compile and is not silently skipped.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Lets Overloaded{...} work out its own parameters; the types of lambdas cannot be written by
// hand.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// ---- Reading ----------------------------------------------------------------------------------

class SettingsReader {
public:
    SettingsReader(const std::string& path, const char* section) : path_(path), section_(section) {}

    // The result tells whether the key was there. The readers below test it before they touch
    // their target, which is how defaults survive a missing key.
    bool Read(const std::string& key, std::string& value, int bufferSize = NumberBuffer) const {
        return ReadIniString(section_, key, value, path_, bufferSize);
    }
    // The target is left alone when the key is missing, but a key that is there replaces it even
    // if its text is no number, in which case it becomes 0.
    bool ReadInt(const std::string& key, int32_t& value) const {
        std::string text;
        if (!Read(key, text)) return false;
        value = StrToIntZero(text);
        return true;
    }
    bool ReadDouble(const std::string& key, double& value) const {
        std::string text;
        if (!Read(key, text)) return false;
        value = StrToFloatZero(text);
        return true;
    }

    // Fills the variables behind a list from this reader's section. keyFolder matters only for a
    // password slot; a list without one may be read with an empty string.
    void ReadKeys(const std::vector<TKey>& keys, const std::string& keyFolder) const {
        for (const TKey& key : keys) {
            std::visit(Overloaded{
                           [&](int32_t* p) { ReadInt(key.Name, *p); },
                           [&](std::optional<int32_t>* p) {
                               // An optional stays as it was when its key is missing. The writer
                               // leaves out the line of an empty one, so "not set" survives a
                               // round trip.
                               int32_t value = 0;
                               if (ReadInt(key.Name, value)) *p = value;
                           },
                           [&](double* p) { ReadDouble(key.Name, *p); },
                           // Read through a copy: a missing key must leave the default.
                           [&](std::string* p) {
                               std::string text;
                               if (Read(key.Name, text, key.BufferSize)) *p = text;
                           },
                           [&](bool* p) {
                               std::string text;
                               if (Read(key.Name, text)) *p = StrToBoolLoose(text);
                           },
                           [&](TSecretSlot p) { ReadSecret(key, *p.Plain, keyFolder); },
                       },
                       key.Slot);
        }
    }

private:
    // A value in the protected form is unprotected; any other is an old clear-text value, taken as
    // it stands and written protected at the next close. A protected value that does not open (a
    // file from another user, a lost key) gives no password.
    void ReadSecret(const TKey& key, std::string& plain, const std::string& keyFolder) const {
        // The first read has room for the longer protected form. If the text turns out to be in
        // the clear it is read again with the key's own size, which cuts it to 254 bytes.
        std::string text;
        if (!Read(key.Name, text, ProtectedPasswordBuffer)) return;
        if (IsProtectedSecret(text)) {
            // Cleared on failure, so that neither an older password nor a partial result stays in
            // memory as if it came from this file.
            if (!UnprotectSecret(text, keyFolder, plain)) plain.clear();
        } else if (Read(key.Name, text, key.BufferSize)) {
            plain = text;
        }
    }

    // Only a reference, so the path string must outlive the reader; the section name is copied.
    const std::string& path_;
    std::string section_;
};

void ReadJwkTextKinds(const SettingsReader& disp, std::array<TJwkTextKind, 10>& kinds) {
    // Sizes are stored in tenths of a millimetre.
    const auto readTenths = [&](const std::string& key, int32_t low, int32_t high, double& mm) {
        // A missing key leaves the default. Otherwise the whole number is limited first and
        // divided afterwards: 35 gives 3.5 mm, and 6000 with an upper limit of 5000 gives 500.0
        // mm.
        int32_t tenths = 0;
        if (disp.ReadInt(key, tenths)) mm = std::clamp(tenths, low, high) / 10.0;
    };
    for (int n = 1; n <= 10; ++n) {
        TJwkTextKind& kind = kinds[static_cast<size_t>(n - 1)];
        const std::string suffix = std::to_string(n);
        // A pen outside 1 to 6 falls back to 1 and not to the nearest limit, so 7 becomes 1. The
        // test is skipped when the key is missing.
        if (disp.ReadInt("DMJP_" + suffix, kind.Pen) && (kind.Pen < 1 || kind.Pen > 6)) kind.Pen = 1;
        readTenths("DMJW_" + suffix, 1, 5000, kind.Width);
        readTenths("DMJH_" + suffix, 1, 5000, kind.Height);
        // Spacing alone may be negative: -1000 to 5000 is -100.0 to 500.0 mm, while width and
        // height start at 0.1 mm.
        readTenths("DMJD_" + suffix, -1000, 5000, kind.Spacing);
    }
}

// Brings values a hand-edited file may hold into the range the program works with. Limits are
// applied to the nearest end (RoundDigits 9 becomes 6), switches become 0 or 1, and an unusable
// zoom ratio or pick size gets a fixed value. The zoom test is written as "not greater than 0" so
// that it also catches a NaN.
void CorrectSettings(TMainSettings& s) {
    s.RoundDigits = std::clamp(s.RoundDigits, 0, 6);
    if (s.RoundTruncate != 0) s.RoundTruncate = 1;
    if (s.KeepZeroLength != 0) s.KeepZeroLength = 1;
    s.SnapTolerance = std::clamp(s.SnapTolerance, 0, 6);
    // The wheel zooms by this ratio and back by its inverse: 0 or less would divide by zero or
    // flip the view, and 1 would not zoom at all.
    if (!(s.WheelZoomRatio > 0) || s.WheelZoomRatio == 1) s.WheelZoomRatio = 2.0;
    // The pick tolerance must cover at least a pixel.
    if (s.PickSize <= 0) s.PickSize = 5;
}

// ---- Writing ----------------------------------------------------------------------------------

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The reader trims blanks around a value and removes one pair of enclosing quotes; a value that
// would lose something that way is written inside double quotes, which the reader removes again.
// A value holding a line break cannot be one line of the file and is written empty.
std::string StoredString(const std::string& value) {
    // The length 3 is needed because the NUL belongs to the set; without it the view would end in
    // front of that character and a NUL in the value would pass.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return {};
    // At least two characters are needed for a pair, so a lone quote is not treated as enclosed.
    // For 'abc' the outer double quotes are added, the reader strips those and the single quotes
    // remain.
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    // An empty value stays bare, since it has no first or last character to protect.
    if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || quoted))
        return '"' + value + '"';
    return value;
}

// Collects the text of the file in memory, section by section, in the order of the calls. Nothing
// reaches the disk from here.
class SettingsWriter {
public:
    explicit SettingsWriter(const std::string& keyFolder) : keyFolder_(keyFolder) {}

    void Section(const char* name, bool first = false) {
        if (!first) text_ += Eol; // the empty line after the previous section
        text_ += '[';
        text_ += name;
        text_ += ']';
        text_ += Eol;
    }
    // Puts the value down as it is. Strings that come from the user must go through StoredString
    // or be checked first, because a line break in one would start a new line of the file.
    void Line(std::string_view key, std::string_view value) {
        text_ += key;
        text_ += '=';
        text_ += value;
        text_ += Eol;
    }
    void Int(std::string_view key, int32_t value) { Line(key, std::to_string(value)); }
    void Double(std::string_view key, double value) { Line(key, FormatSettingDouble(value)); }

    void Keys(const std::vector<TKey>& keys) {
        for (const TKey& key : keys) {
            std::visit(Overloaded{
                           [&](int32_t* p) { Int(key.Name, *p); },
                           [&](std::optional<int32_t>* p) {
                               // An optional without a value writes no line at all, not a 0, which
                               // would read back as a real value.
                               if (p->has_value()) Int(key.Name, **p);
                           },
                           [&](double* p) { Double(key.Name, *p); },
                           [&](std::string* p) { Line(key.Name, StoredString(*p)); },
                           [&](bool* p) { Line(key.Name, BoolToDigit(*p)); },
                           // Never the clear text: a password that cannot be protected is not kept.
                           [&](TSecretSlot p) {
                               // An empty password is written as an empty value without asking for
                               // protection. Reading it back takes the clear-text way and gives an
                               // empty password again.
                               Line(key.Name,
                                    p.Plain->empty() ? std::string() : ProtectSecret(*p.Plain, keyFolder_));
                           },
                       },
                       key.Slot);
        }
    }

    // Moves the text out, so it is called once, after the last section.
    std::string Take() { return std::move(text_); }

private:
    // Only a reference: the caller's folder string must live as long as the writer.
    const std::string& keyFolder_;
    std::string text_;
};

// Writes the gray, the pens and the line types into the section that is open, so it must follow
// the other [Disp] keys and come before the next Section call.
void WriteDrawingAttributes(SettingsWriter& out, const TgraAttribute& attributes) {
    out.Int("CGRAY", static_cast<int32_t>(attributes.GetGrayColor()));
    for (int32_t n = 0; n < TgraAttribute::PenTableSize; ++n) {
        const std::string suffix = std::to_string(n);
        out.Int("COL" + suffix, static_cast<int32_t>(attributes.GetPenColorAt(n)));
        out.Double("WID" + suffix, attributes.GetPenWidthAt(n));
        out.Double("TEN" + suffix, attributes.GetPointSizeAt(n));
    }
    for (int32_t n = 0; n < TgraAttribute::LineTypeTableSize; ++n) {
        const std::string suffix = std::to_string(n);
        out.Double("LTA" + suffix, attributes.GetLineTypeAmplitudeAt(n));
        const int32_t count = attributes.GetLineTypeCountAt(n);
        // The count tells the reader how many segment keys to ask for. Line type 3 with two
        // segments gives LTA3, LTS3=2, LT3_P0 and LT3_P1.
        out.Int("LTS" + suffix, count);
        for (int32_t m = 0; m < count; ++m)
            out.Double("LT" + suffix + "_P" + std::to_string(m), attributes.GetLineTypeSegmentAt(n, m));
    }
}

} // namespace

// Resets the settings object and the program-wide variables that the key lists also point at. A
// new program-wide key needs its default here, or a missing key would leave an earlier value
// standing. Pens and line types are not touched.
void SetDefaultSettings(TMainSettings& settings) {
    settings = TMainSettings{};
    WheelCancelsDraw = 0;
    DefaultJwwColor = 1;
    DefaultJwwLineType = 1;
    JwcDefaultColor = 1;
    JwcDefaultLineType = 1;
    JwkTextKinds = DefaultJwkTextKinds;
    RefStringsEnabled = 0;
    BrowseFileType = 7;
    BrowseColumns = 4;
    BrowseRows = 4;
    ThumbnailMaxElements = 5000;
    RoundingSettings = TRoundingSettings{};
}

// Reads [Form], [File], [Disp] and [Brws]. Apart from the rounding settings and the folder history
// nothing is reset, so SetDefaultSettings has to come first if missing keys are to mean defaults.
// Print settings and drawing attributes have their own readers.
void ReadMainSettings(TMainSettings& settings, const std::string& iniPath, const std::string& keyFolder) {
    RoundingSettings = TRoundingSettings{};
    const SettingsReader form(iniPath, "Form");
    form.ReadKeys(FormKeys(settings.Places), keyFolder);

    const SettingsReader file(iniPath, "File");
    file.ReadKeys(FileKeys(settings), keyFolder);

    const SettingsReader disp(iniPath, "Disp");
    disp.ReadKeys(DisplayKeys(settings), keyFolder);
    ReadJwkTextKinds(disp, JwkTextKinds);

    const SettingsReader browser(iniPath, "Brws");
    browser.ReadKeys(BrowserKeys(), keyFolder);
    // The history is appended to below, so without this a second read would double it.
    settings.FolderHistory.clear();
    for (int k = 0; k < HistoryKeys; ++k) {
        std::string folder;
        // A missing number is passed over and does not end the loop: CB0 and CB2 alone give two
        // folders, which the next write numbers CB0 and CB1.
        if (browser.Read("CB" + std::to_string(k), folder, HistoryBuffer))
            settings.FolderHistory.push_back(folder);
    }

    // Comes last, when the values it checks have been read.
    CorrectSettings(settings);
}

// Carries the display settings into the attributes; a DisplayMode other than 0 counts as 1. Since
// it resets the pen colours, ReadDrawingAttributes has to run after it for the colours in the file
// to hold.
void ApplyDisplaySettings(const TMainSettings& settings, TgraAttribute& attributes) {
    attributes.SetDrawMode(settings.DisplayMode != 0 ? 1 : 0);
    attributes.SetBackMode(settings.BackgroundMode);
    attributes.ResetPenColors();
    attributes.SetShowAux(settings.ShowAuxLines);
    attributes.SetShowBasePoint(settings.ShowBasePoint);
}

void ReadDrawingAttributes(TgraAttribute& attributes, const std::string& iniPath) {
    const SettingsReader disp(iniPath, "Disp");
    int32_t gray = 0;
    if (disp.ReadInt("CGRAY", gray)) attributes.SetGrayColor(static_cast<TColor>(gray));

    for (int32_t n = 0; n < TgraAttribute::PenTableSize; ++n) {
        const std::string suffix = std::to_string(n);
        // The three values start from what the pen has now, because SetPenAt takes them together;
        // a key missing from the file then keeps its part of the pen.
        int32_t color = static_cast<int32_t>(attributes.GetPenColorAt(n));
        double width = attributes.GetPenWidthAt(n);
        double pointSize = attributes.GetPointSizeAt(n);
        disp.ReadInt("COL" + suffix, color);
        disp.ReadDouble("WID" + suffix, width);
        disp.ReadDouble("TEN" + suffix, pointSize);
        color = std::clamp(color, 0, 0xFFFFFF);
        // Written with "not" so that a NaN also ends at the lower limit: -2 and NaN give 0, 600
        // gives 500. The point size below works alike but never falls under 0.01.
        width = !(width >= 0) ? 0 : std::min(width, 500.0);
        pointSize = !(pointSize >= 0.01) ? 0.01 : std::min(pointSize, 500.0);
        attributes.SetPenAt(n, static_cast<TColor>(color), width, pointSize);
    }

    for (int32_t n = 0; n < TgraAttribute::LineTypeTableSize; ++n) {
        const std::string suffix = std::to_string(n);
        double amplitude = 0;
        if (disp.ReadDouble("LTA" + suffix, amplitude)) attributes.SetLineTypeAmplitude(n, amplitude);
        int32_t count = 0;
        // The record keeps a count outside 0..32 within it.
        if (disp.ReadInt("LTS" + suffix, count)) attributes.SetLineTypeCount(n, count);
        // The limit is the count the record really holds, not the number read, so an LTS of 40
        // does not lead to 40 segments. Without an LTS key the present count is used.
        for (int32_t m = 0; m < attributes.GetLineTypeCountAt(n); ++m) {
            double length = 0;
            if (disp.ReadDouble("LT" + suffix + "_P" + std::to_string(m), length))
                attributes.SetLineTypeSegment(n, m, length);
        }
        // Comes after the segments, whose count and lengths may just have changed.
        attributes.UpdateLineTypeLength(n);
    }
}

// Starts from the defaults each time, so a missing key gives the default and not the caller's
// earlier value. The empty key folder will do because PrintKeys holds no password.
void ReadPrintSettings(TPrintSettings& print, const std::string& iniPath) {
    print = TPrintSettings{};
    SettingsReader(iniPath, "Prnt").ReadKeys(PrintKeys(print), std::string());
}

std::string SettingsFileText(const TMainSettings& settings, const TgraAttribute& attributes,
                             const std::string& keyFolder) {
    // The key lists point at what they name; a copy gives them something to point at.
    TMainSettings s = settings;
    // Keeps a reference to keyFolder, which lives until this function returns.
    SettingsWriter out(keyFolder);

    out.Section("Form", true);
    out.Keys(FormKeys(s.Places));

    out.Section("File");
    out.Keys(FileKeys(s));

    out.Section("Disp");
    out.Keys(DisplayKeys(s));
    for (int n = 1; n <= 10; ++n) {
        const TJwkTextKind& kind = JwkTextKinds[static_cast<size_t>(n - 1)];
        const std::string suffix = std::to_string(n);
        out.Int("DMJP_" + suffix, kind.Pen);
        // The counterpart of readTenths: 3.5 mm is stored as 35, and a size finer than a tenth is
        // rounded to the nearest one.
        out.Int("DMJW_" + suffix, RoundToInt(kind.Width * 10));
        out.Int("DMJH_" + suffix, RoundToInt(kind.Height * 10));
        out.Int("DMJD_" + suffix, RoundToInt(kind.Spacing * 10));
    }
    WriteDrawingAttributes(out, attributes);

    out.Section("Brws");
    out.Keys(BrowserKeys());
    // Counts the items written, not those looked at: "A", an empty item and "B" become CB0 and
    // CB1. The loop ends at 30 written items.
    int k = 0;
    for (const std::string& folder : s.FolderHistory) {
        if (k == HistoryKeys) break;
        // Empty items and items with line breaks would not read back; the numbering stays gapless.
        if (folder.empty() || folder.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            continue;
        // Quoted whatever it holds, so blanks at either end of a folder name survive the reader's
        // trimming without a call to StoredString.
        out.Line("CB" + std::to_string(k++), '"' + folder + '"');
    }

    out.Section("Prnt");
    out.Keys(PrintKeys(s.Print)); // REN2 ends the file: no empty line after it
    return out.Take();
}

bool WriteMainSettings(const TMainSettings& settings, const TgraAttribute& attributes,
                       const std::string& iniPath, const std::string& keyFolder) {
    // The text is complete before the file is touched. The result is that of the file write.
    return WriteFileAtomically(iniPath, SettingsFileText(settings, attributes, keyFolder));
}

// The form in which SettingsWriter::Double stores decimal values; ReadDouble must be able to take
// back whatever this gives.
std::string FormatSettingDouble(double value) {
    return FormatGeneral15(value, -5);
}

} // namespace karvo
