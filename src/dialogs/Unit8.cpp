/*
 * Shows the drawing files of one folder as pages of thumbnails and reports which one was clicked.
 * FormShow lists the folder and starts a timer that draws the first page; later listings,
 * scrolling and resizing all end in Redraw. The file list and the scroll position are the shared
 * state: a cell shows the file at its own number plus the scroll value, and drawing and clicking
 * must use the same sum. The thumbnail documents exist only from FormShow to FormClose, and Redraw
 * does nothing without them. A left click returns a path through Fields, while a right click works
 * on the main window directly.
 */
#include "dialogs/Unit8.h"

#include "dialogs/MainWindowServices.h"
#include "dialogs/ThumbnailFiles.h"
#include "foundation/DrawingPath.h"
#include "foundation/UnitGval.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/TPainterCanvas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr int kMaxGrid = 16;
// The label font: "ＭＳ ゴシック" of 10 points, as characters of 13 pixels on the screen.
constexpr int32_t kLabelHeightPx = -13;

// A file kind is the position in this list plus one, so 7 is ALL. The folder filters below keep
// the same order, because a kind chosen there is used as an index here.
const char* const kKindItems[] = {"*.jwc", "*.jwk", "*.jww", "*.jws", "*.1", "*.qdx", "ALL"};
constexpr const char* kFolderFilters = "JWC File(*.jwc);;JWK File(*.jwk);;JWW File(*.jww);;JWS File(*.jws);;"
                                       "JWW Clipboard File(*.1);;QDX File(*.qdx);;"
                                       "All JWW DATA(*.jwc *.jwk *.jww *.jws *.1 *.qdx)";

QComboBox* CountBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (int i = 1; i <= kMaxGrid; ++i)
        box->addItem(QString::number(i));
    return box;
}

// The process's current folder, ending in "/": what the empty current folder lists.
std::string ProcessFolder() {
    // The root folder already ends in a slash and gets no second one.
    std::string folder = FromFsPath(QDir::currentPath().toUtf8().toStdString());
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

} // namespace

TThumbnailCell::TThumbnailCell(int tag, QWidget* parent) : QWidget(parent), Tag(tag) {
    // Hidden explicitly, or Qt would show all cells together with the panel before Redraw has
    // given them a place.
    hide();
}

