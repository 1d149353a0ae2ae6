// The main window's life cycle: the start-up when it is first shown and the shut-down when it
// closes, with the work files of the run.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/DrawingPath.h"
#include "foundation/ImgConvert.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jws/jwsunit.h"
#include "jww/JwwPickedElement.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "legacy/jwtrans.h"
#include "mainwindow/BlockTreeModel.h"
#include "mainwindow/UnitMemo.h"
#include "mainwindow/clipboards.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "platform/WallClock.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace karvo {

namespace {

// What the program writes into the work folder for one run; the memo and the settings file stay.
// The clipboard exchange files and "tmp.bmp" lie in ClipFolder and go with the temporary folder.
constexpr const char* kWorkFiles[] = {"tempo.txt", "$IMGTEMP.BMP"};

// The first command-line argument when it names an existing drawing of a known kind, made absolute;
// empty otherwise.
std::string CommandLineDrawing(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {};
    const std::string path = FromFsPath(arguments.front());
    if (path.empty() || !FileExists(path) || DrawingKindOf(UpperCaseExtension(path)) == TDrawingKind::None)
        return {};
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(ToFsPath(path), ec);
    return ec ? path : FromFsPath(absolute.lexically_normal().string());
}

} // namespace

TForm1::TForm1(std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent), FArguments(std::move(arguments)) {
    CreateComponents();
}

TForm1::~TForm1() {
    // A window that never closed (a test) still takes its temporary folder with it.
    if (FStarted && !FClosed) {
        TempFolder.clear();
        ClipFolder.clear();
        QdxImageFolder.clear();
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (FStarted) return;
    FStarted = true;
    FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FClosed) {
        event->accept();
        return;
    }
    bool allowed = true;
    FormClose(allowed);
    if (allowed)
        event->accept();
    else
        event->ignore();
}

void TForm1::FormShow() {
    // 1. Flags of the drawing pass.
    DrawBusy = 0;
    DrawCancel = 0;
    WheelCancelsDraw = 0;
    ClearBoundImages();

    // 2. The work folder and this program's own folder below "TEMP". Without a work folder the run
    // keeps no settings file and unpacks no images.
    ProgramFolder = CreateWorkFolder();
    ExtractBoundImages = true;
    KeepBoundImages = true;
    if (!ProgramFolder.empty() && FTempFolder.Create(ProgramFolder)) {
        TempFolder = FTempFolder.Path();
        QdxImageFolder = FTempFolder.QdxImagePath();
        ClipFolder = FTempFolder.ClipPath();
    } else {
        TempFolder.clear();
        ClipFolder.clear();
        QdxImageFolder.clear();
    }

    // 3. The settings over their defaults; the window places at once.
    IniFileName = ProgramFolder.empty() ? std::string() : ProgramFolder + SettingsFileName;
    CurrentFile.clear();
    SetDefaultSettings(Settings);
    if (!IniFileName.empty()) ReadMainSettings(Settings, IniFileName, ProgramFolder);
    ApplyFormPlaces();

    // 4.
    CurrentFileAge = 0;
    ZoomFactor = 1.0;

    // 5. The documents, the converter and the drawing attributes.
    JwcDoc = std::make_unique<TJwcData>();
    JwkDoc = std::make_unique<TJwkData>();
    JwwDoc = std::make_unique<TJwwData>();
    JwsDoc = std::make_unique<TJwsData>();
    JcfDoc = std::make_unique<TJcfData>();
    Converter = std::make_unique<TJwTrans>();
    GraAttribute = std::make_unique<TgraAttribute>();

    // 6. Display settings, the converter, then the pens and line types of the settings file.
    ApplyDisplaySettings(Settings, *GraAttribute);
    ConverterStart();
    if (!IniFileName.empty()) ReadDrawingAttributes(*GraAttribute, IniFileName);

    // 7.
    if (!IniFileName.empty()) ReadPrintSettings(Settings.Print, IniFileName);

    // 8. The relative origin, the facts of the drawing that texts show, the view.
    RelOriginX = RelOriginY = RelOriginRealX = RelOriginRealY = 0;
    CurrentFilePath.clear();
    EditTimeText.clear();
    MemoLine1.clear();
    MemoLine2.clear();
    GroupScale = 1.0;
    PrintMagnification = 1.0;
    FileDate = WallClockNow();
    PaintBox1->FitImageToSize();
    ResetViewToOrigin(PaintBox1->width(), PaintBox1->height());

    // 9. Gestures, bitmaps and the name tables.
    ClickMode = 0;
    MouseButtons = 0;
    RubberBoxShown = false;
    RubberLineShown = false;
    BackBuffer = QImage();
    DragBitmap = QImage();
    DragBitmapValid = false;
    ImageNameMap.clear();
    ImageNameCount = 0;
    NameTally.clear();
    NameTallyCount = 0;
    RefStrings.clear();
    RefStringCount = 0;
    DistStartX = DistStartY = DistStartRealX = DistStartRealY = 0;
    DistStartScale = 1.0;

    // 10. The trees.
    BuildLayerTree();
    BlockTreeNodes->Clear();

    // 11.
    SetFileItemStates({}, false);
    SetStatusText(0, {}, false);
    SetStatusText(1, {}, false);
    StopTimer1();

    // 12.
    ReadRefFileName();
    LoadRefStrList();

    // 13. A drawing named on the command line opens at the first tick, once the window shows.
    const std::string drawing = CommandLineDrawing(FArguments);
    if (!drawing.empty()) {
        CurrentFile = drawing;
        CurrentFileAge = kFileTimeMissing;
        SetTimer1Interval(300);
        StartTimer1();
    } else if (!FArguments.empty() && !FArguments.front().empty()) {
        SetStatusText(1, WhyNotOpened(FromFsPath(FArguments.front())));
    }
    FormPaint();
}

