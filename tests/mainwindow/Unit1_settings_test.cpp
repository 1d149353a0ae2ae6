/*
 * Checks the way of the settings from memory into the settings file and back, with the corrections
 * made on reading. The fixture gives each test a scratch work folder; Load lays the file over
 * fresh defaults, and SettingsFileText or WriteMainSettings turns the result into text again. The
 * state is spread over TMainSettings, TgraAttribute and a set of program-wide variables, so a test
 * that changes the last group relies on SetDefaultSettings to put them back. Further tests make
 * the write fail and expect the old file untouched, and the last one fixes the text form of
 * doubles.
 */
#include "mainwindow/Unit1_settings.h"

#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/SecretStore.h"
#include "platform/WorkFolder.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo {
namespace {

using namespace literals;
using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

// Every test gets its own work folder through KARVO_HOME, and the program-wide values start from
// their defaults.
class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("KARVO_HOME", scratch_.Path().c_str(), 1);
        // Comes after KARVO_HOME is set, since the folder is taken from there. The next check
        // makes sure that the tests work in the scratch folder and not in a real work folder.
        home_ = CreateWorkFolder();
        ASSERT_EQ(home_, scratch_.Path());
        // Names are appended to home_ with no separator between, so the folder path has to end
        // with one.
        ini_ = home_ + SettingsFileName;
        // Also resets the program-wide values that an earlier test may have changed.
        SetDefaultSettings(defaults_);
    }
    // Keeps the next test from finding this test's folder in the environment.
    void TearDown() override { ::unsetenv("KARVO_HOME"); }

    // The start-up's three reading steps over fresh defaults.
    void Load(TMainSettings& s, TgraAttribute& attributes) {
        // The order matters. ApplyDisplaySettings goes before ReadDrawingAttributes because the
        // file's own pens lie over the colour scheme of the background: with COLBK=1 and
        // COL0=65280, the first pen ends as 65280 while an unnamed pen keeps the colour of the
        // black scheme. Starting from the defaults also means that nothing from an earlier Load
        // survives in s.
        SetDefaultSettings(s);
        ReadMainSettings(s, ini_, home_);
        ApplyDisplaySettings(s, attributes);
        ReadDrawingAttributes(attributes, ini_);
        ReadPrintSettings(s.Print, ini_);
    }
    // The attributes are dropped at the end. What the file says about them can be tested only
    // through Load, while changes to the program-wide values remain after the return.
    TMainSettings LoadFrom(const std::string& fileText) {
        WriteBytes(ini_, fileText);
        TMainSettings s;
        TgraAttribute attributes;
        Load(s, attributes);
        return s;
    }

    ScratchFolder scratch_;
    std::string home_;
    std::string ini_;
    TMainSettings defaults_;
};

// The text also contains program-wide values, so calling this resets them to their defaults as a
// side effect.
std::string DefaultsText(const std::string& keyFolder) {
    TMainSettings s;
    SetDefaultSettings(s);
    TgraAttribute attributes;
    ApplyDisplaySettings(s, attributes);
    return SettingsFileText(s, attributes, keyFolder);
}

// The value of the first line "key=..." of a section in a written file; "<missing>" when none.
std::string ValueIn(const std::string& text, const std::string& section, const std::string& key) {
    // Matches the exact spelling that the writer uses, letter case included; it is not a second
    // reader for files written by hand.
    size_t at = text.find("[" + section + "]\r\n");
    if (at == std::string::npos) return "<missing>";
    // For the last section this is npos, which no position exceeds, so the search then runs to the
    // end of the text.
    const size_t end = text.find("\r\n[", at);
    // The search begins at the header, whose own line break serves as the start of the first key's
    // line. The break in front also keeps a key from matching the tail of a longer one.
    at = text.find("\r\n" + key + "=", at);
    if (at == std::string::npos || at > end) return "<missing>";
    // Steps over the two bytes of the line break, the key and the equals sign: 5 + 3 = 8 bytes for
    // WTIME.
    at += key.size() + 3;
    return text.substr(at, text.find("\r\n", at) - at);
}

TEST_F(SettingsFileTest, DefaultsAreWrittenAsTheGoldenFile) {
    const std::string golden = ReadBytes(std::string(KARVO_TEST_DATA) + "/settings-defaults.ini");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(DefaultsText(home_), golden);

    TMainSettings s;
    SetDefaultSettings(s);
    TgraAttribute attributes;
    ApplyDisplaySettings(s, attributes);
    // The same defaults go through the file writer as well, so a difference between the text and
    // the bytes on disk would show.
    ASSERT_TRUE(WriteMainSettings(s, attributes, ini_, home_));
    EXPECT_EQ(ReadBytes(ini_), golden);
    // Nothing to protect: no key file is made for an empty password.
    EXPECT_FALSE(std::filesystem::exists(home_ + SecretKeyFileName));
}

TEST_F(SettingsFileTest, DefaultsReadBackIdentically) {
    const std::string text = DefaultsText(home_);
    WriteBytes(ini_, text);
    TMainSettings s;
    TgraAttribute attributes;
    Load(s, attributes);
    // Equal settings alone would not cover the attributes and the program-wide values; the second
    // text, compared below, contains those too.
    EXPECT_EQ(s, defaults_);
    EXPECT_EQ(SettingsFileText(s, attributes, home_), text);
}