void TThumbnailCell::paintEvent(QPaintEvent*) {
    if (Picture.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

void TThumbnailCell::mousePressEvent(QMouseEvent* event) {
    // The right button acts on the press, the left one on the release.
    if ((event->buttons() & Qt::RightButton) && OnRightPress) OnRightPress(Tag);
}

void TThumbnailCell::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the cell that was pressed, so the position is checked: dragging off
    // the cell before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnLeftClick)
        OnLeftClick(Tag);
}

void TThumbnailPanel::resizeEvent(QResizeEvent*) {
    if (OnResize) OnResize();
}

TForm8::TForm8(TMainWindowServices& services, QWidget* parent) : QDialog(parent), services_(services) {
    setWindowTitle(QString::fromUtf8("サムネイル表示"));
    resize(640, 520);

    ComboBox4 = new QComboBox(this);
    ComboBox4->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Button2 = new QPushButton(QString::fromUtf8("参照"), this);
    // Otherwise Enter would press this button whenever it had the focus, instead of the default
    // Button1.
    Button2->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addWidget(ComboBox4, 1);
    top->addWidget(Button2);

    Panel4 = new TThumbnailPanel(this);
    Panel4->setMinimumSize(64, 64);
    // All 100 cells are made once and owned by the panel; changing the grid only shows, hides and
    // moves them. The loop number is both the Tag and the index in Images.
    for (int i = 0; i < kCellCount; ++i) {
        auto* cell = new TThumbnailCell(i, Panel4);
        cell->OnLeftClick = [this](int tag) { Image1Click(tag); };
        cell->OnRightPress = [this](int tag) { Image1MouseDown(tag); };
        Images[static_cast<size_t>(i)] = cell;
    }
    ScrollBar1 = new QScrollBar(Qt::Vertical, Panel4);
    // The scroll bar is in no layout, so it is placed by hand along the right edge. The handler is
    // set after the bar exists because it uses it at once.
    Panel4->OnResize = [this] {
        ScrollBar1->setGeometry(Panel4->width() - ScrollBar1->sizeHint().width(), 0,
                                ScrollBar1->sizeHint().width(), Panel4->height());
        Panel4Resize();
    };

    Button1 = new QPushButton(QString::fromUtf8("×"), this);
    Button1->setDefault(true);
    ComboBox2 = CountBox(this);
    ComboBox3 = CountBox(this);
    ComboBox1 = new QComboBox(this);
    for (const char* item : kKindItems)
        ComboBox1->addItem(QString::fromUtf8(item));
    Label2 =
        new QLabel(QString::fromUtf8("左クリック：開く　◆右クリック：開く＆JWWクリップボードコピー"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button1);
    bottom->addWidget(ComboBox2);
    bottom->addWidget(new QLabel(QString::fromUtf8("×"), this));
    bottom->addWidget(ComboBox3);
    bottom->addWidget(ComboBox1);
    bottom->addWidget(Label2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Panel4, 1);
    layout->addLayout(bottom);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);

    ChooseFolder = [this](const std::string& folder, int32_t kind) {
        return ChooseFolderByFile(this, folder, QString::fromUtf8(kFolderFilters).split(QStringLiteral(";;")),
                                  kind);
    };

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    // activated comes only from a choice by the user, so code can set these boxes without starting
    // a new listing or redraw.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(ComboBox4, &QComboBox::activated, this, [this] { ComboBox4Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { accept(); });
}

TForm8::~TForm8() = default;

void TForm8::ShowModal(TForm8Fields& fields) {
    Fields = fields;
    FormShow();
    exec();
    FormClose();
    fields = Fields;
}

void TForm8::FormShow() {
    // Holds off Redraw while the grid, the file list and the scroll range do not yet fit together.
    ShowInProgress = true;
    Timer1->stop();
    docs_ = std::make_unique<TThumbnailDocuments>();
    // Cleared on each showing, so a choice from an earlier one is not reported again.
    Fields.FileChosen = false;
    Fields.ChosenFile.clear();

    // A settings file edited by hand may hold any values: the boxes only know 1..7 and 1..16, and a
    // count of 0 would divide by zero in the layout.
    if (BrowseFileType < 1 || BrowseFileType > 7) BrowseFileType = 7;
    if (BrowseColumns < 1 || BrowseColumns > kMaxGrid) BrowseColumns = 4;
    if (BrowseRows < 1 || BrowseRows > kMaxGrid) BrowseRows = 4;
    // Columns win over rows: 16 columns with 10 rows would need 160 cells, so the rows drop to 100
    // / 16 = 6, which uses 96.
    if (BrowseColumns * BrowseRows > kCellCount) BrowseRows = kCellCount / BrowseColumns;
    ComboBox1->setCurrentIndex(BrowseFileType - 1);
    ComboBox2->setCurrentIndex(BrowseColumns - 1);
    ComboBox3->setCurrentIndex(BrowseRows - 1);
    ScrollBar1->setSingleStep(BrowseColumns);
    ScrollBar1->setPageStep(BrowseColumns * BrowseRows);

    ComboBox4->clear();
    // The item text is only for display; the folder's original bytes travel as item data, and
    // comparing and opening use those.
    for (const std::string& folder : Fields.FolderHistory)
        ComboBox4->addItem(ToShownText(folder), QByteArray::fromStdString(folder));
    // Filling an empty combo box selects its first entry by itself. Without this reset, an empty
    // start folder would leave CurrentFolder naming a folder that was not listed.
    ComboBox4->setCurrentIndex(-1);

    const std::string start = StartFolderOf(Fields.DrawingFolder);
    ListDrawingFiles(BrowseFileType, start);
    if (!start.empty()) {
        const int index = HistoryIndexOf(start);
        // A known folder is selected where it stands, without moving to the top; only a new one is
        // inserted there.
        if (index >= 0) {
            ComboBox4->setCurrentIndex(index);
        } else {
            ComboBox4->insertItem(0, ToShownText(start), QByteArray::fromStdString(start));
            ComboBox4->setCurrentIndex(0);
        }
    }
    ResetScrollRange();
    ShowInProgress = false;
    // The dialog appears only in the exec that follows, so the first drawing is left to the timer,
    // half a second later. ShowInProgress has to be false by then.
    Timer1->start();
}

void TForm8::FormClose() {
    Timer1->stop();
    // A kind picked while browsing reaches BrowseFileType only here, whereas ComboBox2Click has
    // already stored columns and rows.
    BrowseFileType = ComboBox1->currentIndex() + 1;
    BrowseColumns = ComboBox2->currentIndex() + 1;
    BrowseRows = ComboBox3->currentIndex() + 1;
    Fields.FolderHistory = History();
    for (TThumbnailCell* cell : Images)
        cell->Picture = QImage();
    // From here on a late resize finds no documents and Redraw returns at once.
    docs_.reset();
}

void TForm8::ListDrawingFiles(int32_t kind, const std::string& folder) {
    Files = ListBrowserFiles(kind, folder);
}

void TForm8::ResetScrollRange() {
    // The page is drawn by whoever listed; moving the bar back must not draw it once more.
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setValue(0);
    const int files = static_cast<int>(Files.size());
    // The value counts files, not rows. With 50 files in 4 columns the maximum is 46, which puts
    // the last four files in the top row; with 3 files it is 4, the lower bound of one row.
    ScrollBar1->setRange(0, std::max(files - BrowseColumns, BrowseColumns));
}

void TForm8::Timer1Timer() {
    Timer1->stop();
    Redraw(true);
}

void TForm8::Panel4Resize() {
    Redraw(true);
}

void TForm8::ScrollBar1Change() {
    Redraw(false);
}

// The layout pass also moves, shows and hides cells. Scrolling and relisting leave the grid as it
// is and pass false.
void TForm8::Redraw(bool withLayout) {
    if (ShowInProgress || !docs_) return;
    const int columns = BrowseColumns;
    const int rows = BrowseRows;
    // The scroll bar lies over the panel, so its width is taken off. The floor of 16 keeps each
    // cell at least one pixel wide even with 16 columns.
    const int width = std::max(Panel4->width() - ScrollBar1->sizeHint().width(), 16);
    const int height = std::max(Panel4->height(), 16);
    // Whole pixels only: 600 pixels in 7 columns give 85 each, and the last 5 stay unused at the
    // right.
    const int cellWidth = width / columns;
    const int cellHeight = height / rows;
    const size_t first = static_cast<size_t>(ScrollBar1->value());
    for (int n = 0; n < columns * rows; ++n) {
        TThumbnailCell& cell = *Images[static_cast<size_t>(n)];
        cell.Picture = QImage();
        // A one-pixel gap to the right and below each thumbnail.
        if (withLayout)
            cell.setGeometry(cellWidth * (n % columns), cellHeight * (n / columns), cellWidth - 1,
                             cellHeight - 1);
        // Cells past the end of the list get an empty name and stay without a picture.
        const size_t index = first + static_cast<size_t>(n);
        const std::string name = index < Files.size() ? Files[index] : std::string();
        if (!name.empty()) {
            if (!HasThumbnailRenderer(UpperCaseExtension(name))) continue;
            RenderCell(cell, name);
        }
        if (withLayout) cell.show();
        // Painted immediately, so the page fills up cell by cell while the later files are still
        // being rendered.
        cell.repaint();
    }
    // Going from 5 x 5 to 4 x 4 leaves cells 16 to 24 over; they lose their pictures and are
    // hidden.
    if (withLayout) {
        for (int n = columns * rows; n < kCellCount; ++n) {
            Images[static_cast<size_t>(n)]->Picture = QImage();
            Images[static_cast<size_t>(n)]->hide();
        }
    }
}

void TForm8::RenderCell(TThumbnailCell& cell, const std::string& name) {
    const int width = cell.width();
    const int height = cell.height();
    // The gap can reduce a one-pixel cell to nothing, and a picture without size cannot be painted
    // on.
    if (width <= 0 || height <= 0) return;
    cell.Picture = QImage(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    cell.Picture.fill(palette().color(QPalette::Window));
    TPainterCanvas canvas(cell.Picture);
    // May be empty; the bare name then refers to the process's current folder.
    const std::string folder = CurrentFolder();
    RenderThumbnail(*docs_, folder + name, canvas, width, height,
                    TThumbnailLook{0, Fields.BackgroundMode, true});
    // Mode 1 labels in white on black, any other value in black on white. The name is written
    // after the drawing, so it lies on top in the upper left corner.
    const bool black = Fields.BackgroundMode == 1;
    canvas.Font = TCanvasFont{};
    canvas.Font.Face = "ＭＳ ゴシック"_sjis;
    canvas.Font.Height = kLabelHeightPx;
    canvas.Font.Color = black ? 0xFFFFFF : 0x000000;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = black ? 0x000000 : 0xFFFFFF;
    canvas.TextOut(0, 0, name);
}

void TForm8::ComboBox1Click() {
    RelistAndRedraw(ComboBox1->currentIndex() + 1);
}

void TForm8::ComboBox2Click() {
    BrowseColumns = ComboBox2->currentIndex() + 1;
    BrowseRows = ComboBox3->currentIndex() + 1;
    if (BrowseColumns * BrowseRows > kCellCount) {
        ShowNotice("画像数は最大100迄です"_sjis);
        // For 12 x 10 the rows become 100 / 12 = 8, and the box is set to match since FormClose
        // reads it back.
        BrowseRows = kCellCount / BrowseColumns;
        ComboBox3->setCurrentIndex(BrowseRows - 1);
    }
    const int max = ScrollBar1->maximum();
    const int cells = BrowseColumns * BrowseRows;
    // With a maximum of 46, a 4 x 4 grid steps by 4 and pages by 16, while 10 x 10 exceeds the
    // maximum and pages by 46 / 2 = 23. A maximum of 1 would halve to 0, so both steps are kept at
    // 1 or more.
    ScrollBar1->setSingleStep(std::max(BrowseColumns < max ? BrowseColumns : 1, 1));
    ScrollBar1->setPageStep(std::max(cells <= max ? cells : max / 2, 1));
    Redraw(true);
}

void TForm8::ComboBox4Click() {
    const int index = ComboBox4->currentIndex();
    if (index < 0) return;
    // The move also selects the entry, which must happen before the listing because that takes its
    // folder from the selection.
    if (index > 0) MoveHistoryEntryToTop(index);
    RelistAndRedraw(ComboBox1->currentIndex() + 1);
}

void TForm8::Button2Click() {
    const std::optional<TFolderChoice> choice = ChooseFolder(CurrentFolder(), ComboBox1->currentIndex() + 1);
    // Cancelling leaves the history, the kind and the page as they were.
    if (!choice) return;
    const int index = HistoryIndexOf(choice->Folder);
    if (index < 0) {
        ComboBox4->insertItem(0, ToShownText(choice->Folder), QByteArray::fromStdString(choice->Folder));
        ComboBox4->setCurrentIndex(0);
    } else if (index > 0) {
        MoveHistoryEntryToTop(index);
    } else {
        // The folder can be on top without being selected, because FormShow selects an older entry
        // in place.
        ComboBox4->setCurrentIndex(0);
    }
    // The kind is forced into 1 to 7 first, so a 0 selects the first entry and a 9 the last.
    ComboBox1->setCurrentIndex(std::clamp(choice->Kind, 1, 7) - 1);
    RelistAndRedraw(ComboBox1->currentIndex() + 1);
}

// The order matters: the scroll range is computed from the new list, and the page is drawn from
// both. Callers select the folder beforehand.
void TForm8::RelistAndRedraw(int32_t kind) {
    ListDrawingFiles(kind, CurrentFolder());
    ResetScrollRange();
    Redraw(false);
}

std::string TForm8::PathShownAt(int tag) const {
    // The same sum as in Redraw: cell 5 with the bar at 8 stands for file 13. A cell past the end
    // gives an empty path, which both click handlers ignore.
    const int index = tag + ScrollBar1->value();
    if (index < 0 || static_cast<size_t>(index) >= Files.size()) return {};
    const std::string& name = Files[static_cast<size_t>(index)];
    if (name.empty()) return {};
    const std::string folder = CurrentFolder();
    // The process folder is written out here, so the path given to others does not depend on the
    // current folder.
    return (folder.empty() ? ProcessFolder() : folder) + name;
}

void TForm8::Image1Click(int tag) {
    std::string path = PathShownAt(tag);
    if (path.empty()) return;
    Fields.FileChosen = true;
    Fields.ChosenFile = std::move(path);
    // Ends exec in ShowModal; FormClose leaves the chosen file alone, so it reaches the caller.
    accept();
}

void TForm8::Image1MouseDown(int tag) {
    const std::string path = PathShownAt(tag);
    if (path.empty()) return;
    // ChosenFile is not set here, so after right clicks alone the caller receives true with an
    // empty name.
    Fields.FileChosen = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The copy call takes no path, so the drawing has to be opened in the main window first.
    services_.OpenDrawingFile(path);
    services_.ShowStatusMessage("JWWクリップボード形式でコピー中です..."_sjis);
    const bool copied = services_.CopyToJwwClipboard();
    services_.ShowStatusMessage(copied ? "JWWクリップボード形式でコピーしました。"_sjis
                                       : "JWWクリップボード形式でコピー出来ませんでした。"_sjis);
    // Qt keeps override cursors on a stack, so each set needs exactly one restore.
    QApplication::restoreOverrideCursor();
}

std::string TForm8::CurrentFolder() const {
    const int index = ComboBox4->currentIndex();
    return index < 0 ? std::string() : ComboBox4->itemData(index).toByteArray().toStdString();
}

std::vector<std::string> TForm8::History() const {
    std::vector<std::string> history;
    history.reserve(static_cast<size_t>(std::max(ComboBox4->count(), 0)));
    for (int i = 0; i < ComboBox4->count(); ++i)
        history.push_back(ComboBox4->itemData(i).toByteArray().toStdString());
    return history;
}

int TForm8::HistoryIndexOf(const std::string& folder) const {
    // Exactly: "/a/X/" and "/a/x/" are two folders here.
    for (int i = 0; i < ComboBox4->count(); ++i)
        if (ComboBox4->itemData(i).toByteArray().toStdString() == folder) return i;
    // No entry matches; callers then insert the folder as a new one.
    return -1;
}

void TForm8::MoveHistoryEntryToTop(int index) {
    // Text and data are both copied out first, because removing the item discards them and may
    // change the selection, which is therefore set again at the end.
    const QString text = ComboBox4->itemText(index);
    const QVariant data = ComboBox4->itemData(index);
    ComboBox4->removeItem(index);
    ComboBox4->insertItem(0, text, data);
    ComboBox4->setCurrentIndex(0);
}

} // namespace karvo
