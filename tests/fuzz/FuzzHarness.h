#pragma once
// The shared harness of the fuzz targets: one input is written to a file in the process's own
// scratch folder, loaded through the document's file API (a whole read and a limited one, as the
// thumbnails read) and put through what a user reaches once a file is open: extents, counts and
// listings, a pick and a snap at a corner of the view, the coordinate text, every drawing pass on a
// canvas that only counts calls, saves as stored and as version 4.20 with a reload, the conversions
// into the other models with a save and a reload, rounding and explosion. A fault shows as a crash or
// a sanitizer report; the results themselves are not judged.
//
// Each target is LLVMFuzzerTestOneInput calling one Run* function below; it runs under libFuzzer
// (scripts/fuzz) or under FuzzReplayMain.cpp, which replays a corpus folder.

#include "clipfile/jclfunit.h"
#include "dialogs/BatchFileList.h"
#include "dialogs/SettingsFiles.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewMath.h"
#include "foundation/jwwtype.h"
#include "jws/jwsunit.h"
#include "jww/JwwPenUnits.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "legacy/jwtrans.h"
#include "mainwindow/Unit1.h"
#include "mainwindow/Unit1_settings.h"
#include "platform/EscapeKey.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/TCountingCanvas.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace karvo::fuzz {

// ---- The process's folder and the input file ----

// A folder below the system's temporary folder, made at the first input and removed at exit.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/karvo-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        static const std::string made = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return pattern + "/";
    }();
    return folder;
}

// A sub-folder of the scratch folder, emptied.
inline std::string FreshFolder(const std::string& name) {
    std::string path = ScratchFolder() + name + "/";
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path);
    return path;
}

// Writes the bytes under `name` in the scratch folder, through a new file renamed over the old one,
// so that a reader keeping a parsed file by its identity sees a new file every time.
inline std::string WriteInput(std::string_view bytes, const std::string& name) {
    std::string path = ScratchFolder() + name;
    const std::string fresh = path + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::rename(fresh, path);
    return path;
}

// ---- The program state an open drawing starts from ----

// What the program sets before a drawing is opened: the attribute object with every element shown,
// folders for the extracted images, no Escape key, notices unseen, rounding settings that change
// values, and the tallies and the image names of the last QDX drawing empty.
inline void StartInput() {
    static const bool once = [] {
        SetEscapeKeySource([] { return false; });
        SetNoticeSink([](const std::string&) {});
        return true;
    }();
    (void)once;
    ProgramFolder = ScratchFolder();
    TempFolder = FreshFolder("temp");
    QdxImageFolder = FreshFolder("qdx");
    GraAttribute = std::make_unique<TgraAttribute>();
    GraAttribute->SetShowAux(1);
    GraAttribute->SetShowBasePoint(1);
    NameTally.clear();
    NameTallyCount = 0;
    ImageNameMap.clear();
    ImageNameCount = 0;
    RoundingSettings = TRoundingSettings{3, 0, 3, 2, 1, 4, 2, 1, 0};
    DrawInterrupted = 0;
}

// ---- The canvas and the views ----

// The canvas the passes draw on.
constexpr int32_t kCanvasWidth = 800;
constexpr int32_t kCanvasHeight = 600;

// The views a drawing is drawn in: fitted to its extents, as it opens, and at the origin at one
// pixel per millimetre.
enum class View { Fitted, Origin };

inline void SetView(View view) {
    ViewWidth = kCanvasWidth;
    ViewHeight = kCanvasHeight;
    if (view == View::Fitted)
        SetViewWindow(FitWindow(DrawingExtents, 0.95, ViewWidth, ViewHeight));
    else
        ResetViewToOrigin(ViewWidth, ViewHeight);
}