TEST_F(SettingsFileTest, AMissingFileLeavesEveryDefault) {
    // No file is written in this test, so each reading step meets a missing file and has to keep
    // what is there.
    TMainSettings s;
    TgraAttribute attributes;
    Load(s, attributes);
    EXPECT_EQ(s, defaults_);
    EXPECT_EQ(SettingsFileText(s, attributes, home_), DefaultsText(home_));
}

// Every setting changed from its default, written and read back: the reader and the writer agree
// on every key, and the second file equals the first.
TEST_F(SettingsFileTest, EveryChangedValueReadsBack) {
    TMainSettings s;
    SetDefaultSettings(s);
    s.Places.Main = {10, 20, 800, 600};
    s.Places.LeftPaneWidth = 150;
    // A negative size is kept as it is; the places of the windows are not corrected on reading.
    s.Places.LayerPaneHeight = -3;
    s.Places.Settings = {1, 2};
    s.Places.Print = {3, 4};
    s.Places.Password = {5, 6};
    s.Places.SplitPrint = {7, 8};
    s.Places.Batch = {9, 10, 11, 12};
    s.Places.BatchPrint = {13, 14, 15, 16};
    s.Places.Browser = {17, 18, 19, 20};
    s.Places.Rounding = {21, 22};
    s.Places.IndexPrint = {23, 24};
    s.Places.Memo = {25, 26, 27, 28};
    s.Places.MemoUpperPaneHeight = 29;
    s.DrawingFolder = "/home/u/図面/"_sjis;
    s.ColorSettingsFile = "/home/u/a.col";
    // Blanks around a bare value are lost on reading, as with "WTIME= 2000 ", so this one survives
    // only if the writer protects it.
    s.LineTypeSettingsFile = " leading blank.ltp";
    // The quotes belong to the value here and must not be taken for the ones that protect it.
    s.JwCadProgram = "\"quoted\"";
    s.PollInterval = 0;
    s.ImageFolder = "/img/表"_sjis; // 表 ends in 0x5C
    s.ImageSizeMode = 1;
    s.ImageWidth = 1024;
    s.ImageHeight = 768;
    s.BmpColorMode = 5;
    s.ColorReduction = 4;
    s.DitherOnReduction = 1;
    s.ImageMonoThreshold = 100;
    s.GifInterlace = 1;
    s.GifTransparent = 1;
    s.JpegProgressive = 1;
    s.JpegQuality = 90;
    s.TiffCompression = 6;
    s.FpxMode = 2;
    s.FpxQuality = 50;
    s.MetafileFillBack = 0;
    s.ImagesToSubfolder = 1;
    s.ImageSubfolder = "img";
    s.CoordFileFolder = "/coords/";
    s.QdxLock = 1;
    s.QdxBindBmp = 1;
    // Holds an equals sign and double-byte characters, neither of which may end or split the
    // value.
    s.QdxPassword = "パス=word"_sjis;
    s.BatchInputFolder = "/in/";
    s.BatchOutputFolder = "/out/";
    s.BatchListFolder = "/list/";
    s.BatchToOutputFolder = true;
    s.DisplayMode = 1;
    s.DrawOrder = 7;
    s.ShowAuxLines = 1;
    s.ShowBasePoint = 0;
    s.WheelReverse = 1;
    s.WheelZoomRatio = 1.25;
    s.PickSize = 12;
    s.BackgroundMode = 1;
    s.JwwPenSource = 2;
    s.SelectColor = 0xFF00;
    s.LineTypeUnit = 0.0423;
    s.JwwLineTypeSource = 0;
    s.Use300Dpi = 1;
    s.RoundDigits = 3;
    s.RoundTruncate = 1;
    s.KeepZeroLength = 1;
    s.SnapTolerance = 2;
    s.ResetPensOnJwc = 0;
    s.ResetPensOnJws = 0;
    s.ResetLineTypesOnJwc = 0;
    s.ResetLineTypesOnJws = 0;
    s.FolderHistory = {"/a/", "/b b/", "/図/"_sjis};
    // Filled by position, so the numbers follow the order of the members in TPrintSettings.
    s.Print = {2, 0.5, 90, -10.5, 3.25, 1, 128, 1, 10, 1, 20, 1, 1};

    TgraAttribute attributes;
    // Applied before the single pens and line types are changed, in the same order as in Load,
    // where the scheme comes first and the file's values after it.
    ApplyDisplaySettings(s, attributes);
    attributes.SetGrayColor(0x123456);
    attributes.SetPenAt(0, 0xABCDEF, 0.7, 1.5);
    // 264 is the last pen position that the file holds; a key for 265 is neither read nor written.
    attributes.SetPenAt(264, 1, 0, 0.01);
    attributes.SetLineTypeAmplitude(0, 0.5);
    attributes.SetLineTypeCount(0, 2);
    attributes.SetLineTypeSegment(0, 0, 3);
    // Small enough to be written with an exponent, as -1E-7, and negative, so it tests both the
    // number format and the length, which counts the size of a segment without its sign.
    attributes.SetLineTypeSegment(0, 1, -1e-7);
    attributes.UpdateLineTypeLength(0);
    // The last line type position, filled up to 32 segments, the largest count that the reader
    // accepts.
    attributes.SetLineTypeCount(49, 32);
    // Gives 0.125, -1, 2.125, -3 and so on: no two segments are equal, so a shifted index would be
    // noticed.
    for (int32_t m = 0; m < 32; ++m)
        attributes.SetLineTypeSegment(49, m, m % 2 == 0 ? m + 0.125 : -m);
    attributes.UpdateLineTypeLength(49);

    // From here on the values are program-wide and not part of s. The comparison of back with s
    // cannot see them, so they are checked one at a time further down.
    WheelCancelsDraw = 1;
    DefaultJwwColor = 5;
    DefaultJwwLineType = 6;
    JwcDefaultColor = 2;
    JwcDefaultLineType = 3;
    // Pen 6, width 0.1, height 500 and spacing -100 are the outermost values that the reader lets
    // through. The file holds the three sizes in tenths, so the height is written as 5000.
    JwkTextKinds[0] = {6, 0.1, 500, -100};
    JwkTextKinds[9] = {2, 1.5, 2.5, 0.3};
    RefStringsEnabled = 1;
    BrowseFileType = 3;
    BrowseColumns = 6;
    BrowseRows = 5;
    ThumbnailMaxElements = 100;
    // Nine different numbers; the third and the ninth are looked at after reading.
    RoundingSettings = {1, 2, 3, 4, 5, 6, 7, 8, 9};

    ASSERT_TRUE(WriteMainSettings(s, attributes, ini_, home_));
    const std::string first = ReadBytes(ini_);

    // Everything back to its default, then read.
    TMainSettings back;
    SetDefaultSettings(back);
    // Proves that the program-wide values really went back to their defaults. Otherwise the checks
    // below could pass on what was set above, without the file being read.
    ASSERT_EQ(WheelCancelsDraw, 0);
    TgraAttribute backAttributes;
    Load(back, backAttributes);

    EXPECT_EQ(back, s);
    EXPECT_EQ(back.LineTypeSettingsFile, " leading blank.ltp");
    EXPECT_EQ(back.JwCadProgram, "\"quoted\"");
    EXPECT_EQ(back.QdxPassword, "パス=word"_sjis);
    EXPECT_EQ(WheelCancelsDraw, 1);
    EXPECT_EQ(DefaultJwwColor, 5);
    EXPECT_EQ(DefaultJwwLineType, 6);
    EXPECT_EQ(JwcDefaultColor, 2);
    EXPECT_EQ(JwcDefaultLineType, 3);
    EXPECT_EQ(JwkTextKinds[0], (TJwkTextKind{6, 0.1, 500, -100}));
    EXPECT_EQ(JwkTextKinds[9], (TJwkTextKind{2, 1.5, 2.5, 0.3}));
    EXPECT_EQ(RefStringsEnabled, 1);
    EXPECT_EQ(BrowseFileType, 3);
    EXPECT_EQ(BrowseColumns, 6);
    EXPECT_EQ(BrowseRows, 5);
    EXPECT_EQ(ThumbnailMaxElements, 100);
    EXPECT_EQ(RoundingSettings.ToleranceIndex, 3);
    EXPECT_EQ(RoundingSettings.TextMethod, 9);
    EXPECT_EQ(backAttributes.GetDrawMode(), 1);
    EXPECT_EQ(backAttributes.GetBackMode(), 1);
    EXPECT_FALSE(backAttributes.GetShowBasePoint());
    EXPECT_TRUE(backAttributes.GetShowAux());
    EXPECT_EQ(backAttributes.GetGrayColor(), 0x123456u);
    // The sizes of the two segments added up, 3 and 0.0000001. Line type 1 is the one at position
    // 0.
    EXPECT_EQ(backAttributes.GetLineTypeLength(1), 3 + 1e-7);

    // The protected password changes with every writing (a fresh nonce); everything else is equal.
    const std::string second = SettingsFileText(back, backAttributes, home_);
    EXPECT_NE(ValueIn(first, "File", "QDXPS"), ValueIn(second, "File", "QDXPS"));
    // Cuts from the key to the end of its line and leaves the line break, so the two texts stay
    // comparable line by line.
    const auto withoutPassword = [](std::string text) {
        const size_t at = text.find("QDXPS=");
        return text.erase(at, text.find("\r\n", at) - at);
    };
    EXPECT_EQ(withoutPassword(second), withoutPassword(first));
}

