/*
 * Prints the drawing files of a folder as index sheets of framed, labelled thumbnails, and
 * previews the first sheet on screen. Opening the dialog creates the documents the drawings are
 * read into, resets most controls, lists the files and shows the printer's sizes; closing drops
 * the documents and the preview. Preview and print both rebuild the file list from the controls
 * before they walk it. Each file is then rendered into a picture of its own, which is placed in
 * its cell, framed and labelled. The grid arithmetic for the printed page is kept in two free
 * functions that touch neither widgets nor printer.
 */
#include "dialogs/Unit10.h"

#include "dialogs/PrintPlacement.h"
#include "dialogs/ThumbnailFiles.h"
#include "dialogs/UnitPrint.h"
#include "foundation/DrawingPath.h"
#include "foundation/Func_.h"
#include "platform/Beep.h"
#include "platform/Cp932.h"
#include "platform/EscapeKey.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "platform/Messages.h"
#include "platform/PlacedImage.h"
#include "platform/PrinterDevice.h"
#include "platform/TPainterCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace karvo {

using namespace karvo::literals;

namespace {

// A TColor has red in its low byte, so blue is the high one.
constexpr TColor kFrameColor = 0xFF0000; // RGB 0, 0, 255
// Each thumbnail of a print is drawn 600 pixels wide, then scaled into its cell.
constexpr int32_t kPrintThumbnailWidth = 600;
// The preview's labels have a character cell 8 pixels high.
constexpr int32_t kPreviewLabelHeight = 8;

// The order is fixed: an item's index plus 1 is the kind number handed to ListIndexPrintFiles and
// to the folder chooser. The last item is therefore kind 9, which FormShow selects.
const char* const kKindItems[] = {"*.jwc",
                                  "*.jwk",
                                  "*.jww",
                                  "*.jws",
                                  "*.1",
                                  "*.qdx",
                                  "図面ファイル(*.jwc,*jww,*qdx)",
                                  "図形ファイル(*.jwk,*.jws)",
                                  "全てのファイル"};
// Split at ";;" into nine filters that stand in the same order as kKindItems, because Button5Click
// sets ComboBox3 from the kind the chooser returns. A new kind has to go into both lists at the
// same place.
constexpr const char* kFolderFilters =
    "JWC File(*.jwc);;JWK File(*.jwk);;JWW File(*.jww);;JWS File(*.jws);;JWW Clipboard File(*.1);;"
    "QDX File(*.qdx);;図面データ(*.jwc *.jww *.qdx);;図形データ(*.jwk *.jws);;"
    "All JWW DATA(*.jwc *.jwk *.jww *.jws *.1 *.qdx)";

// Rounded to the nearest integer, a half to the even neighbour.
int32_t RoundEven(double v) {
    // Follows the rounding mode in force, by default to even: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(v));
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QPushButton* NewButton(const char* utf8, QWidget* parent) {
    auto* button = new QPushButton(Text(utf8), parent);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit would
    // then press one. Here Enter in the name mask just ends the editing.
    button->setAutoDefault(false);
    return button;
}

QComboBox* CountBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    // Item 0 stands for 4 and item 16 for 20; Columns and Rows turn the index back by adding 4.
    for (int i = 4; i <= 20; ++i)
        box->addItem(QString::number(i));
    return box;
}

QLineEdit* MillimetreEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(4);
    edit->setFixedWidth(48);
    return edit;
}

void DrawFrame(TCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    canvas.Pen = TCanvasPen{kFrameColor, 0, TPenStyle::Solid, TPenMode::Copy};
    // With a filled brush the rectangle would cover the thumbnail already drawn in the cell.
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Rectangle(x1, y1, x2, y2);
}

// The file name in black on white, `height` giving the font as the canvas takes it.
void DrawLabel(TCanvas& canvas, int32_t x, int32_t y, int32_t height, const std::string& name) {
    canvas.Pen = TCanvasPen{};
    canvas.Brush = TCanvasBrush{0xFFFFFF, TBrushStyle::Solid};
    canvas.Font = TCanvasFont{};
    canvas.Font.Face = "ＭＳ ゴシック"_sjis;
    // A positive height is that of the character cell, as in the preview; a negative one is that
    // of the characters themselves, as in the print.
    canvas.Font.Height = height;
    canvas.TextOut(x, y, name);
}

} // namespace