void TForm1::FormClose(bool& allowed) {
    // 1. A running pass still uses the documents and the attributes.
    if (DrawBusy != 0) {
        allowed = false;
        return;
    }
    allowed = true;

    // 2.
    StopTimer1();
    ConverterExit();
    DragBitmap = QImage();
    DragBitmapValid = false;

    // 3.
    DeleteTempImageFiles();
    NameTally.clear();
    NameTallyCount = 0;
    RefStrings.clear();
    RefStringCount = 0;

    // 4. The work files of the run.
    if (!ProgramFolder.empty())
        for (const char* name : kWorkFiles) {
            const std::string path = ProgramFolder + name;
            if (FileExists(path)) RemoveFile(path);
        }

    // 5. An open memo window closes, which writes the memo: the memo is kept from run to run, and
    // the program ends only when its last window has closed. A memo that could not be written was
    // reported by its window; the window goes all the same.
    if (FmMemo != nullptr && FmMemo->isVisible() && !FmMemo->close()) FmMemo->hide();
    // The whole settings file; a failure keeps the old file and the close goes on.
    StoreFormPlaces();
    if (!IniFileName.empty() && GraAttribute)
        WriteMainSettings(Settings, *GraAttribute, IniFileName, ProgramFolder);

    // 6.
    if (JwwDoc) ClearJwwDocument();
    Converter.reset();
    JwcDoc.reset();
    JwkDoc.reset();
    JwwDoc.reset();
    if (JwsDoc) JwsDoc->ClearAll();
    JwsDoc.reset();
    if (JcfDoc) JcfDoc->ClearAll();
    JcfDoc.reset();
    GraAttribute.reset();
    ClearBoundImages();
    ClearClipbrdList();
    BackBuffer = QImage();

    // 7. This program's folder, then "TEMP" when nothing else is left in it.
    FTempFolder.Remove();
    TempFolder.clear();
    ClipFolder.clear();
    QdxImageFolder.clear();
    FClosed = true;
}

void TForm1::ClearAllDocuments() {
    if (JwcDoc) JwcDoc->ClearAll();
    if (JwkDoc) JwkDoc->ClearAll();
    ClearJwwDocument();
    if (JwsDoc) JwsDoc->ClearAll();
    if (JcfDoc) JcfDoc->ClearAll();
}

TLegacyDocument* TForm1::LegacyDocumentOf(TDrawingKind kind) const {
    if (kind == TDrawingKind::Jwc) return JwcDoc.get();
    if (kind == TDrawingKind::Jwk) return JwkDoc.get();
    return nullptr;
}

std::optional<TJwwFamilyDrawing> TForm1::JwwFamilyDrawingOf(TDrawingKind kind) const {
    switch (kind) {
    case TDrawingKind::Jww:
    case TDrawingKind::Qdx:
        return TJwwFamilyDrawing{JwwDoc->View(), JwwDoc->ElementDrawer()};
    case TDrawingKind::Jws:
        return TJwwFamilyDrawing{JwsDoc->View(), JwsDoc->ElementDrawer()};
    case TDrawingKind::Clip:
        return TJwwFamilyDrawing{JcfDoc->View(), JcfDoc->ElementDrawer()};
    default:
        return std::nullopt;
    }
}

void TForm1::ClearJwwDocument() {
    JwwDoc->ClearAll();
    DeleteBoundImageArchives();
    DeleteExpandedBoundImages();
    ClearBoundImages();
}

void TForm1::DeleteTempImageFiles() {
    const size_t count = std::min(ImageNameMap.size(), static_cast<size_t>(std::max(ImageNameCount, 0)));
    for (size_t i = 0; i < count; ++i) {
        const TStr2List& entry = ImageNameMap[i];
        if (QdxImageFolder.empty()) break;
        const std::string name = StoredFileName(entry.Key);
        const std::string folder = entry.Key.substr(0, entry.Key.size() - name.size());
        // Only what the reader extracted into this run's own folder is deleted. The folder is
        // compared exactly: on this system two paths that differ in case are two folders.
        if (!folder.empty()) {
            if (folder == QdxImageFolder && IsPlainFileName(name) && FileExists(entry.Key))
                RemoveFile(entry.Key);
        } else if (entry.Value.empty() && IsPlainFileName(name)) {
            const std::string path = QdxImageFolder + name;
            if (FileExists(path)) RemoveFile(path);
        }
    }
    ImageNameMap.clear();
    ImageNameCount = 0;
}

void TForm1::GetFileSizeAndTime(const std::string& path, int64_t& size, std::string& stamp) {
    size = 0;
    stamp.clear();
    const int64_t age = FileAge(path);
    const int64_t bytes = FileSizeOf(path);
    if (age == kFileTimeMissing || bytes < 0) return;
    const TLocalDateTime t = ToLocalDateTime(FileTimeToTimePoint(age));
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour,
                  t.Minute, t.Second);
    size = bytes;
    stamp = text;
}

} // namespace karvo