TEST_F(SettingsFileTest, TheFormSectionHoldsEveryPlaceInOrder) {
    TMainSettings s;
    SetDefaultSettings(s);
    // The numbers 1 to 35 are each used once, so a place written under another window's key shows
    // up in the comparison.
    s.Places.Main = {1, 2, 3, 4};
    s.Places.Batch = {5, 6, 7, 8};
    s.Places.BatchPrint = {9, 10, 11, 12};
    s.Places.Browser = {13, 14, 15, 16};
    s.Places.Memo = {17, 18, 19, 20};
    s.Places.Settings = {21, 22};
    s.Places.Print = {23, 24};
    s.Places.Password = {25, 26};
    s.Places.SplitPrint = {27, 28};
    s.Places.Rounding = {29, 30};
    s.Places.IndexPrint = {31, 32};
    s.Places.LeftPaneWidth = 33;
    s.Places.LayerPaneHeight = 34;
    s.Places.MemoUpperPaneHeight = 35;
    const std::string text = SettingsFileText(s, TgraAttribute(), home_);
    // [Form] is the first section, so everything in front of [File] belongs to it.
    const std::string form = text.substr(0, text.find("[File]"));
    // F09 occurs twice: F09_X and F09_Y are the place in Places.Rounding, while F09_1 to F09_9
    // come after F10 and hold RoundingSettings, here with its defaults.
    EXPECT_EQ(form,
              "[Form]\r\nF01_X=1\r\nF01_Y=2\r\nF01_W=3\r\nF01_H=4\r\nF01P2W=33\r\nF01P3H=34\r\n"
              "F02_X=21\r\nF02_Y=22\r\nF03_X=23\r\nF03_Y=24\r\nF04_X=25\r\nF04_Y=26\r\n"
              "F05_X=27\r\nF05_Y=28\r\nF06_X=5\r\nF06_Y=6\r\nF06_W=7\r\nF06_H=8\r\n"
              "F07_X=9\r\nF07_Y=10\r\nF07_W=11\r\nF07_H=12\r\nF08_X=13\r\nF08_Y=14\r\nF08_W=15\r\n"
              "F08_H=16\r\nF09_X=29\r\nF09_Y=30\r\nF10_X=31\r\nF10_Y=32\r\n"
              "F09_1=12\r\nF09_2=0\r\nF09_3=12\r\nF09_4=12\r\nF09_5=0\r\nF09_6=12\r\nF09_7=0\r\n"
              "F09_8=12\r\nF09_9=0\r\nFMM_X=17\r\nFMM_Y=18\r\nFMM_W=19\r\nFMM_H=20\r\nFMM_U=35\r\n\r\n");
}

