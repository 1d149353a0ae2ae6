// The picture of the open drawing as an image file (BMP, a converted format, WMF or EMF) and as a
// bitmap or metafile on the clipboard. Each export draws the document once more onto a surface of
// its own with the view transform; the screen's view is put back afterwards, whatever happened.
#include "mainwindow/Unit1.h"

#include "foundation/ImgConvert.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewMath.h"
#include "mainwindow/ImageExport.h"
#include "platform/AtomicFile.h"
#include "platform/BmpFile.h"
#include "platform/Clipboard.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/TMetafileCanvas.h"
#include "platform/TPainterCanvas.h"

#include <cmath>
#include <exception>

namespace karvo {

using namespace karvo::literals;

namespace {

// An export's pass lets no wheel turn stop it (ESC still can): the busy and cancel flags are clear
// before and after.
class TExportPass {
public:
    TExportPass() { Clear(); }
    // Clearing in the destructor also covers an early return or an exception while drawing. A busy
    // flag left set would make the handlers that test DrawBusy ignore the user.
    ~TExportPass() { Clear(); }
    // A copy would clear the flags at its own end, while the first pass might still be drawing.
    TExportPass(const TExportPass&) = delete;
    TExportPass& operator=(const TExportPass&) = delete;

private:
    static void Clear() {
        DrawBusy = 0;
        DrawCancel = 0;
    }
};

} // namespace

// Settles the picture size and, for a configured size, moves the global view to match. With
// paintBoxSize the paint box gives the size and the view stays as it is. The caller must already
// hold a TViewTransformGuard, since nothing here puts the view back.
bool TForm1::PrepareExportView(bool paintBoxSize, int32_t& width, int32_t& height) {
    if (paintBoxSize) {
        width = PaintBox1->width();
        height = PaintBox1->height();
        return width > 0 && height > 0;
    }
    width = Settings.ImageWidth;
    height = Settings.ImageHeight;
    if (!ImageSizeAllowed(width, height)) return false;
    const TViewWindow window = ExportWindow(CurrentViewWindow(), width, height);
    // Each value is tested before the first view variable is written, so a refusal leaves the view
    // untouched. The isfinite test on the scale is needed besides the comparison, because NaN <= 0
    // is false.
    if (!std::isfinite(window.Scale) || window.Scale <= 0 || !std::isfinite(window.Left) ||
        !std::isfinite(window.Bottom))
        return false;
    ViewWidth = width;
    ViewHeight = height;
    SetViewWindow(window);
    return true;
}

std::optional<QImage> TForm1::RenderBitmap(int32_t width, int32_t height) {
    QImage image(width, height, QImage::Format_RGB32);
    // QImage does not throw when it cannot allocate the pixels; it gives a null image.
    if (image.isNull()) return std::nullopt;
    {
        // Declared before the canvas and so destroyed after it: the flags are cleared once
        // painting has ended. The block also closes the canvas before the image is returned.
        const TExportPass pass;
        TPainterCanvas canvas(image);
        if (!canvas.IsActive()) return std::nullopt;
        GraFillBackground(canvas, width, height);
        DrawOpenDocument(canvas, UpperCaseExtension(CurrentFile));
    }
    // The pass clears the busy and cancel flags but not this one, so it still tells whether
    // drawing was broken off. A half-drawn picture is dropped, not exported.
    if (DrawInterrupted != 0) return std::nullopt;
    return image;
}

// Records the drawing as WMF or EMF bytes, or gives nothing when drawing was interrupted. It
// relies on PrepareExportView having settled the size and view first.
std::optional<std::string> TForm1::RenderMetafile(bool emf, int32_t width, int32_t height,
                                                  bool fillBackground) {
    const TCanvasColor back = GraAttribute->GetBackColor();
    TMetafileCanvas canvas(emf ? TMetafileKind::Emf : TMetafileKind::Wmf, width, height);
    canvas.TurnedImageBackground = back;
    // Pen and brush both take the background colour, so the optional rectangle below has no
    // visible outline.
    canvas.Pen = {back, 1, TPenStyle::Solid, TPenMode::Copy};
    canvas.Brush = {back, TBrushStyle::Solid};
    if (fillBackground) canvas.Rectangle(0, 0, ViewWidth, ViewHeight);
    // From here on shapes start without a fill; otherwise the brush left over from the background
    // would still be set when the document is drawn.
    canvas.Brush.Style = TBrushStyle::Clear;
    {
        const TExportPass pass;
        DrawOpenDocument(canvas, UpperCaseExtension(CurrentFile));
    }
    if (DrawInterrupted != 0) return std::nullopt;
    return canvas.Finish();
}

bool TForm1::SaveBitmapFile(int32_t formatIndex, const std::string& path) {
    try {
        // The image is declared outside the guard's block so that it outlives it: the screen's
        // view is back before the encoding and the file write begin.
        std::optional<QImage> image;
        {
            const TViewTransformGuard guard;
            int32_t width = 0, height = 0;
            // Size mode 0 takes the size of the paint box, any other value the configured width
            // and height.
            if (!PrepareExportView(Settings.ImageSizeMode == 0, width, height)) return false;
            image = RenderBitmap(width, height);
        }
        if (!image) return false;
        const std::string bytes = EncodeBmp(*image, BmpBitsOfColorMode(formatIndex));
        // No bytes means the encoding failed; the target path is then not touched.
        return !bytes.empty() && WriteFileAtomically(path, bytes);
    } catch (const std::exception&) {
        return false;
    }
}

bool TForm1::SaveMetafile(int32_t kind, const std::string& path) {
    // 0 stands for WMF and 1 for EMF; other values are refused before the view is changed.
    if (kind != 0 && kind != 1) return false;
    try {
        std::optional<std::string> bytes;
        {
            const TViewTransformGuard guard;
            int32_t width = 0, height = 0;
            if (!PrepareExportView(Settings.ImageSizeMode == 0, width, height)) return false;
            bytes = RenderMetafile(kind == 1, width, height, Settings.MetafileFillBack != 0);
        }
        // An interrupted or failed rendering leaves bytes empty, and the write is skipped.
        return bytes && WriteFileAtomically(path, *bytes);
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// White stands in when there are no drawing attributes yet.
uint32_t BackColor() {
    return GraAttribute ? GraAttribute->GetBackColor() : 0xFFFFFF;
}

// The ConverterSave calls receive only the target, so this has to run before each of them to name
// the source and set the colour reduction.
void SetConverterSource(const std::string& source, int colorCode, const TMainSettings& s) {
    ConverterSetSource(source, colorCode, s.DitherOnReduction != 0, s.ImageMonoThreshold);
}

} // namespace

bool TForm1::ConvertBmpToGif(const std::string& source, const std::string& target) {
    SetConverterSource(source, ConverterColorCode(TConverterTarget::Gif, Settings.ColorReduction), Settings);
    return ConverterSaveGif(target, Settings.GifInterlace != 0, Settings.GifTransparent != 0, BackColor());
}

// PNG has no settings of its own here: it follows the interlace and transparency settings of GIF.
bool TForm1::ConvertBmpToPng(const std::string& source, const std::string& target) {
    SetConverterSource(source, ConverterColorCode(TConverterTarget::Png, Settings.ColorReduction), Settings);
    return ConverterSavePng(target, Settings.GifInterlace != 0, Settings.GifTransparent != 0, BackColor());
}

bool TForm1::ConvertBmpToJpeg(const std::string& source, const std::string& target) {
    SetConverterSource(source, ConverterColorCode(TConverterTarget::Jpeg, Settings.ColorReduction), Settings);
    return ConverterSaveJpeg(target, Settings.JpegProgressive, Settings.JpegQuality);
}

// The only target whose colour code also depends on the compression, so the same compression
// setting goes to both the source and the save call.
bool TForm1::ConvertBmpToTiff(const std::string& source, const std::string& target) {
    SetConverterSource(
        source, ConverterColorCode(TConverterTarget::Tiff, Settings.ColorReduction, Settings.TiffCompression),
        Settings);
    return ConverterSaveTiff(target, Settings.TiffCompression);
}

bool TForm1::ConvertBmpToFpx(const std::string& source, const std::string& target) {
    SetConverterSource(source, ConverterColorCode(TConverterTarget::Fpx, Settings.ColorReduction), Settings);
    return ConverterSaveFpx(target, Settings.FpxMode, Settings.FpxQuality);
}

bool TForm1::ConvertBmpToPcx(const std::string& source, const std::string& target) {
    SetConverterSource(source, ConverterColorCode(TConverterTarget::Pcx, Settings.ColorReduction), Settings);
    return ConverterSavePcx(target);
}

// The clipboard picture has the paint box's size, whatever the image size settings say. If
// rendering gives no image, the clipboard is not written.
bool TForm1::CopyBitmapToClipboard() {
    try {
        const TViewTransformGuard guard;
        int32_t width = 0, height = 0;
        if (!PrepareExportView(true, width, height)) return false;
        const std::optional<QImage> image = RenderBitmap(width, height);
        return image && WriteClipboardImage(*image);
    } catch (const std::exception&) {
        return false;
    }
}

bool TForm1::CopyMetafileToClipboard() {
    try {
        const TViewTransformGuard guard;
        int32_t width = 0, height = 0;
        if (!PrepareExportView(true, width, height)) return false;
        // The background is filled regardless of MetafileFillBack, which applies to saved files
        // only.
        const std::optional<std::string> emf = RenderMetafile(true, width, height, true);
        // X11 has no standard metafile format: the registered name and the older one.
        return emf && WriteClipboard({{"image/emf", *emf}, {"image/x-emf", *emf}}, std::nullopt);
    } catch (const std::exception&) {
        return false;
    }
}

// Common frame of both copy commands. The copy functions turn standard exceptions into false, so a
// failed copy still reaches RestartTimer1.
void TForm1::RunPictureCopy(const std::string& working, const std::string& done, const std::string& failed,
                            bool (TForm1::*copy)()) {
    if (!BeginDrawingCommand()) return;
    StopTimer1();
    SetStatusText(1, working);
    // The copy runs while this argument is evaluated, after the working text has been set and
    // before the result replaces it.
    SetStatusText(1, (this->*copy)() ? done : failed);
    RestartTimer1();
}

void TForm1::MnuEditCopy1Click() {
    RunPictureCopy("ビットマップ形式でコピー中です..."_sjis, "ビットマップ形式でコピーしました。"_sjis,
                   "ビットマップ形式でコピー出来ませんでした。"_sjis, &TForm1::CopyBitmapToClipboard);
}

void TForm1::MnuEditCopy2Click() {
    RunPictureCopy("メタファイル形式でコピー中です..."_sjis, "メタファイル形式でコピーしました。"_sjis,
                   "メタファイル形式でコピー出来ませんでした。"_sjis, &TForm1::CopyMetafileToClipboard);
}

} // namespace karvo
