// Opening drawings by their extension, the pens and line types taken from them, and Jw_cad's
// reference strings that are loaded for each drawing.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/DrawingPath.h"
#include "foundation/Func_.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "mainwindow/BlockTreeModel.h"
#include "platform/Cp932.h"
#include "platform/FileDialogRun.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "platform/Messages.h"
#include "platform/OutsideFile.h"
#include "platform/PrinterDevice.h"
#include "platform/SjisBytes.h"

#include <QFileDialog>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace karvo {

using namespace karvo::literals;

namespace {

// Jw_cad's settings file and the reference file are small texts; anything larger is not one.
constexpr uint64_t kMaxTextFileBytes = 16ull * 1024 * 1024;

constexpr const char* kExtensionOfKind[] = {"", ".JWC", ".JWK", ".JWW", ".QDX", ".JWS", ".1"};

const char* ExtensionOf(TDrawingKind kind) {
    return kExtensionOfKind[static_cast<int>(kind)];
}

// ---- Values from a drawing's header, held to what the settings file accepts ----

TColor Color24(int32_t color) {
    return static_cast<TColor>(color) & 0xFFFFFFu;
}

double PenWidthMm(double width) {
    return !(width >= 0) ? 0.0 : std::min(width, 500.0);
}

double PointSizeMm(double size) {
    return !(size >= 0.01) ? 0.01 : std::min(size, 500.0);
}

double FiniteLength(double length) {
    return std::isfinite(length) ? length : 0.0;
}

void SetLineType(TgraAttribute& attributes, int32_t index, double amplitude, const double* segments,
                 int32_t count) {
    attributes.SetLineTypeAmplitude(index, FiniteLength(amplitude));
    attributes.SetLineTypeCount(index, count);
    for (int32_t k = 0; k < count; ++k)
        attributes.SetLineTypeSegment(index, k, FiniteLength(segments[k]));
    attributes.UpdateLineTypeLength(index);
}

void SetPatternLineType(TgraAttribute& attributes, int32_t index, double amplitude, int32_t pattern,
                        double bitLength) {
    std::array<double, 32> segments{};
    const int32_t count = DecodeLineTypePattern(static_cast<uint32_t>(pattern), bitLength, segments);
    SetLineType(attributes, index, amplitude, segments.data(), count);
}

// The horizontal resolution of the current printer in dots per inch: the one a printer set-up
// chose, or the PDF output's 600 where the system lists no printer.
int32_t CurrentPrinterDpi() {
    return CurrentPrinter().DpiX();
}

// ---- Text files of Jw_cad ----

std::string TrimBlanks(std::string_view s) {
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && static_cast<unsigned char>(s[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(s[end - 1]) <= 0x20)
        --end;
    return std::string(s.substr(begin, end - begin));
}

// The lines of a small text file (LF or CR LF); false when it cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string_view>& lines, std::string& bytes) {
    TFileStamp stamp;
    if (!ReadOutsideFile(path, kMaxTextFileBytes, bytes, stamp)) return false;
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return true;
}

// The folder part of a native path, with its "/".
std::string NativeFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The existing regular file of that native path; where there is none, a file of the same name in
// another case in the same folder (Jw_cad's names come from a system that ignores case, and the
// reference file's name arrives upper-cased). Empty when there is neither.
std::string ExistingFileIgnoringCase(const std::string& path) {
    if (path.empty()) return {};
    if (FileExists(path)) return path;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string wanted = UpperCaseSjis(path.substr(folder.size()));
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : ToFsPath(folder), ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const std::string name = FromFsPath(entries->path().filename().string());
        if (UpperCaseSjis(name) == wanted && FileExists(folder + name)) return folder + name;
    }
    return {};
}