// Every pass of a document (the JWW family and the DOS documents name them alike) once, the
// whole-drawing passes in both display modes, and the drawing in the view at the origin. An input
// the readers admit is to open within seconds; so that the harness stays within that too, it makes
// no more passes than these few.
template <typename Doc> void DrawEveryPass(const Doc& doc) {
    TCountingCanvas canvas(kCanvasWidth, kCanvasHeight);
    SetView(View::Fitted);
    for (const uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
        GraAttribute->SetDrawMode(mode);
        doc.Draw(canvas);
    }
    GraAttribute->SetDrawMode(0);
    doc.DrawInLayerOrder(canvas, 2);
    doc.DrawLayers(canvas, 1, -1, -1, true, true, true);
    doc.DrawLayers(canvas, 0, 1, 2, false, false, false);
    doc.DrawForPrint(canvas, 0, -1, -1, true, true, false, 0.5);
    SetView(View::Origin);
    doc.Draw(canvas);
}

// A pick and a snap at the bottom-left corner of the fitted view, three pixels wide: most often they
// find nothing and so walk every element.
inline double CornerTolerance() {
    return ViewScale > 0 ? 3 / ViewScale : 1;
}

// ---- The JWW family ----

template <typename Doc> void ExerciseFamilyQueries(const Doc& doc) {
    std::array<int32_t, 15> layerCounts{};
    doc.CountByLayer(-1, -1, layerCounts);
    doc.CountByLayer(1, 2, layerCounts);
    std::array<int32_t, 31> counts{};
    doc.CountByColor(1, counts);
    doc.CountByLineType(2, counts);
    TJwwLayerTally tally;
    doc.TallyByLayers(tally);
    std::vector<int32_t> values(20);
    std::iota(values.begin(), values.end(), -1);
    std::vector<TJwwAttributeCounts> tallies;
    doc.TallyByColors(values, tallies);
    doc.TallyByLineTypes(values, tallies);
    doc.ListFonts();
    doc.ListTexts();
    doc.ListTextsAndDimTexts();
    doc.ListBlocks();
    double x = 0, y = 0, minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int32_t entry = 0; entry < doc.BlockTreeCount && entry < 100; ++entry)
        doc.CalcBlockExtents(entry, x, y, minX, minY, maxX, maxY);
    SetView(View::Fitted);
    int32_t kind = 0, treeIndex = 0, index = 0;
    doc.FindElementAt(ViewLeft, ViewBottom, CornerTolerance(), kind, treeIndex, index);
    doc.FindSnapPointAt(ViewLeft, ViewBottom, CornerTolerance(), kind, treeIndex, index, x, y);
    doc.ExportCoordText(0, ScratchFolder() + "coord.csv");
    doc.ExportCoordText(1, ScratchFolder() + "coord.txt");
}

// What opening a drawing does, then the services above and every pass.
template <typename Doc> void ExerciseOpenFamily(Doc& doc) {
    doc.ApplyLayerAttributes();
    doc.CalcExtents();
    DrawEveryPass(doc);
    ExerciseFamilyQueries(doc);
}

// A limited read as the thumbnails make it, and its picture.
template <typename Doc, typename Load> void ExerciseThumbnail(Load load) {
    StartInput();
    Doc doc;
    load(doc);
    doc.ApplyLayerAttributes();
    doc.CalcExtents();
    SetView(View::Fitted);
    TCountingCanvas canvas(kCanvasWidth, kCanvasHeight);
    doc.Draw(canvas);
}

// A saved file read back, with what its opening measures first.
template <typename Doc, typename Load> void Reload(Load load) {
    Doc again;
    if (!load(again)) return;
    again.ApplyLayerAttributes();
    again.CalcExtents();
    std::array<int32_t, 15> counts{};
    again.CountByLayer(-1, -1, counts);
}

// The edits of the family's menus on the open document, each followed by a save and a pass.
template <typename Doc> void ExerciseFamilyEdits(Doc& doc, const std::string& savePath, int32_t version) {
    doc.RoundValues();
    doc.CalcExtents();
    if (doc.ExplodeBlocks()) {
        doc.CalcExtents();
        SetView(View::Fitted);
        TCountingCanvas canvas(kCanvasWidth, kCanvasHeight);
        doc.Draw(canvas);
        doc.SaveToFile(savePath, version);
    }
}