struct CorrectionCase {
    // Without the final line break, which the loop adds when it writes the file.
    std::string line;    // a section header and one line
    const char* written; // "KEY=value" expected in the next file
    // Some of these ignore their argument and look at program-wide values, so they have to run
    // right after Load and before the next case resets them.
    std::function<bool(const TMainSettings&)> holds;
};

// An integer that does not parse or does not fit becomes 0, as abc, 12.5 and 99999999999 do. A
// leading $ marks hexadecimal: $3A98 is 15000. A wheel ratio that is unreadable, zero, negative or
// exactly 1 becomes 2; a ratio of 1 would not zoom at all. The decimal sign is a point, so 3,5
// does not parse either.
TEST_F(SettingsFileTest, ValuesAreParsedAndCorrectedOnReading) {
    // Some values move to the nearest limit: KETAC=9 gives 6 and KETAC=-1 gives 0, and
    // DMJH_3=99999 gives 5000, a height of 500. Others fall back to a fixed value: DMJP_2 gives 1
    // for both 0 and 9, as pens run from 1 to 6. Switches such as MARUC and LZERO turn a nonzero
    // number into 1, while ORDER, IMGCD and DCLJW keep what they are given.
    const CorrectionCase cases[] = {
        {"[File]\r\nWTIME=abc", "WTIME=0", [](auto& s) { return s.PollInterval == 0; }},
        {"[File]\r\nWTIME=$3A98", "WTIME=15000", [](auto& s) { return s.PollInterval == 15000; }},
        {"[File]\r\nWTIME= 2000 ", "WTIME=2000", [](auto& s) { return s.PollInterval == 2000; }},
        {"[File]\r\nIMG_X=12.5", "IMG_X=0", [](auto& s) { return s.ImageWidth == 0; }},
        {"[File]\r\nIMG_X=99999999999", "IMG_X=0", [](auto& s) { return s.ImageWidth == 0; }},
        {"[File]\r\nIMGCD=5", "IMGCD=5", [](auto& s) { return s.DitherOnReduction == 5; }},
        {"[File]\r\nREN_B=on", "REN_B=1", [](auto& s) { return s.BatchToOutputFolder; }},
        {"[File]\r\nREN_B="_sjis + "１"_sjis, "REN_B=1", [](auto& s) { return s.BatchToOutputFolder; }},
        {"[File]\r\nREN_B=yes", "REN_B=0", [](auto& s) { return !s.BatchToOutputFolder; }},
        {"[Disp]\r\nMWHL2=", "MWHL2=2", [](auto& s) { return s.WheelZoomRatio == 2.0; }},
        {"[Disp]\r\nMWHL2=abc", "MWHL2=2", [](auto& s) { return s.WheelZoomRatio == 2.0; }},
        {"[Disp]\r\nMWHL2=0", "MWHL2=2", [](auto& s) { return s.WheelZoomRatio == 2.0; }},
        {"[Disp]\r\nMWHL2=-1.5", "MWHL2=2", [](auto& s) { return s.WheelZoomRatio == 2.0; }},
        {"[Disp]\r\nMWHL2=1", "MWHL2=2", [](auto& s) { return s.WheelZoomRatio == 2.0; }},
        {"[Disp]\r\nMWHL2=1.0e0", "MWHL2=2", [](auto& s) { return s.WheelZoomRatio == 2.0; }},
        {"[Disp]\r\nMWHL2=1e999", "MWHL2=2", [](auto& s) { return s.WheelZoomRatio == 2.0; }},
        {"[Disp]\r\nMWHL2=0.5", "MWHL2=0.5", [](auto& s) { return s.WheelZoomRatio == 0.5; }},
        {"[Disp]\r\nMWHL2=1.1", "MWHL2=1.1", [](auto& s) { return s.WheelZoomRatio == 1.1; }},
        {"[Disp]\r\nMWHL2=3,5", "MWHL2=2", [](auto& s) { return s.WheelZoomRatio == 2.0; }},
        {"[Disp]\r\nMSEAR=0", "MSEAR=5", [](auto& s) { return s.PickSize == 5; }},
        {"[Disp]\r\nMSEAR=-8", "MSEAR=5", [](auto& s) { return s.PickSize == 5; }},
        {"[Disp]\r\nMSEAR=x", "MSEAR=5", [](auto& s) { return s.PickSize == 5; }},
        {"[Disp]\r\nMSEAR=1", "MSEAR=1", [](auto& s) { return s.PickSize == 1; }},
        {"[Disp]\r\nKETAC=9", "KETAC=6", [](auto& s) { return s.RoundDigits == 6; }},
        {"[Disp]\r\nKETAC=-1", "KETAC=0", [](auto& s) { return s.RoundDigits == 0; }},
        {"[Disp]\r\nMARUC=5", "MARUC=1", [](auto& s) { return s.RoundTruncate == 1; }},
        {"[Disp]\r\nLZERO=-2", "LZERO=1", [](auto& s) { return s.KeepZeroLength == 1; }},
        {"[Disp]\r\nSEIDC=7", "SEIDC=6", [](auto& s) { return s.SnapTolerance == 6; }},
        {"[Disp]\r\nSEIDC=-7", "SEIDC=0", [](auto& s) { return s.SnapTolerance == 0; }},
        {"[Disp]\r\nORDER=7", "ORDER=7", [](auto& s) { return s.DrawOrder == 7; }},
        {"[Disp]\r\nLTPMD=0.05", "LTPMD=0.05", [](auto& s) { return s.LineTypeUnit == 0.05; }},
        {"[Disp]\r\nDMJW_3=0", "DMJW_3=1", [](auto&) { return JwkTextKinds[2].Width == 0.1; }},
        {"[Disp]\r\nDMJH_3=99999", "DMJH_3=5000", [](auto&) { return JwkTextKinds[2].Height == 500; }},
        {"[Disp]\r\nDMJD_3=-2000", "DMJD_3=-1000", [](auto&) { return JwkTextKinds[2].Spacing == -100; }},
        {"[Disp]\r\nDMJD_10=x", "DMJD_10=0", [](auto&) { return JwkTextKinds[9].Spacing == 0; }},
        {"[Disp]\r\nDMJP_2=9", "DMJP_2=1", [](auto&) { return JwkTextKinds[1].Pen == 1; }},
        {"[Disp]\r\nDMJP_2=0", "DMJP_2=1", [](auto&) { return JwkTextKinds[1].Pen == 1; }},
        {"[Disp]\r\nDMJP_2=6", "DMJP_2=6", [](auto&) { return JwkTextKinds[1].Pen == 6; }},
        {"[Disp]\r\nMWHLS=1", "MWHLS=1", [](auto&) { return WheelCancelsDraw == 1; }},
        {"[Disp]\r\nDMJRF=1", "DMJRF=1", [](auto&) { return RefStringsEnabled == 1; }},
        {"[Disp]\r\nDCLJW=9", "DCLJW=9", [](auto&) { return DefaultJwwColor == 9; }},
        {"[Brws]\r\nZMAX=abc", "ZMAX=0", [](auto&) { return ThumbnailMaxElements == 0; }},
        {"[Form]\r\nF09_3=abc", "F09_3=0", [](auto&) { return RoundingSettings.ToleranceIndex == 0; }},
        {"[Form]\r\nF01_W=-20", "F01_W=-20", [](auto& s) { return s.Places.Main.Width == -20; }},
        {"[Prnt]\r\nSCALE=2.50", "SCALE=2.5", [](auto& s) { return s.Print.PrintScale == 2.5; }},
        {"[Prnt]\r\nSCALE=", "SCALE=1", [](auto& s) { return s.Print.PrintScale == 1.0; }},
        {"[Prnt]\r\nANGLE=1e-7", "ANGLE=1E-7", [](auto& s) { return s.Print.PrintAngle == 1e-7; }},
    };
    for (const CorrectionCase& c : cases) {
        SCOPED_TRACE(c.line);
        // The file holds this one key and nothing else, so everything besides it stays at its
        // default.
        WriteBytes(ini_, c.line + "\r\n");
        TMainSettings s;
        TgraAttribute attributes;
        Load(s, attributes);
        EXPECT_TRUE(c.holds(s));
        const std::string text = SettingsFileText(s, attributes, home_);
        const std::string written = c.written;
        // The name between the brackets: in "[File]" the closing one is at 5, so 4 characters are
        // taken from position 1.
        const std::string section = c.line.substr(1, c.line.find(']') - 1);
        const std::string key = written.substr(0, written.find('='));
        // The key is put back in front, so that a failure prints the whole line, such as WTIME=0.
        EXPECT_EQ(key + "=" + ValueIn(text, section, key), written);
    }
}

