#pragma once
// The main window's settings file: every setting with its default, the reading at start and the
// rewriting at close.
//
// The file ("karvo.ini" in the work folder) is Shift-JIS text with CR LF line ends in five sections,
// [Form], [File], [Disp], [Brws] and [Prnt], each line KEY=value. It is read once at start, key by
// key over the defaults (a missing key, or one with an empty value, keeps its default), and rewritten
// completely at close from the values current then, so unknown keys are dropped and values corrected
// on reading are written corrected.
//
// Start-up reads in three steps, because the drawing attributes exist only after the first:
// SetDefaultSettings and ReadMainSettings; then, once GraAttribute is made, ApplyDisplaySettings
// and (after the image converter has started) ReadDrawingAttributes; then ReadPrintSettings.
//
// Besides the fields below, the settings feed program-wide variables where they live:
// WheelCancelsDraw, BrowseFileType, BrowseColumns, BrowseRows, ThumbnailMaxElements and
// RoundingSettings (UnitGval), DefaultJwwColor and DefaultJwwLineType (jwwunit), RefStringsEnabled
// (jwwtype), and the grey colour, pens and line types of a TgraAttribute.

#include "foundation/UnitGraAtt.h"
#include "legacy/jwctype.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace karvo {

inline constexpr char SettingsFileName[] = "karvo.ini";

// A window place in pixels; an empty value leaves the window at its designed place or size.
struct TWindowPosition {
    std::optional<int32_t> Left;
    std::optional<int32_t> Top;
    bool operator==(const TWindowPosition&) const = default;
};

struct TWindowBounds {
    std::optional<int32_t> Left;
    std::optional<int32_t> Top;
    std::optional<int32_t> Width;
    std::optional<int32_t> Height;
    bool operator==(const TWindowBounds&) const = default;
};

// [Form]: read into here for the windows to take, and filled from the windows before writing. A
// place that is empty at close is not written.
struct TFormPlaces {
    TWindowBounds Main;                         // F01_X, F01_Y, F01_W, F01_H
    std::optional<int32_t> LeftPaneWidth;       // F01P2W: Panel2
    std::optional<int32_t> LayerPaneHeight;     // F01P3H: Panel3
    TWindowPosition Settings;                   // F02: Form2
    TWindowPosition Print;                      // F03: Form3
    TWindowPosition Password;                   // F04: Form4
    TWindowPosition SplitPrint;                 // F05: Form5
    TWindowBounds Batch;                        // F06: Form6
    TWindowBounds BatchPrint;                   // F07: Form7
    TWindowBounds Browser;                      // F08: Form8
    TWindowPosition Rounding;                   // F09: Form9
    TWindowPosition IndexPrint;                 // F10: Form10
    TWindowBounds Memo;                         // FMM: FmMemo
    std::optional<int32_t> MemoUpperPaneHeight; // FMM_U: FmMemo.RichEdit1
    bool operator==(const TFormPlaces&) const = default;
};

// [Prnt], shared by the print, split print and batch print dialogs.
struct TPrintSettings {
    int32_t PrintStyle = 0;         // STYLE
    double PrintScale = 1.0;        // SCALE
    double PrintAngle = 0;          // ANGLE, degrees
    double PrintOffsetX = 0;        // OFSTX, mm
    double PrintOffsetY = 0;        // OFSTY, mm
    int32_t PrintMono = 0;          // MONO
    int32_t MonoThreshold = 0;      // SIKI0
    int32_t WhiteToBlack = 0;       // WHI1
    int32_t WhiteThreshold = 0;     // SIKI1
    int32_t SxfWhiteToBlack = 0;    // WHI2
    int32_t SxfWhiteThreshold = 0;  // SIKI2
    int32_t PrintPerLayerGroup = 0; // REN1
    int32_t PrintAsOneDocument = 0; // REN2
    bool operator==(const TPrintSettings&) const = default;
};

// The settings held by the main window. Flags are integers: 0 off, anything else on, kept as read.
struct TMainSettings {
    TFormPlaces Places;