// JWW and QDX drawings.
enum class JwwFrame { Jww, Qdx };

inline int RunJww(const uint8_t* data, size_t size, JwwFrame frame) {
    const bool qdx = frame == JwwFrame::Qdx;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = WriteInput(bytes, qdx ? "input.qdx" : "input.jww");
    const auto load = [&](TJwwData& d, const std::string& p) {
        return qdx ? d.LoadQdxFromFile(p) : d.LoadFromFile(p);
    };
    ExerciseThumbnail<TJwwData>([&](TJwwData& d) {
        return qdx ? d.LoadQdxFromFileLimited(path, 100) : d.LoadFromFileLimited(path, 100);
    });

    StartInput();
    TJwwData doc;
    load(doc, path);
    CurrentFilePath = path;
    if (!doc.PenSettings.empty()) {
        int32_t backgroundMode = 0;
        ApplyJwwPensTo(doc, 1, JwwPenWidthUnit(doc, 0, [] { return 600; }), backgroundMode, *GraAttribute);
        ApplyJwwLineTypesTo(doc, 1, JwwLineTypeUnit(doc, 0, 0.25), *GraAttribute);
    }
    ExerciseOpenFamily(doc);

    const int32_t version = doc.Header.Version;
    const std::string stored = ScratchFolder() + (qdx ? "stored.qdx" : "stored.jww");
    const bool saved =
        qdx ? doc.SaveAsQdx(stored, version, "key", false, 0) : doc.SaveToFile(stored, version);
    if (saved) Reload<TJwwData>([&](TJwwData& d) { return load(d, stored); });
    const std::string v420 = ScratchFolder() + "v420.jww";
    if (doc.SaveToFile(v420, 420)) Reload<TJwwData>([&](TJwwData& d) { return d.LoadFromFile(v420); });

    TJwTrans converter;
    converter.JwwDoc = &doc;
    TJcfData clip;
    converter.JcfDoc = &clip;
    const std::string clipPath = ScratchFolder() + "converted.1";
    if (converter.CopyJwwToClip() && clip.SaveToFile(clipPath, clip.Version))
        Reload<TJcfData>([&](TJcfData& d) { return d.LoadFromFile(clipPath); });
    TJwsData symbol;
    converter.JwsDoc = &symbol;
    const std::string jwsPath = ScratchFolder() + "converted.jws";
    if (converter.CopyJwwToJws() && symbol.SaveToFile(jwsPath, symbol.Version))
        Reload<TJwsData>([&](TJwsData& d) { return d.LoadFromFile(jwsPath); });

    ExerciseFamilyEdits(doc, ScratchFolder() + "edited.jww", version);
    return 0;
}

inline int RunJws(const uint8_t* data, size_t size) {
    const std::string path =
        WriteInput(std::string_view(reinterpret_cast<const char*>(data), size), "input.jws");
    ExerciseThumbnail<TJwsData>([&](TJwsData& d) { return d.LoadFromFileLimited(path, 100); });

    StartInput();
    TJwsData doc;
    doc.LoadFromFile(path);
    CurrentFilePath = path;
    ExerciseOpenFamily(doc);
    const std::string stored = ScratchFolder() + "stored.jws";
    if (doc.SaveToFile(stored, doc.Version))
        Reload<TJwsData>([&](TJwsData& d) { return d.LoadFromFile(stored); });
    const std::string v420 = ScratchFolder() + "v420.jws";
    if (doc.SaveToFile(v420, 420)) Reload<TJwsData>([&](TJwsData& d) { return d.LoadFromFile(v420); });

    TJwTrans converter;
    converter.JwsDoc = &doc;
    TJcfData clip;
    converter.JcfDoc = &clip;
    const std::string clipPath = ScratchFolder() + "converted.1";
    if (converter.CopyJwsToClip() && clip.SaveToFile(clipPath, clip.Version))
        Reload<TJcfData>([&](TJcfData& d) { return d.LoadFromFile(clipPath); });

    ExerciseFamilyEdits(doc, ScratchFolder() + "edited.jws", doc.Version);
    return 0;
}