TEST_F(SettingsFileTest, SectionsAndKeysAreFoundWithoutRegardToCaseAndUnknownOnesAreDropped) {
    const TMainSettings s = LoadFrom("[misc]\r\nWTIME=1\r\n[file]\r\nwtime=3000\r\nWTIME=4000\r\n"
                                     "; a comment\r\n[Disp]\r\nUNKNOWN=1\r\n");
    // The WTIME of [misc] does not count, and of two lines with the same key in [file] the first
    // wins.
    EXPECT_EQ(s.PollInterval, 3000);
    TgraAttribute attributes;
    // The text is built anew from the values and not edited into the old file, so foreign
    // sections, foreign keys and comments are gone after the next save.
    const std::string text = SettingsFileText(s, attributes, home_);
    EXPECT_EQ(text.find("misc"), std::string::npos);
    EXPECT_EQ(text.find("UNKNOWN"), std::string::npos);
    EXPECT_EQ(text.find(';'), std::string::npos);
}

TEST_F(SettingsFileTest, FolderHistoryIsReadWithoutGapsAndWrittenInQuotes) {
    // CB1 is missing and CB3 is empty. Both are passed over and the later entries move up, so CB2
    // becomes the second entry and CB4 the third. The quotes keep the blanks of the last one.
    std::string file = "[Brws]\r\nCB0=\"/a/\"\r\nCB2=/c/\r\nCB3=\"\"\r\nCB4=\"  blank  \"\r\n";
    TMainSettings s = LoadFrom(file);
    ASSERT_EQ(s.FolderHistory, (std::vector<std::string>{"/a/", "/c/", "  blank  "}));
    std::string text = SettingsFileText(s, TgraAttribute(), home_);
    // The neighbours ZMAX and [Prnt] are part of the searched text, which proves that exactly
    // three entries stand between them.
    EXPECT_NE(text.find("ZMAX=5000\r\nCB0=\"/a/\"\r\nCB1=\"/c/\"\r\nCB2=\"  blank  \"\r\n\r\n[Prnt]"),
              std::string::npos);

    // At most 30 are kept; keys beyond CB29 are not read.
    file = "[Brws]\r\n";
    for (int k = 0; k < 32; ++k)
        file += "CB" + std::to_string(k) + "=/f" + std::to_string(k) + "/\r\n";
    s = LoadFrom(file);
    ASSERT_EQ(s.FolderHistory.size(), 30u);
    EXPECT_EQ(s.FolderHistory.back(), "/f29/");
    // The reader stops at 30 entries, but the list in memory can grow past that; the writer has to
    // cut it a second time.
    s.FolderHistory.push_back("/more/");
    text = SettingsFileText(s, TgraAttribute(), home_);
    EXPECT_EQ(ValueIn(text, "Brws", "CB29"), "\"/f29/\"");
    EXPECT_EQ(ValueIn(text, "Brws", "CB30"), "<missing>");
}