// Millimetres become pixels through the ratio of the page's width in both units, which is used for
// the vertical gap too. A page of 4800 x 6800 pixels, 200 mm wide, with names of 3 mm, a gap of
// 1.5 mm and 4 x 4 cells gives a gap of 36, a name height of 72 and cells of 1164 x 1664.
TIndexSheetLayout IndexSheetLayoutOf(int32_t pageWidthPx, int32_t pageHeightPx, double pageWidthMm,
                                     double nameHeightMm, double gapMm, int32_t columns, int32_t rows) {
    // NaN would pass through clamp unchanged and has no valid conversion to an integer, so values
    // that are not finite are replaced first.
    const double h = std::clamp(std::isfinite(nameHeightMm) ? nameHeightMm : 1.0, 1.0, 20.0);
    const double g = std::clamp(std::isfinite(gapMm) ? gapMm : 0.0, 0.0, 20.0);
    // Keeps the divisions below from dividing by zero when no page width is known.
    const double mm = pageWidthMm > 0 ? pageWidthMm : 1.0;
    TIndexSheetLayout layout;
    layout.Gap = RoundEven(pageWidthPx * g / mm);
    layout.NameHeight = std::max(RoundEven(pageWidthPx * h / mm), 8);
    if (layout.NameHeight % 2 != 0) ++layout.NameHeight;
    // Can come out zero or negative: 20 columns with a gap of 20 mm on the 4800 pixel page give
    // 240 - 480 = -240. Button2Click tests for this before it renders.
    layout.CellWidth = pageWidthPx / std::max(columns, 1) - layout.Gap;
    layout.CellHeight = pageHeightPx / std::max(rows, 1) - layout.Gap;
    return layout;
}

// Half a gap lies before the first cell and a whole one between neighbours. With a gap of 36 and
// cells 1164 wide, column 0 starts at 18 and column 1 at 18 + 1164 + 36 = 1218.
TPixelPoint IndexCellCorner(const TIndexSheetLayout& l, int32_t i, int32_t j) {
    return {l.Gap / 2 + i * l.CellWidth + i * l.Gap, l.Gap / 2 + j * l.CellHeight + j * l.Gap};
}