// The reference file that `candidate` (a folder and a name, either of them as Jw_cad wrote it)
// names here.
std::string LocateRefFile(const std::string& candidate, const std::string& drawingFolder) {
    if (candidate.starts_with('/')) return ExistingFileIgnoringCase(candidate);
    std::string found = ResolveDrawingPath(candidate, drawingFolder);
    if (!found.empty()) return found;
    if (!drawingFolder.empty())
        return ExistingFileIgnoringCase(drawingFolder + "/" + StoredFileName(candidate));
    return ExistingFileIgnoringCase(candidate);
}

} // namespace

std::string SettingFolderPart(const std::string& path) {
    return path.substr(0, path.size() - StoredFileName(path).size());
}

// ---- Kinds ----

TDrawingKind DrawingKindOf(std::string_view extension) {
    const std::string upper = UpperCaseSjis(extension);
    for (int kind = 1; kind <= static_cast<int>(TDrawingKind::Clip); ++kind)
        if (upper == kExtensionOfKind[kind]) return static_cast<TDrawingKind>(kind);
    return TDrawingKind::None;
}

std::string WhyNotOpened(const std::string& path) {
    if (!PathExists(path)) return "ファイルが見つかりません。"_sjis;
    // A drawing the user may not read is still a drawing: its signature was never seen.
    if (DrawingKindOf(UpperCaseExtension(path)) != TDrawingKind::None && FileExists(path) &&
        !FileReadable(path))
        return "ファイルを読み込めません。"_sjis;
    return "図面ファイルではありません。"_sjis;
}

std::array<bool, 7> FileItemStatesFor(TDrawingKind kind) {
    switch (kind) {
    case TDrawingKind::Jwc:
        return {true, false, false, false, false, true, true};
    case TDrawingKind::Jwk:
        return {true, false, false, false, false, true, false};
    case TDrawingKind::Jww:
        return {true, true, true, true, false, false, true};
    case TDrawingKind::Jws:
    case TDrawingKind::Clip:
        return {true, true, false, false, false, false, false};
    case TDrawingKind::Qdx:
        return {false, false, false, false, true, false, true};
    case TDrawingKind::None:
        break;
    }
    return {};
}

// ---- The open command and the dispatcher ----

void TForm1::MnuFileOpenClick() {
    if (DrawBusy != 0) return;
    CancelRubberBand();
    StopTimer1();
    OpenDialog1->setDirectory(ToShownText(Settings.DrawingFolder));
    OpenDialog1->selectFile(ToShownText(StoredFileName(CurrentFile)));
    const bool chosen = RunFileDialog(*OpenDialog1) == QDialog::Accepted;
    ProcessPendingMessages();
    if (chosen && !OpenDialog1->selectedFiles().isEmpty()) {
        const std::string path = FromFsPath(OpenDialog1->selectedFiles().front().toStdString());
        OpenDrawingFile(path);
    }
    SetTimer1Interval(Settings.PollInterval);
    StartTimer1();
}

void TForm1::OpenDrawingFile(const std::string& path) {
    OpenDrawing(path);
}

TOpenOutcome TForm1::OpenDrawing(const std::string& path) {
    const std::string extension = UpperCaseExtension(path);
    SetStatusText(1, {});
    // The thumbnail views may have switched the display mode.
    GraAttribute->SetDrawMode(Settings.DisplayMode != 0 ? 1 : 0);
    const TDrawingKind kind = DrawingKindOf(extension);
    if (kind == TDrawingKind::None) {
        SetStatusText(1, WhyNotOpened(path));
        return TOpenOutcome::Refused;
    }

    // A refused file changes nothing; only a command-line path that was waiting is dropped.
    if (!AcceptsDrawingFile(kind, path)) {
        // `path` may be CurrentFile itself.
        SetStatusText(1, WhyNotOpened(path));
        if (CurrentFileAge == kFileTimeMissing) {
            CurrentFile.clear();
            CurrentFileAge = kNoFileTime;
        }
        return TOpenOutcome::Refused;
    }

    DeleteTempImageFiles();
    CurrentFile = path;
    Settings.DrawingFolder = NativeFolderOf(path);
    // A file that vanished since its test still counts as open, of unknown age, so that the watch
    // reports it missing rather than taking it for a command-line file.
    const int64_t age = FileAge(path);
    CurrentFileAge = age == kFileTimeMissing ? kEarliestFileTime : age;
    FileDate = FileTimeToTimePoint(CurrentFileAge);
    LoadRefStrList();

    const bool whole = RunOpeningSequence(kind, path);

    SetFileItemStates(FileItemStatesFor(kind), true);
    std::string caption = "KARVO - " + path;
    if (kind == TDrawingKind::Jww || kind == TDrawingKind::Qdx)
        caption += " (V" + std::to_string(JwwDoc->Header.Version) + ")";
    else if (kind == TDrawingKind::Jws)
        caption += " (V" + std::to_string(JwsDoc->Version) + ")";
    else if (kind == TDrawingKind::Clip)
        caption += " (V" + std::to_string(JcfDoc->Version) + ")";
    SetCaption(caption);
    TreeView1->viewport()->update();
    TreeView2->viewport()->update();
    return whole ? TOpenOutcome::Read : TOpenOutcome::ReadInPart;
}