// Values that cannot be one line of the file are not written as they are.
TEST_F(SettingsFileTest, LineBreaksNeverReachTheFile) {
    TMainSettings s;
    SetDefaultSettings(s);
    // Written as it is, this would end the line of ZUMEN and start a line for another key.
    s.DrawingFolder = "/a\r\nQDXPS=injected/";
    s.FolderHistory = {"/x\n/", "/y/"};
    const std::string text = SettingsFileText(s, TgraAttribute(), home_);
    // The whole value is given up, not just the part after the break; the key stays with nothing
    // behind it.
    EXPECT_EQ(ValueIn(text, "File", "ZUMEN"), "");
    EXPECT_EQ(text.find("injected"), std::string::npos);
    // The entry with the break is left out, and the next one moves up to CB0.
    EXPECT_EQ(ValueIn(text, "Brws", "CB0"), "\"/y/\"");
}

TEST_F(SettingsFileTest, LongValuesArriveCutToTheirBuffer) {
    const TMainSettings s =
        LoadFrom("[File]\r\nZUMEN=" + std::string(600, 'z') + "\r\nREN_I=" + std::string(300, 'i') +
                 "\r\nWTIME=" + std::string(30, '1') + "\r\n");
    // 600 bytes are cut to 511, one less than a buffer of 512. The batch folder below is cut from
    // 300 to 254, one less than 255.
    EXPECT_EQ(s.DrawingFolder, std::string(511, 'z'));
    EXPECT_EQ(s.BatchInputFolder, std::string(254, 'i'));
    EXPECT_EQ(s.PollInterval, 0); // 21 digits: too big, so 0
}