// Builds the widgets, their layout and the connections. Files, printer and documents are left to
// FormShow, so that each opening reads them anew.
TForm10::TForm10(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text("サムネイル表示印刷"));

    Button1 = NewButton("プリンタ設定", this);
    Button2 = NewButton("印刷(&P)", this);
    Button3 = NewButton("閉じる(&C)", this);
    Button4 = NewButton("プレビュー(&V)", this);
    Button5 = NewButton("▼", this);
    LabelA1 = new QLabel(this);
    LabelA2 = new QLabel(this);
    LabelA3 = new QLabel(this);
    LabelA4 = new QLabel(this);
    ComboBox1 = CountBox(this);
    ComboBox2 = CountBox(this);
    ComboBox3 = new QComboBox(this);
    for (const char* item : kKindItems)
        ComboBox3->addItem(Text(item));
    // Not typed into, so that the text shown and folder_ change together in SetFolder.
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(QStringLiteral("*"), this);
    Edit3 = MillimetreEdit(this);
    Edit4 = MillimetreEdit(this);
    CheckBox1 = new QCheckBox(Text("ファイル名の並べ替えを行う"), this);
    CheckBox2 = new QCheckBox(Text("1文書として印刷"), this);
    CheckBox3 = new QCheckBox(Text("詳細モードで印刷"), this);
    Label8 = new QLabel(this);
    Label9 = new QLabel(this);
    // Made without a parent because the scroll area takes ownership of it in setWidget.
    Image1 = new QLabel;
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setFixedSize(216, 216);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    int row = 0;
    // Fills the next grid row. The rows that span all three columns are added by hand and advance
    // the same counter, so the calls below have to stay in screen order.
    auto addRow = [&](const char* caption, QWidget* field, QWidget* after = nullptr) {
        grid->addWidget(new QLabel(Text(caption), this), row, 0);
        grid->addWidget(field, row, 1);
        if (after != nullptr) grid->addWidget(after, row, 2);
        ++row;
    };
    addRow("プリンタ名：", LabelA1);
    addRow("プリンタ用紙サイズ：", LabelA2);
    addRow("プリンタ印刷サイズ：", LabelA3);
    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(Text("横："), this));
    counts->addWidget(ComboBox1);
    counts->addWidget(new QLabel(Text("縦："), this));
    counts->addWidget(ComboBox2);
    counts->addWidget(LabelA4, 1);
    grid->addLayout(counts, row++, 0, 1, 3);
    addRow("参照フォルダ：", Edit1, Button5);
    addRow("ファイル名指定：", Edit2, new QLabel(Text("（ワイルドカード指定可）"), this));
    addRow("ファイルの種類：", ComboBox3);
    addRow("ファイル名文字高：", Edit3, new QLabel(Text("mm"), this));
    addRow("図間隔：", Edit4, new QLabel(Text("mm"), this));
    grid->addWidget(CheckBox1, row++, 0, 1, 3);
    grid->addWidget(CheckBox2, row++, 0, 1, 3);
    grid->addWidget(CheckBox3, row++, 0, 1, 3);
    grid->addWidget(Label8, row++, 0, 1, 3);
    grid->addWidget(Label9, row++, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    buttons->addWidget(Button4);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    auto* columnsLayout = new QHBoxLayout;
    columnsLayout->addLayout(grid, 1);
    columnsLayout->addWidget(ScrollBox1, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columnsLayout);
    layout->addLayout(buttons);

    ChooseFolder = [this](const std::string& folder, int32_t kind) {
        return ChooseFolderByFile(this, folder, Text(kFolderFilters).split(QStringLiteral(";;")), kind);
    };

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { reject(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    // The activated signal comes from the user's choice, not from setCurrentIndex. Code that sets
    // the kind itself, such as FormShow and Button5Click, therefore has to list the files on its
    // own.
    connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Click(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { ComboBox3Click(); });
    connect(Edit2, &QLineEdit::editingFinished, this, [this] { ComboBox3Click(); });
}

TForm10::~TForm10() = default;

// Works on a copy of the fields and writes nothing back to the caller's. exec returns when the
// dialog is closed, by whatever way, and FormClose then frees what FormShow made.
void TForm10::ShowModal(TForm10Fields& fields) {
    Fields = fields;
    FormShow();
    exec();
    FormClose();
}

// Counts, kind, mask, sizes and folder start afresh at each opening, while the three check boxes
// keep their last state. The folder has to be set before the listing, which reads folder_.
void TForm10::FormShow() {
    docs_ = std::make_unique<TThumbnailDocuments>();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(8);
    ShowNote();
    LabelA4->clear();
    Edit2->setText(QStringLiteral("*"));
    Edit3->setText(QStringLiteral("3.0"));
    Edit4->setText(QStringLiteral("1.5"));
    SetFolder(StartFolderOf(Fields.DrawingFolder));
    ListDrawingFiles(9, folder_);
    SetButtonsEnabled(true);
    ShowPrinterInfo();
}

// The dialog object outlives its showing, so the drawings and the picture are released here and
// not in the destructor. Preview and print test docs_ before they draw.
void TForm10::FormClose() {
    preview_ = QImage();
    Image1->clear();
    docs_.reset();
}

void TForm10::SetFolder(const std::string& folder) {
    folder_ = folder;
    Edit1->setText(ToShownText(folder));
}

// Unsorted, the names stay in the order ListIndexPrintFiles gives them. The sort is stable, so
// names that NameLess takes as equal keep that order.
void TForm10::ListDrawingFiles(int32_t kind, const std::string& folder) {
    Files = ListIndexPrintFiles(kind, folder, Mask());
    if (CheckBox1->isChecked()) std::stable_sort(Files.begin(), Files.end(), NameLess);
}

void TForm10::ComboBox3Click() {
    ListDrawingFiles(ComboBox3->currentIndex() + 1, folder_);
}

void TForm10::Button5Click() {
    const std::optional<TFolderChoice> choice = ChooseFolder(folder_, ComboBox3->currentIndex() + 1);
    if (!choice) return;
    SetFolder(choice->Folder);
    // A kind outside 1 to 9 is brought to the nearer end, so the box cannot be left without a
    // selection. The new folder and kind are then listed by the explicit call below.
    ComboBox3->setCurrentIndex(std::clamp(choice->Kind, 1, 9) - 1);
    ComboBox3Click();
}

void TForm10::Button1Click() {
    if (RunPrinterSetup(this)) ShowPrinterInfo();
}

// Ends by clearing the preview, because its picture takes its proportions from the page and an
// earlier one may no longer fit the printer's paper.
void TForm10::ShowPrinterInfo() {
    LabelA1->setText(Cp932ToQString(GetPrinterName()));
    LabelA2->setText(Cp932ToQString(SizeLabel(PrinterPaperWidthMm(), PrinterPaperHeightMm())));
    LabelA3->setText(Cp932ToQString(SizeLabel(PrinterPageWidthMm(), PrinterPageHeightMm())));
    ClearPreview();
}

// Replaces the preview by an empty sheet in the background colour. If the picture could not be
// made it is null, and Button4Click then draws nothing.
void TForm10::ClearPreview() {
    const TPreviewSize size = PreviewSizeFor(PrinterPageWidthPx(), PrinterPageHeightPx());
    preview_ = QImage(size.Width, size.Height, QImage::Format_RGB32);
    if (!preview_.isNull()) preview_.fill(QColor::fromRgb(ThumbnailBackColor(Fields.BackgroundMode)));
    Image1->setPixmap(QPixmap::fromImage(preview_));
    // The scroll area does not resize its widget by default, so the label has to be given the
    // picture's size for the scroll bars to fit it.
    Image1->resize(preview_.size());
}

// A box without a selection has index -1, which would give 3; it counts as 4.
int32_t TForm10::Columns() const {
    return std::max(ComboBox1->currentIndex() + 4, 4);
}

int32_t TForm10::Rows() const {
    return std::max(ComboBox2->currentIndex() + 4, 4);
}

std::string TForm10::Mask() const {
    return QStringToCp932(Edit2->text());
}

void TForm10::SetButtonsEnabled(bool enabled) {
    for (QPushButton* button : {Button1, Button2, Button3, Button4})
        button->setEnabled(enabled);
}

// Button2Click overwrites these two labels when Esc stops a print, and calls this at its start to
// bring the note back.
void TForm10::ShowNote() {
    Label8->setText(Text("※インデックス用等のため、サムネイル表示画像を"));
    Label9->setText(Text("並べて印刷するだけの機能です。"));
}

// Sizes of zero or less are raised to 1 pixel, since narrow cells can produce them. The background
// is filled here because the look passed on has Framed false, so a file that cannot be read leaves
// a plain cell.
QImage TForm10::Thumbnail(const std::string& name, int32_t width, int32_t height, uint8_t drawMode) {
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    picture.fill(QColor::fromRgb(ThumbnailBackColor(Fields.BackgroundMode)));
    TPainterCanvas canvas(picture);
    // Plain joining is enough, as folder_ ends in "/" or is empty.
    RenderThumbnail(*docs_, folder_ + name, canvas, picture.width(), picture.height(),
                    TThumbnailLook{drawMode, Fields.BackgroundMode, false});
    return picture;
}

// Draws the first sheet with the preview's own cell sizes, not with IndexSheetLayoutOf, so the gap
// and the name height typed do not show. Cells fill row by row until the files or the grid run
// out.
void TForm10::Button4Click() {
    ComboBox3Click();
    const size_t n = Files.size();
    LabelA4->setText(Cp932ToQString("-／"_sjis + std::to_string(n)));
    const int32_t columns = Columns();
    const int32_t rows = Rows();
    SetButtonsEnabled(false);
    ClearPreview();
    if (!preview_.isNull() && docs_) {
        // Whole pixels; a remainder stays free at the right and bottom. A picture 210 wide with 4
        // columns gives cells 52 wide and thumbnails of 51, which leaves one pixel before the next
        // cell.
        const int32_t pw = preview_.width() / columns;
        const int32_t ph = preview_.height() / rows;
        // Goes out of scope with this block, before the picture is converted to a pixmap.
        TPainterCanvas canvas(preview_);
        size_t i = 0;
        for (int32_t j = 0; j < rows && i < n; ++j) {
            for (int32_t k = 0; k < columns && i < n; ++k, ++i) {
                const int32_t x = pw * k;
                const int32_t y = ph * j;
                // Mode 0 is the simple display, used here whatever CheckBox3 says.
                const QImage thumbnail = Thumbnail(Files[i], pw - 1, ph - 1, 0);
                if (const auto image = PlacedImageOf(thumbnail))
                    canvas.DrawImage(*image, {x, y, thumbnail.width(), thumbnail.height()}, std::nullopt, 0,
                                     {x, y});
                // Each cell framed at its own size, round its thumbnail.
                DrawFrame(canvas, x, y, x + pw - 2, y + ph - 2);
                DrawLabel(canvas, x + 2, y + 2, kPreviewLabelHeight, Files[i]);
            }
        }
    }
    Image1->setPixmap(QPixmap::fromImage(preview_));
    SetButtonsEnabled(true);
}

// One pass of the outer loop prints one page, and k runs on through the files across pages. The
// sheets go out either as pages of a single document or as one document each. Both early returns
// come before the buttons are disabled, so they need no restoring there.
void TForm10::Button2Click() {
    ComboBox3Click();
    ShowNote();
    const size_t n = Files.size();
    LabelA4->setText(Cp932ToQString("-／"_sjis + std::to_string(n)));
    if (n == 0) {
        Beep();
        ShowNotice("該当ファイルが見つかりません。"_sjis);
        return;
    }
    if (!docs_) return;
    const int32_t columns = Columns();
    const int32_t rows = Rows();
    const uint8_t drawMode = CheckBox3->isChecked() ? 1 : 0;
    SetButtonsEnabled(false);

    const TIndexSheetLayout layout =
        IndexSheetLayoutOf(PrinterPageWidthPx(), PrinterPageHeightPx(), PrinterPageWidthMm(),
                           StrToFloatZero(QStringToCp932(Edit3->text())),
                           StrToFloatZero(QStringToCp932(Edit4->text())), columns, rows);
    // Drawn with the cell's own proportions, so that it is scaled alike in both directions.
    const int32_t thumbnailHeight =
        layout.CellWidth > 0 ? RoundEven(double(kPrintThumbnailWidth) * layout.CellHeight / layout.CellWidth)
                             : 0;
    const std::string title = "KARVO-サムネイル表示印刷"_sjis;
    const bool oneDocument = CheckBox2->isChecked();
    if (oneDocument) PrinterBeginDoc(title);
    size_t k = 0;
    bool stop = false;
    while (k < n) {
        if (!oneDocument) PrinterBeginDoc(title);
        for (int32_t j = 0; j < rows && !stop; ++j) {
            for (int32_t i = 0; i < columns; ++i) {
                // The files ran out in the middle of a page; the remaining cells stay empty.
                if (k >= n) {
                    stop = true;
                    break;
                }
                LabelA4->setText(Cp932ToQString(std::to_string(k + 1) + "／"_sjis + std::to_string(n)));
                // Lets the counter label repaint and key presses arrive while the loop keeps the
                // dialog busy.
                ProcessPendingMessages();
                if (IsEscapeDown()) {
                    stop = true;
                    Beep();
                    Label8->setText(Text("[Esc]キーを押しましたので"));
                    Label9->setText(Text("印刷を途中終了します。"));
                    break;
                }
                const TPixelPoint corner = IndexCellCorner(layout, i, j);
                if (TCanvas* page = PrinterCanvas()) {
                    // Without room for a picture the cell is still framed and labelled.
                    if (layout.CellWidth > 0 && layout.CellHeight > 0 && thumbnailHeight > 0) {
                        // Rendered at a fixed width and scaled by the printer's canvas. A cell of
                        // 1164 x 1664 gets a thumbnail of 600 x 858, as 600 * 1664 / 1164 is
                        // 857.7.
                        const QImage thumbnail =
                            Thumbnail(Files[k], kPrintThumbnailWidth, thumbnailHeight, drawMode);
                        if (const auto image = PlacedImageOf(thumbnail))
                            page->DrawImage(*image, {corner.X, corner.Y, layout.CellWidth, layout.CellHeight},
                                            std::nullopt, 0, corner);
                    }
                    DrawFrame(*page, corner.X, corner.Y, corner.X + layout.CellWidth - 1,
                              corner.Y + layout.CellHeight - 1);
                    DrawLabel(*page, corner.X + 2, corner.Y + 2, -layout.NameHeight, Files[k]);
                }
                // Counts on even when there was no canvas, otherwise the outer loop would not end.
                ++k;
            }
        }
        if (stop) break;
        // A new page is begun just when files are left. With 4 x 4 cells, 32 files fill two pages
        // exactly and no blank third one follows. The last document stays open here and is ended
        // after the loop.
        if (k < n) {
            if (oneDocument)
                PrinterNewPage();
            else
                PrinterEndDoc();
        }
    }
    // Also sends a sheet that ESC cut short.
    PrinterEndDoc();
    SetButtonsEnabled(true);
}

} // namespace karvo