inline int RunClip(const uint8_t* data, size_t size) {
    const std::string path =
        WriteInput(std::string_view(reinterpret_cast<const char*>(data), size), "input.1");
    ExerciseThumbnail<TJcfData>([&](TJcfData& d) { return d.LoadFromFileLimited(path, 100); });

    StartInput();
    TJcfData doc;
    doc.LoadFromFile(path);
    CurrentFilePath = path;
    ExerciseOpenFamily(doc);
    const std::string stored = ScratchFolder() + "stored.1";
    if (doc.SaveToFile(stored, doc.Version))
        Reload<TJcfData>([&](TJcfData& d) { return d.LoadFromFile(stored); });
    const std::string v420 = ScratchFolder() + "v420.1";
    if (doc.SaveToFile(v420, 420)) Reload<TJcfData>([&](TJcfData& d) { return d.LoadFromFile(v420); });

    ExerciseFamilyEdits(doc, ScratchFolder() + "edited.1", doc.Version);
    return 0;
}

// ---- The DOS documents ----

template <typename Doc> void ExerciseOpenLegacy(Doc& doc) {
    doc.ApplyLayerAttributes();
    doc.CalcExtents();
    DrawEveryPass(doc);
    int32_t a = 0, b = 0, c = 0, d = 0, e = 0;
    doc.CountByLayer(-1, -1, a, b, c, d, e);
    doc.CountByLayer(1, 2, a, b, c, d, e);
    doc.CountByColor(1, a, b, c, d, e);
    doc.CountByLineType(2, a, b, c, d, e);
    doc.ListTexts();
    SetView(View::Fitted);
    int32_t kind = 0, index = 0;
    double x = 0, y = 0;
    doc.FindElementAt(kind, index, ViewLeft, ViewBottom, CornerTolerance());
    doc.FindSnapPointAt(kind, index, ViewLeft, ViewBottom, CornerTolerance(), x, y);
    doc.ExportCoordText(0, ScratchFolder() + "coord.csv");
    doc.ExportCoordText(1, ScratchFolder() + "coord.txt");
}

// The converter as the conversion commands set it up.
inline void SetUpConverter(TJwTrans& converter) {
    converter.SetRoundDigits(3);
    converter.SetTruncate(0);
    converter.SetKeepTiny(0);
    converter.SetSnapTolerance(6);
    converter.FontName = "MS Gothic";
}

// A converted model saved and read back.
template <typename Doc> void SaveConverted(bool converted, Doc& target, const std::string& name) {
    const std::string path = ScratchFolder() + name;
    if (converted && target.SaveToFile(path, target.Version))
        Reload<Doc>([&](Doc& d) { return d.LoadFromFile(path); });
}

template <typename Doc> int RunLegacy(const uint8_t* data, size_t size, const std::string& extension) {
    const std::string path =
        WriteInput(std::string_view(reinterpret_cast<const char*>(data), size), "input" + extension);
    StartInput();
    {
        Doc limited;
        limited.LoadFromFileLimited(path, 100);
        limited.ApplyLayerAttributes();
        limited.CalcExtents();
        SetView(View::Fitted);
        TCountingCanvas canvas(kCanvasWidth, kCanvasHeight);
        limited.Draw(canvas);
    }

    StartInput();
    Doc doc;
    doc.LoadFromFile(path);
    ExerciseOpenLegacy(doc);
    const std::string stored = ScratchFolder() + "stored" + extension;
    if (doc.SaveToFile(stored)) {
        Doc again;
        if (again.LoadFromFile(stored)) {
            again.ApplyLayerAttributes();
            again.CalcExtents();
        }
    }

    TJwTrans converter;
    SetUpConverter(converter);
    TJcfData clip;
    TJwsData symbol;
    converter.JcfDoc = &clip;
    converter.JwsDoc = &symbol;
    if constexpr (std::is_same_v<Doc, TJwcData>) {
        converter.JwcDoc = &doc;
        SaveConverted(converter.ConvertJwcToClip(), clip, "converted.1");
        SaveConverted(converter.ConvertJwcToJws(), symbol, "converted.jws");
        TJwwData drawing;
        converter.JwwDoc = &drawing;
        const std::string jwwPath = ScratchFolder() + "converted.jww";
        if (converter.ConvertJwcToJww() && drawing.SaveToFile(jwwPath, drawing.Header.Version))
            Reload<TJwwData>([&](TJwwData& d) { return d.LoadFromFile(jwwPath); });
    } else {
        converter.JwkDoc = &doc;
        SaveConverted(converter.ConvertJwkToClip(), clip, "converted.1");
        SaveConverted(converter.ConvertJwkToJws(), symbol, "converted.jws");
    }
    return 0;
}