TEST_F(SettingsFileTest, PensAndLineTypesGoIntoTheDrawingAttributes) {
    WriteBytes(ini_, "[Disp]\r\nCOLBK=1\r\nDMODE=2\r\nDKIJU=0\r\nCGRAY=255\r\n"
                     "COL0=65280\r\nWID0=0.7\r\nTEN0=1.5\r\n"
                     "COL3=-5\r\nWID3=900\r\nTEN3=0\r\n"
                     "COL4=20000000\r\nWID4=-1\r\nTEN4=600\r\n"
                     "COL264=$FF\r\nWID264=abc\r\nTEN264=abc\r\n"
                     "COL265=1\r\n"
                     "LTA0=0.25\r\nLTS0=2\r\nLT0_P0=4\r\nLT0_P1=-1\r\nLT0_P2=9\r\n"
                     "LTS1=40\r\nLT1_P31=7\r\nLT1_P32=8\r\n"
                     "LTS9=-3\r\n"
                     "LT2_P1=-5\r\n"
                     "LTS50=3\r\n");
    TMainSettings s;
    // Load fills the object through a reference, so the global has to exist first. It is released
    // at the end of the test so that later ones do not find it.
    GraAttribute = std::make_unique<TgraAttribute>();
    Load(s, *GraAttribute);
    const TgraAttribute& a = *GraAttribute;

    // The file says DMODE=2, which is taken as 1.
    EXPECT_EQ(a.GetDrawMode(), 1);
    EXPECT_EQ(a.GetBackMode(), 1);
    EXPECT_FALSE(a.GetShowBasePoint());
    EXPECT_EQ(a.GetGrayColor(), 255u);
    // Pens not named keep the black scheme's colours and the built-in sizes.
    EXPECT_EQ(a.GetPenColor(2), 0xFFFFFFu);
    EXPECT_EQ(a.GetPenWidth(2), 0.15);
    EXPECT_EQ(a.GetPointSize(3), 0.4);

    EXPECT_EQ(a.GetPenColorAt(0), 65280u);
    EXPECT_EQ(a.GetPenWidthAt(0), 0.7);
    EXPECT_EQ(a.GetPointSizeAt(0), 1.5);
    // Position 3 tests one end of each range: the colour -5 becomes 0, the width 900 becomes 500
    // and the point size 0 becomes 0.01. Position 4 tests the other end, where 20000000 lies above
    // 0xFFFFFF and is cut to it.
    EXPECT_EQ(a.GetPenColorAt(3), 0u);
    EXPECT_EQ(a.GetPenWidthAt(3), 500);
    EXPECT_EQ(a.GetPointSizeAt(3), 0.01);
    EXPECT_EQ(a.GetPenColorAt(4), 0xFFFFFFu);
    EXPECT_EQ(a.GetPenWidthAt(4), 0);
    EXPECT_EQ(a.GetPointSizeAt(4), 500);
    // Position 264 in the file is pen number 356. The functions ending in At take positions, the
    // others pen numbers, and the two do not run in step.
    EXPECT_EQ(a.GetPenColor(356), 255u);
    EXPECT_EQ(a.GetPenWidth(356), 0) << "a value that does not parse is 0";
    EXPECT_EQ(a.GetPointSize(356), 0.01);

    EXPECT_EQ(a.GetLineTypeAmplitude(1), 0.25);
    EXPECT_EQ(a.GetLineTypeCount(1), 2);
    // 4 and -1 add up to 5, since the sign of a segment does not count for the length. The third
    // segment, 9, lies behind the count of 2 and stays out.
    EXPECT_EQ(a.GetLineTypeLength(1), 5);
    EXPECT_EQ(a.GetLineTypeSegmentAt(0, 2), 0) << "segments behind the count are not read";
    // LTS1=40 is cut to 32, so LT1_P31 is the last segment read and LT1_P32 is passed over.
    EXPECT_EQ(a.GetLineTypeCount(2), 32);
    EXPECT_EQ(a.GetLineTypeSegmentAt(1, 31), 7);
    // LTS9=-3 gives no segments at all. The file's position 9 is line type 11 here, so numbers and
    // positions differ for line types too.
    EXPECT_EQ(a.GetLineTypeCount(11), 0);
    // The file names this segment but no count for its line type, so the built-in count and the
    // other segments stay in force.
    EXPECT_EQ(a.GetLineTypeSegmentAt(2, 1), -5);
    EXPECT_DOUBLE_EQ(a.GetLineTypeLength(3), 0.72 + 5 + 0.72) << "the length follows a changed segment";

    // Written back from the attributes as they are now.
    const std::string text = SettingsFileText(s, a, home_);
    EXPECT_EQ(ValueIn(text, "Disp", "COL3"), "0");
    EXPECT_EQ(ValueIn(text, "Disp", "WID3"), "500");
    EXPECT_EQ(ValueIn(text, "Disp", "TEN3"), "0.01");
    EXPECT_EQ(ValueIn(text, "Disp", "LTS1"), "32");
    EXPECT_EQ(ValueIn(text, "Disp", "LT1_P31"), "7");
    EXPECT_EQ(ValueIn(text, "Disp", "LT1_P32"), "<missing>");
    EXPECT_EQ(ValueIn(text, "Disp", "LTS9"), "0");
    // With a count of 0, not a single segment line is written.
    EXPECT_EQ(ValueIn(text, "Disp", "LT9_P0"), "<missing>");
    EXPECT_EQ(ValueIn(text, "Disp", "COL265"), "<missing>");
    EXPECT_EQ(ValueIn(text, "Disp", "CGRAY"), "255");
    GraAttribute.reset();
}

TEST_F(SettingsFileTest, ThePasswordIsStoredProtectedAndReadBack) {
    TMainSettings s;
    SetDefaultSettings(s);
    s.QdxPassword = "秘密"_sjis;
    ASSERT_TRUE(WriteMainSettings(s, TgraAttribute(), ini_, home_));
    const std::string text = ReadBytes(ini_);
    const std::string stored = ValueIn(text, "File", "QDXPS");
    // The stored text has to be recognisable as protected, because the reader takes a value
    // without that form as a clear password.
    EXPECT_TRUE(IsProtectedSecret(stored));
    EXPECT_EQ(text.find("秘密"_sjis), std::string::npos);

    TMainSettings back;
    TgraAttribute attributes;
    Load(back, attributes);
    EXPECT_EQ(back.QdxPassword, "秘密"_sjis);

    // Another user's key (here: the key file replaced) cannot open it: no password, nothing shown.
    std::filesystem::remove(home_ + SecretKeyFileName);
    // Protecting anything while the key file is gone makes a new one, with a key that does not fit
    // the stored password.
    ASSERT_FALSE(ProtectSecret("other key", home_).empty());
    // Load starts from the defaults, so the empty password below is the result of this reading and
    // not a leftover in back.
    Load(back, attributes);
    EXPECT_EQ(back.QdxPassword, "");
}