bool TForm1::AcceptsDrawingFile(TDrawingKind kind, const std::string& path) {
    if (!FileExists(path)) return false;
    switch (kind) {
    case TDrawingKind::Jww:
        return TJwwData::IsValidFile(path);
    case TDrawingKind::Qdx:
        return TJwwData::IsQdxFile(path);
    case TDrawingKind::Jwc:
        return TJwcData::IsValidFile(path);
    case TDrawingKind::Jwk:
        return TJwkData::IsValidFile(path);
    case TDrawingKind::Jws:
        return TJwsData::IsValidFile(path);
    case TDrawingKind::Clip:
        return TJcfData::IsValidFile(path);
    default:
        // The documents of the other kinds are not part of the program yet.
        return false;
    }
}

bool TForm1::RunOpeningSequence(TDrawingKind kind, const std::string& path) {
    StopTimer1();
    ClearAllDocuments();
    SetStatusText(1, "ファイル「"_sjis + path + "」を開いています"_sjis);
    const bool whole = ReadDrawing(kind, path);
    if (!whole) {
        ShowNotice("メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。"_sjis);
        ProcessPendingMessages();
    }
    if (kind == TDrawingKind::Jww) ExpandBoundImages();
    TakePensAndLineTypes(kind);
    ViewWidth = PaintBox1->width();
    ViewHeight = PaintBox1->height();
    SetStatusText(1, "座標値の最大・最小を取得中です"_sjis);
    ApplyLayersAndExtents(kind);
    SetStatusText(1, "描画中です"_sjis);
    FitDrawingToView();
    DrawDocument(ExtensionOf(kind));
    // The trees are filled once the picture is there: the first picture needs none of their work.
    // What the pass left in the status bar stays.
    const std::string drawn = StatusText(1);
    FillTrees(kind);
    SetStatusText(1, drawn);
    ReportReplacedCharacters();
    StartTimer1();
    return whole;
}

bool TForm1::OpenJwwClipFile(const std::string& path) {
    if (!AcceptsDrawingFile(TDrawingKind::Clip, path)) return false;
    RunOpeningSequence(TDrawingKind::Clip, path);
    return true;
}

bool TForm1::ReadDrawing(TDrawingKind kind, const std::string& path) {
    switch (kind) {
    case TDrawingKind::Jww:
        return JwwDoc->LoadFromFile(path);
    case TDrawingKind::Qdx:
        return JwwDoc->LoadQdxFromFile(path);
    case TDrawingKind::Jwc:
        return JwcDoc->LoadFromFile(path);
    case TDrawingKind::Jwk:
        return JwkDoc->LoadFromFile(path);
    case TDrawingKind::Jws:
        return JwsDoc->LoadFromFile(path);
    case TDrawingKind::Clip:
        return JcfDoc->LoadFromFile(path);
    default:
        return false;
    }
}