// ---- The text files ----

// The first byte picks the reader, the rest is the file.
enum class TextFile : uint8_t { Settings, Colors, LineTypes, FileList };

inline void ExerciseSettingsFile(const std::string& path) {
    const std::string keyFolder = FreshFolder("key");
    for (const std::string& file : {path, std::string()}) {
        const std::string read = file.empty() ? ScratchFolder() + "written.ini" : file;
        TMainSettings settings;
        SetDefaultSettings(settings);
        ReadMainSettings(settings, read, keyFolder);
        TgraAttribute attributes;
        ReadDrawingAttributes(attributes, read);
        ReadPrintSettings(settings.Print, read);
        // What the close writes is read again at the next start.
        if (!file.empty())
            WriteMainSettings(settings, attributes, ScratchFolder() + "written.ini", keyFolder);
    }
}

inline void ExerciseColorFile(const std::string& path) {
    TPenFileTable read;
    if (!ReadColorSettings(path, read)) return;
    TPenTable pens{};
    for (size_t i = 0; i < pens.size(); ++i) {
        pens[i].Color = read[i].Color.value_or(0);
        pens[i].Width = read[i].Width.value_or(0);
        pens[i].PointSize = read[i].PointSize.value_or(0);
    }
    const std::string again = WriteInput(ColorSettingsText(pens), "written.col");
    ReadColorSettings(again, read);
}

inline void ExerciseLineTypeFile(const std::string& path) {
    TLineTypeFile read;
    if (!ReadLineTypeSettings(path, read)) return;
    TLineTypeTable types{};
    for (size_t i = 0; i < types.size(); ++i) {
        types[i].Amplitude = read.Types[i].Amplitude;
        types[i].Count = read.Types[i].Count;
        for (size_t k = 0; k < types[i].Segments.size(); ++k)
            types[i].Segments[k] = read.Types[i].Segments[k].value_or(0);
    }
    double unit = 1;
    if (read.UnitText) unit = std::strtod(read.UnitText->c_str(), nullptr);
    const std::string again = WriteInput(LineTypeSettingsText(unit, types), "written.ltp");
    ReadLineTypeSettings(again, read);
}

inline void ExerciseFileList(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, 64u << 20)) return;
    std::vector<std::string> paths;
    if (!TBatchFileList::ParseFileText(bytes, paths)) return;
    TBatchFileList list;
    list.Replace(std::move(paths));
    list.SetCurrent(list.RowCount() - 1);
    list.MoveUp();
    list.InsertRow();
    list.DeleteRow();
    TBatchFileList::ParseFileText(list.FileText(), paths);
}

inline int RunTextFile(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    StartInput();
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (static_cast<TextFile>(data[0] % 4)) {
    case TextFile::Settings:
        ExerciseSettingsFile(WriteInput(text, SettingsFileName));
        break;
    case TextFile::Colors:
        ExerciseColorFile(WriteInput(text, "input.col"));
        break;
    case TextFile::LineTypes:
        ExerciseLineTypeFile(WriteInput(text, "input.ltp"));
        break;
    case TextFile::FileList:
        ExerciseFileList(WriteInput(text, "input.flist"));
        break;
    }
    return 0;
}

} // namespace karvo::fuzz