TEST_F(SettingsFileTest, AnOldClearPasswordIsReadAndWrittenBackProtected) {
    TMainSettings s = LoadFrom("[File]\r\nQDXPS=plain pw\r\nQDXC1=1\r\n");
    EXPECT_EQ(s.QdxPassword, "plain pw");
    // A clear password stays in the file until the next save, which replaces it with the protected
    // form.
    ASSERT_TRUE(WriteMainSettings(s, TgraAttribute(), ini_, home_));
    const std::string text = ReadBytes(ini_);
    EXPECT_EQ(text.find("plain pw"), std::string::npos);
    EXPECT_TRUE(IsProtectedSecret(ValueIn(text, "File", "QDXPS")));
    s = LoadFrom(text);
    EXPECT_EQ(s.QdxPassword, "plain pw");

    // A clear value is cut like any 255-byte value.
    s = LoadFrom("[File]\r\nQDXPS=" + std::string(300, 'p') + "\r\n");
    EXPECT_EQ(s.QdxPassword, std::string(254, 'p'));
}

TEST_F(SettingsFileTest, APasswordThatCannotBeProtectedIsNotWritten) {
    // A key file that others may read is not used.
    WriteBytes(home_ + SecretKeyFileName, std::string(32, 'k'));
    // Mode 0644 lets the group and others read the file, which is enough for the key to be
    // refused.
    ASSERT_EQ(::chmod((home_ + SecretKeyFileName).c_str(), 0644), 0);
    TMainSettings s;
    SetDefaultSettings(s);
    s.QdxPassword = "secret";
    const std::string text = SettingsFileText(s, TgraAttribute(), home_);
    // The password is lost from the file in this case: the key is written with nothing behind it
    // instead of the clear text.
    EXPECT_EQ(ValueIn(text, "File", "QDXPS"), "");
    EXPECT_EQ(text.find("secret"), std::string::npos);
}

class SettingsWriteFailureTest : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        WriteBytes(ini_, old_);
    }
    // Looks for two things: the old bytes under the old name, and no file with ".tmp-" in its
    // name, which is how a half-finished write would be left behind.
    void ExpectOldFileIntact() {
        EXPECT_EQ(ReadBytes(ini_), old_);
        for (const auto& entry : std::filesystem::directory_iterator(home_))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << "temporary file left: " << entry.path();
    }
    TMainSettings Changed() {
        TMainSettings s;
        SetDefaultSettings(s);
        // Differs from the 4321 of the old file, so a write that went through by mistake cannot
        // look like the old file.
        s.PollInterval = 1;
        return s;
    }
    const std::string old_ = "[File]\r\nWTIME=4321\r\n";
};

// Beyond the file-size limit every write fails, like on a full disk.
TEST_F(SettingsWriteFailureTest, AWriteErrorLeavesTheOldFile) {
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write return an error, which the code under test can then report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Less than the full settings text and more than the old file. Only the soft limit is lowered,
    // so the process may raise it again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit and the signal handler are restored, so the
    // checks and their output do not run under the limit.
    const bool written = WriteMainSettings(Changed(), TgraAttribute(), ini_, home_);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    ExpectOldFileIntact();
}

TEST_F(SettingsWriteFailureTest, AFolderInPlaceOfTheFileIsLeftAlone) {
    const std::string target = home_ + "as-folder.ini";
    std::filesystem::create_directory(target);
    // With something inside, the folder cannot be replaced by renaming a file onto it, and its
    // content shows whether it was touched.
    WriteBytes(target + "/inside", "x");
    EXPECT_FALSE(WriteMainSettings(Changed(), TgraAttribute(), target, home_));
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(ReadBytes(target + "/inside"), "x");
    ExpectOldFileIntact();
}

TEST_F(SettingsWriteFailureTest, AFolderThatCannotBeWrittenLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for the superuser";
    // Mode 0500 takes away the right to write in the folder, so no new file can be made there and
    // none renamed. The full rights come back before the checks, so a failed check cannot leave
    // the folder locked.
    ASSERT_EQ(::chmod(home_.c_str(), 0500), 0);
    const bool written = WriteMainSettings(Changed(), TgraAttribute(), ini_, home_);
    ::chmod(home_.c_str(), 0700);
    EXPECT_FALSE(written);
    ExpectOldFileIntact();
}

TEST(FormatSettingDouble, WritesTheShortestTextOfFifteenDigits) {
    // Values are rounded to 15 significant digits and lose trailing zeros, so 0.1 + 0.2 gives 0.3
    // and the 16 digits of 1234567890123456 end in 346E15. Plain notation reaches from 0.00001 to
    // below 1E15; beyond that an exponent follows, without a plus sign. Negative zero loses its
    // sign, so it is written like an ordinary 0.
    const std::pair<double, const char*> cases[] = {
        {2.0, "2"},
        {0.035, "0.035"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.36L * 2, "0.72"},
        {100, "100"},
        {0.00001, "0.00001"},
        {0.0000099, "9.9E-6"},
        {-1e-7, "-1E-7"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1.5e300, "1.5E300"},
        {4.9e-324, "4.94065645841247E-324"},
        {9.9999999999999999e-6, "0.00001"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatSettingDouble(value), text) << value;
}

} // namespace
} // namespace karvo