void TForm1::TakePensAndLineTypes(TDrawingKind kind) {
    switch (kind) {
    case TDrawingKind::Jwc:
    case TDrawingKind::Jwk:
        InitPensOnJwcOpen();
        InitLineTypesOnJwcOpen();
        break;
    case TDrawingKind::Jww:
    case TDrawingKind::Qdx:
        ApplyJwwPens();
        ApplyJwwLineTypes();
        break;
    case TDrawingKind::Jws:
    case TDrawingKind::Clip:
        InitPensOnJwsOpen();
        InitLineTypesOnJwsOpen();
        break;
    case TDrawingKind::None:
        break;
    }
}

void TForm1::ApplyLayersAndExtents(TDrawingKind kind) {
    if (kind == TDrawingKind::Jww || kind == TDrawingKind::Qdx) {
        JwwDoc->ApplyLayerAttributes();
        JwwDoc->CalcExtents();
    } else if (kind == TDrawingKind::Jws) {
        JwsDoc->ApplyLayerAttributes();
        JwsDoc->CalcExtents();
    } else if (kind == TDrawingKind::Clip) {
        JcfDoc->ApplyLayerAttributes();
        JcfDoc->CalcExtents();
    }
    if (TLegacyDocument* doc = LegacyDocumentOf(kind)) {
        doc->ApplyLayerAttributes();
        doc->CalcExtents();
    }
}

void TForm1::FillTrees(TDrawingKind kind) {
    UpdateLayerTreeView();
    switch (kind) {
    case TDrawingKind::Jww:
    case TDrawingKind::Qdx:
        FillBlockTreeView(0);
        break;
    case TDrawingKind::Jws:
        FillBlockTreeView(1);
        break;
    case TDrawingKind::Clip:
        FillBlockTreeView(2);
        break;
    default:
        BlockTreeNodes->Clear();
        break;
    }
}

void TForm1::ReportReplacedCharacters() {
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    const bool replaced = kind == TDrawingKind::Jws    ? JwsDoc->CharactersReplaced
                          : kind == TDrawingKind::Clip ? JcfDoc->CharactersReplaced
                                                       : JwwDoc->CharactersReplaced;
    if (!replaced) return;
    // A save writes the replacement characters, so the user learns of it before saving.
    const std::string notice =
        "Shift-JISで表せない文字を「?」に置き換えて表示しています。保存するとその文字は失われます。"_sjis;
    const std::string& shown = StatusText(1);
    SetStatusText(1, shown.empty() ? notice : shown + "　"_sjis + notice);
}

// ---- Pens and line types ----

void TForm1::InitPensOnJwcOpen() {
    if (Settings.ResetPensOnJwc == 0) return;
    GraAttribute->SetBackMode(GraAttribute->GetBackMode());
    GraAttribute->ResetPenColors();
    GraAttribute->ResetPenWidths();
    GraAttribute->ResetPointSizes();
}

void TForm1::InitLineTypesOnJwcOpen() {
    if (Settings.ResetLineTypesOnJwc != 0) GraAttribute->ResetLineTypes();
}

void TForm1::InitPensOnJwsOpen() {
    if (Settings.ResetPensOnJws == 0) return;
    GraAttribute->SetBackMode(GraAttribute->GetBackMode());
    GraAttribute->ResetPenColors();
    GraAttribute->ResetPenWidths();
    GraAttribute->ResetPointSizes();
}

void TForm1::InitLineTypesOnJwsOpen() {
    if (Settings.ResetLineTypesOnJws != 0) GraAttribute->ResetLineTypes();
}

void TForm1::ApplyJwwPens() {
    if (JwwDoc->PenSettings.empty()) return;
    const double unit = JwwPenWidthUnit(*JwwDoc, Settings.Use300Dpi, CurrentPrinterDpi);
    ApplyJwwPensTo(*JwwDoc, Settings.JwwPenSource, unit, Settings.BackgroundMode, *GraAttribute);
}

