// File > "画像ファイルとして保存(&I)...": the view saved as an image file of the kind its extension
// names, through the save dialog and the overwrite question.
#include "mainwindow/Unit1.h"

#include "foundation/DrawingPath.h"
#include "foundation/jwwtype.h"
#include "mainwindow/ImageExport.h"
#include "platform/Cp932.h"
#include "platform/MessagePump.h"

#include <QStatusBar>

namespace karvo {

using namespace karvo::literals;

namespace {

// Qt's form of the filter: "*.jpeg" where the original list has "*jpeg".
constexpr const char* kImageFilter =
    "BMP File(*.bmp)|*.bmp|GIF File(*.gif)|*.gif|PNG File(*.png)|*.png|JPEG File(*.jpg)|*.jpg;*.jpe;*.jpeg|"
    "TIFF File(*.tif)|*.tif;*.tiff|FPX File(*.fpx)|*.fpx|PCX File(*.pcx)|*.pcx|WMF File(*.wmf)|*.wmf|"
    "EMF File(*.emf)|*.emf";

// The file name of a path without its folder and extension.
std::string BareName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

void TForm1::MnuFileSaveImageClick() {
    if (!BeginDrawingCommand()) return;
    StopTimer1();
    TSaveDialogSetup setup;
    setup.Filter = kImageFilter;
    setup.DefaultExt = "bmp";
    setup.InitialFolder = Settings.ImageFolder;
    setup.FileName = BareName(CurrentFile);
    setup.FilterIndex = 1;
    const std::optional<std::string> chosen = ExecuteSaveDialog(setup);
    ProcessPendingMessages();
    if (!chosen) {
        RestartTimer1();
        return;
    }
    const std::string& path = *chosen;
    SetStatusText(1, {});
    Settings.ImageFolder = path.substr(0, path.rfind('/') + 1);
    const TImageFileKind kind = ImageFileKindOf(UpperCaseExtension(path));
    // Image files are overwritten after the question, without a backup.
    if (!CheckOverwrite(path, "画像ファイル保存しませんでした。"_sjis)) return;

    const TImageFileTexts texts = ImageFileTextsOf(kind);
    switch (kind) {
    case TImageFileKind::None:
        break;
    case TImageFileKind::Bmp:
        SetStatusText(1, texts.Working);
        SetStatusText(1, SaveBitmapFile(Settings.BmpColorMode, path) ? texts.Done : texts.Failed);
        break;
    case TImageFileKind::Wmf:
    case TImageFileKind::Emf:
        SetStatusText(1, texts.Working);
        SetStatusText(1, SaveMetafile(kind == TImageFileKind::Emf ? 1 : 0, path) ? texts.Done : texts.Failed);
        break;
    default: {
        // The converted kinds go through a 24-bit BMP in this program's own folder.
        SetStatusText(1, texts.Working);
        const std::string work = ClipFolder.empty() ? std::string() : ClipFolder + "tmp.bmp";
        if (work.empty() || !SaveBitmapFile(4, work)) {
            SetStatusText(1, texts.Failed);
            break;
        }
        SetStatusText(1, texts.Converting);
        bool converted = false;
        switch (kind) {
        case TImageFileKind::Gif:
            converted = ConvertBmpToGif(work, path);
            break;
        case TImageFileKind::Png:
            converted = ConvertBmpToPng(work, path);
            break;
        case TImageFileKind::Jpeg:
            converted = ConvertBmpToJpeg(work, path);
            break;
        case TImageFileKind::Tiff:
            converted = ConvertBmpToTiff(work, path);
            break;
        case TImageFileKind::Fpx:
            converted = ConvertBmpToFpx(work, path);
            break;
        case TImageFileKind::Pcx:
            converted = ConvertBmpToPcx(work, path);
            break;
        default:
            break;
        }
        SetStatusText(1, converted ? texts.Done : texts.Failed);
        break;
    }
    }
    StatusBar1->repaint();
    RestartTimer1();
}

} // namespace karvo