    // [File]
    std::string DrawingFolder;        // ZUMEN: folder of the open or last drawing
    std::string ColorSettingsFile;    // SET01: last ".col" file of the settings dialog
    std::string LineTypeSettingsFile; // SET02: last ".ltp" file
    std::string JwCadProgram;         // BOOTJ: the Jw_cad executable
    int32_t PollInterval = 15000;     // WTIME: file watch interval, ms; 0 stops the watch
    std::string ImageFolder;          // IMGFL
    int32_t ImageSizeMode = 0;        // IMGMD: 0 paint-box size, 1 given size
    int32_t ImageWidth = 640;         // IMG_X
    int32_t ImageHeight = 480;        // IMG_Y
    int32_t BmpColorMode = 0;         // IMGBP: 0 device, 1 16 colours, 2 256, 3 64K, 4 24 bit, 5 32 bit
    int32_t ColorReduction = 2;       // IMGCC: 0 monochrome, 1 16, 2 256, 3 64K, 4 24 bit
    int32_t DitherOnReduction = 0;    // IMGCD
    int32_t ImageMonoThreshold = 128; // IMGCM
    int32_t GifInterlace = 0;         // IMGGI
    int32_t GifTransparent = 0;       // IMGGT
    int32_t JpegProgressive = 0;      // IMGJM: 0 baseline, 1 progressive
    int32_t JpegQuality = 75;         // IMGJV
    int32_t TiffCompression = 0;      // IMGTM: 0 none ... 6 LZW
    int32_t FpxMode = 0;              // IMGFM
    int32_t FpxQuality = 75;          // IMGFV
    int32_t MetafileFillBack = 1;     // IMGMB: fill the background of WMF and EMF output
    int32_t ImagesToSubfolder = 0;    // IMGRF
    std::string ImageSubfolder;       // IMGRP
    std::string CoordFileFolder;      // ZAHFL
    int32_t QdxLock = 0;              // QDXC1: write QDX files locked by the password
    int32_t QdxBindBmp = 0;           // QDXC2: bind images into QDX files as BMP
    std::string QdxPassword;          // QDXPS, clear text in memory only; stored protected
    std::string BatchInputFolder;     // REN_I
    std::string BatchOutputFolder;    // REN_O
    std::string BatchListFolder;      // REN_L
    bool BatchToOutputFolder = false; // REN_B

    // [Disp]
    int32_t DisplayMode = 0;         // DMODE: 0 simple, other detailed
    int32_t DrawOrder = 0;           // ORDER: 0 file order, 1 layer order, 2 reverse layer order
    int32_t ShowAuxLines = 0;        // DHOJO
    int32_t ShowBasePoint = 1;       // DKIJU
    int32_t WheelReverse = 0;        // MWHL1
    double WheelZoomRatio = 2.0;     // MWHL2; above 0 and not 1 after reading
    int32_t PickSize = 5;            // MSEAR, pixels; at least 1 after reading
    int32_t BackgroundMode = 0;      // COLBK: 0 white, 1 black
    int32_t JwwPenSource = 1;        // COLJW: 0 none, 1 screen set, 2 printer set
    int32_t SelectColor = 255;       // COLSL, RGB
    double LineTypeUnit = 0.035;     // LTPMD, mm per dot
    int32_t JwwLineTypeSource = 1;   // LTPJW: 0 none, 1 screen set, 2 printer set
    int32_t Use300Dpi = 0;           // C300D
    int32_t RoundDigits = 6;         // KETAC, 0..6
    int32_t RoundTruncate = 0;       // MARUC, 0 or 1
    int32_t KeepZeroLength = 0;      // LZERO, 0 or 1
    int32_t SnapTolerance = 6;       // SEIDC, 0..6
    int32_t ResetPensOnJwc = 1;      // COLJC
    int32_t ResetPensOnJws = 1;      // COLJS
    int32_t ResetLineTypesOnJwc = 1; // LTPJC
    int32_t ResetLineTypesOnJws = 1; // LTPJS

    // [Brws]: the thumbnail browser's folder history (TForm8.ComboBox4), at most 30 written.
    std::vector<std::string> FolderHistory;

    TPrintSettings Print;

    bool operator==(const TMainSettings&) const = default;
};

// Every setting and the program-wide values the settings feed take their defaults.
void SetDefaultSettings(TMainSettings& settings);

// Reads [Form], [File], the scalar keys and JWK text kinds of [Disp] and [Brws] over the current
// values, with the read-time corrections; the folder history is emptied and RoundingSettings takes
// its defaults before their keys are read. The QDX password is unprotected with the
// key of `keyFolder`; a protected value that cannot be unprotected leaves the password empty.
void ReadMainSettings(TMainSettings& settings, const std::string& iniPath, const std::string& keyFolder);

// Pushes the display mode, background scheme (resetting the pen colours to it) and the auxiliary and
// base-point switches into the drawing attributes.
void ApplyDisplaySettings(const TMainSettings& settings, TgraAttribute& attributes);

// Reads the grey colour, the 265 pens and the 50 line types of [Disp] over the attributes' current
// values; pen colours are kept to 0..0xFFFFFF, widths to 0..500 mm, point sizes to 0.01..500 mm.
void ReadDrawingAttributes(TgraAttribute& attributes, const std::string& iniPath);

// The print settings take their defaults, then [Prnt] is read over them.
void ReadPrintSettings(TPrintSettings& print, const std::string& iniPath);

// The whole file text as the close writes it, pens and line types from `attributes`. A password is
// written only in the protected form (the key file of `keyFolder` is made on first use); when it
// cannot be protected, QDXPS is written empty.
std::string SettingsFileText(const TMainSettings& settings, const TgraAttribute& attributes,
                             const std::string& keyFolder);

// Writes SettingsFileText to `iniPath` through a temporary file in its folder; on any failure the
// old file stays as it was and false is returned.
bool WriteMainSettings(const TMainSettings& settings, const TgraAttribute& attributes,
                       const std::string& iniPath, const std::string& keyFolder);

// A double as the settings file holds it: at most 15 significant digits, no trailing zeros or
// point, "." as decimal separator, "E" notation below 0.00001 or beyond 15 integer digits.
std::string FormatSettingDouble(double value);

} // namespace karvo