void TForm1::ApplyJwwLineTypes() {
    if (JwwDoc->LineTypeSettings.empty()) return;
    const double unit = JwwLineTypeUnit(*JwwDoc, Settings.Use300Dpi, Settings.LineTypeUnit);
    ApplyJwwLineTypesTo(*JwwDoc, Settings.JwwLineTypeSource, unit, *GraAttribute);
}

void ApplyJwwPensTo(const TJwwData& doc, int32_t source, double unit, int32_t& backgroundMode,
                    TgraAttribute& attributes) {
    if (doc.PenSettings.empty()) return;
    const bool screen = source == 1;
    if (source == 1 || source == 2) {
        // Basic pens 1 ... 8; entry 9 (the auxiliary colour) is never taken.
        for (int32_t i = 1; i <= 8 && static_cast<size_t>(i) < doc.PenSettings.size(); ++i) {
            const TEntJwwPen& pen = doc.PenSettings[static_cast<size_t>(i)];
            attributes.SetPen(i, Color24(screen ? pen.ScreenColor : pen.PrinterColor),
                              PenWidthMm((screen ? pen.ScreenWidth : pen.PrinterWidth) * unit),
                              PointSizeMm(pen.PrinterPointRadius));
        }
        // SXF colours 1 ... 256 are pens 101 ... 356; widths in hundredths of a millimetre.
        for (int32_t i = 1; i <= 256 && static_cast<size_t>(i) < doc.SxfColors.size(); ++i) {
            const TEntJwwColorExNo& color = doc.SxfColors[static_cast<size_t>(i)];
            attributes.SetPen(100 + i, Color24(screen ? color.ScreenColor : color.PrinterColor),
                              PenWidthMm((screen ? color.ScreenWidth : color.PrinterWidth) * 0.01),
                              PointSizeMm(color.PointRadius));
        }
    }
    if (source >= 1) {
        const TEntJwwPen& background = doc.PenSettings.front();
        const TColor color = Color24(screen ? background.ScreenColor : background.PrinterColor);
        const uint32_t r = color & 0xFF;
        const uint32_t g = (color >> 8) & 0xFF;
        const uint32_t b = (color >> 16) & 0xFF;
        if (r <= 20 && g <= 20 && b <= 20) {
            backgroundMode = 1;
            attributes.SetBackMode(1);
        } else if (r >= 235 && g >= 235 && b >= 235) {
            backgroundMode = 0;
            attributes.SetBackMode(0);
        }
    }
}

void ApplyJwwLineTypesTo(const TJwwData& doc, int32_t source, double unit, TgraAttribute& attributes) {
    if (doc.LineTypeSettings.empty() || (source != 1 && source != 2)) return;
    const bool screen = source == 1;
    // Record 0, line type 1: solid.
    SetLineType(attributes, 0, 0, nullptr, 0);
    // Records 1 ... 8, types 2 ... 9: pattern, unit, screen pitch, printer pitch.
    for (size_t k = 0; k < 8 && k < doc.LineTypeSettings.size(); ++k) {
        const auto& entry = doc.LineTypeSettings[k];
        SetPatternLineType(attributes, static_cast<int32_t>(1 + k), 0, entry[0],
                           (screen ? entry[2] : entry[3]) * unit);
    }
    // Records 9 ... 13, random types 11 ... 15: pattern, screen amplitude and pitch, printer
    // amplitude and pitch.
    for (size_t k = 0; k < 5 && k < doc.RandomLineSettings.size(); ++k) {
        const auto& entry = doc.RandomLineSettings[k];
        SetPatternLineType(attributes, static_cast<int32_t>(9 + k), (screen ? entry[1] : entry[3]) * unit,
                           entry[0], (screen ? entry[2] : entry[4]) * unit);
    }
    // Records 14 ... 17, double-length types 16 ... 19, laid out like the first eight.
    for (size_t k = 0; k < 4 && k < doc.DoubleLineSettings.size(); ++k) {
        const auto& entry = doc.DoubleLineSettings[k];
        SetPatternLineType(attributes, static_cast<int32_t>(14 + k), 0, entry[0],
                           (screen ? entry[2] : entry[3]) * unit);
    }
    // Records 18 ... 49, SXF types 31 ... 62 from entries 1 ... 32: at most 10 lengths in
    // millimetres, dash and gap alternating; neither the set nor the unit plays a part.
    for (size_t k = 1; k <= 32 && k < doc.SxfLineTypes.size(); ++k) {
        const TEntJwwLineTypeExNo& type = doc.SxfLineTypes[k];
        const int32_t count = std::clamp(type.SegmentCount, 0, 10);
        std::array<double, 10> segments{};
        for (int32_t m = 0; m < count; ++m)
            segments[static_cast<size_t>(m)] =
                m % 2 == 1 ? -type.Segments[static_cast<size_t>(m)] : type.Segments[static_cast<size_t>(m)];
        SetLineType(attributes, static_cast<int32_t>(17 + k), 0, segments.data(), count);
    }
}

// ---- Reference strings ----

bool ReadRefFileNameFrom(const std::string& jwfPath, std::string& upperCased, std::string& asWritten) {
    std::string bytes;
    std::vector<std::string_view> lines;
    if (!ReadTextLines(jwfPath, lines, bytes)) return false;
    for (const std::string_view raw : lines) {
        // Upper-casing keeps every byte in its place, so the key found in the upper-cased line
        // marks the value in the line as written.
        const std::string line = TrimBlanks(raw);
        const std::string upper = UpperCaseSjis(line);
        if (upper.starts_with("END")) break;
        for (const std::string_view key : {std::string_view("REF_FILE ="), std::string_view("REF_FILE=")}) {
            if (upper.starts_with(key)) {
                upperCased = TrimBlanks(std::string_view(upper).substr(key.size()));
                asWritten = TrimBlanks(std::string_view(line).substr(key.size()));
                return true;
            }
        }
    }
    return false;
}

void ReadRefStrings(const std::string& path, std::vector<TRefStrList>& pairs) {
    std::string bytes;
    std::vector<std::string_view> lines;
    if (!ReadTextLines(path, lines, bytes)) return;
    for (const std::string_view line : lines) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, tab);
        // StripBlanks takes out half- and full-width blanks and control characters: a name that
        // loses nothing to it has none of them.
        if (name.empty() || !name.starts_with("%%") || StripBlanks(name) != name) continue;
        pairs.push_back(TRefStrList{std::string(name), StripControlChars(line.substr(tab + 1))});
    }
}

void TForm1::ReadRefFileName() {
    const std::string jwf = ExistingFileIgnoringCase(SettingFolderPart(Settings.JwCadProgram) + "Jw_win.jwf");
    if (jwf.empty()) return;
    std::string upperCased, asWritten;
    if (!ReadRefFileNameFrom(jwf, upperCased, asWritten)) return;
    RefFileName = upperCased;
    FRefFilePath = asWritten;
}

void TForm1::LoadRefStrList() {
    if (RefFileName.empty()) return;
    // The name keeps its letters as written; upper-cased it would name no file on this system.
    const std::string& reference = UpperCaseSjis(FRefFilePath) == RefFileName ? FRefFilePath : RefFileName;
    const std::string name = StoredFileName(reference);
    std::string folder = SettingFolderPart(reference);
    if (folder.empty()) {
        // A bare name belongs beside the drawing. Symbols and clipboard files keep the list of the
        // drawing opened before them.
        const std::string extension = UpperCaseExtension(CurrentFile);
        if (extension == ".1" || extension == ".JWK" || extension == ".JWS") return;
        folder = CurrentFile.empty() ? SettingFolderPart(Settings.JwCadProgram) : NativeFolderOf(CurrentFile);
    }
    RefStrings.clear();
    RefStringCount = 0;
    const std::string path = LocateRefFile(folder + name, FolderOfPath(CurrentFile));
    if (!path.empty()) ReadRefStrings(path, RefStrings);
    RefStringCount = static_cast<int32_t>(RefStrings.size());
}

} // namespace karvo
