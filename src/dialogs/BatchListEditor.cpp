/*
 * Shows a file list as a two-column table and turns button clicks into edits of that list. The
 * list is the one store: the model only reads it, and the table is brought up to date by Refresh
 * after an edit. Handlers that depend on a row first take the table's current row over into the
 * list, then edit, then refresh. Choosing drawings, saving and loading all go through Choose and
 * change nothing when no file comes back.
 */
#include "dialogs/BatchListEditor.h"

#include "dialogs/DialogWidgets.h"
#include "foundation/DrawingPath.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Messages.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace karvo {

using namespace literals;

// Column 0 the row number, column 1 the path.
class TBatchListModel : public QAbstractTableModel {
public:
    TBatchListModel(const TBatchFileList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        // A table has no child rows, so Qt expects 0 under a valid parent.
        return parent.isValid() ? 0 : list_.RowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        if (index.column() == 0) return index.row() + 1;
        return ToShownText(list_.Path(index.row()));
    }
    // Called after the list has changed, not around the change. The view then drops its selection
    // and current index along with the old rows, so the caller has to mark a row again.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const TBatchFileList& list_;
};

namespace {

// Lists are small; a file bigger than this is no list.
constexpr uint64_t kMaxListFileBytes = 64u << 20;
constexpr const char* kListFilter = "ファイル一覧項目(*.flist)|*.flist";

// The lambda takes unsigned char because tolower is undefined for the negative values that
// Shift-JIS lead bytes have where char is signed.
std::string LowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

TBatchListEditor::TBatchListEditor(QWidget* parent) : QWidget(parent) {
    // This is the default; the member is public, so an owner can put another chooser in its place,
    // and Choose looks it up on each call.
    FileChooser = [this](const TFileChoice& choice) { return ChooseFilesWithQt(choice, this); };
    Panel1 = NewLabel("表をダブルクリックして図面ファイルを指定して下さい", this);
    Panel1->setFrameShape(QFrame::Panel);
    // The model reads list_ itself, not a copy, so an edit needs only a reset to show.
    model_ = new TBatchListModel(list_, this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setModel(model_);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->setColumnWidth(0, 40);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Button1 = NewButton("項目追加", this);
    Button2 = NewButton("項目挿入", this);
    Button3 = NewButton("項目削除", this);
    Button4 = NewButton("上へ移動", this);
    Button5 = NewButton("下へ移動", this);
    Button6 = NewButton("ファイル", this);
    Button10 = NewButton("全クリア", this);
    Button11 = NewButton("項目保存", this);
    Button12 = NewButton("項目読込", this);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(2);
    int i = 0;
    for (QPushButton* b :
         {Button1, Button2, Button3, Button4, Button5, Button6, Button10, Button11, Button12}) {
        // Five to a line: Button6, at index 5, starts the second line and Button12, at index 8,
        // ends it in column 3.
        buttons->addWidget(b, i / 5, i % 5);
        ++i;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(buttons);

    connect(StringGrid1, &QTableView::doubleClicked, this, [this] { StringGrid1DblClick(); });
    connect(Button6, &QPushButton::clicked, this, [this] { StringGrid1DblClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    Refresh();
}

void TBatchListEditor::Refresh() {
    // The reset comes first because it makes the view forget its current index; after SelectRow it
    // would undo the marking.
    model_->Reset();
    SelectRow(list_.Current());
}

void TBatchListEditor::SelectRow(int32_t row) {
    list_.SetCurrent(row);
    // The row is asked back from the list because SetCurrent clamps it: row 10 of a 4-row list
    // marks row 3.
    const QModelIndex index = model_->index(list_.Current(), 1);
    StringGrid1->setCurrentIndex(index);
    StringGrid1->scrollTo(index);
}

void TBatchListEditor::SetButtonsEnabled(bool enabled) {
    for (QPushButton* b :
         {Button1, Button2, Button3, Button4, Button5, Button6, Button10, Button11, Button12})
        b->setEnabled(enabled);
}

// A click moves only the table's current index; the list learns of it here. Row handlers call this
// before they edit, or they would work on the row the list last had as current. Without a valid
// index the list keeps its own row.
void TBatchListEditor::TakeCurrentRow() {
    const QModelIndex index = StringGrid1->currentIndex();
    if (index.isValid()) list_.SetCurrent(index.row());
}

std::vector<std::string> TBatchListEditor::Choose(const TFileChoice& choice) {
    return FileChooser ? FileChooser(choice) : std::vector<std::string>{};
}

void TBatchListEditor::StringGrid1DblClick() {
    TakeCurrentRow();
    TFileChoice choice;
    choice.Folder = BatchInputFolder;
    choice.Filter = FileFilter;
    choice.Multiple = true;
    std::vector<std::string> files = Choose(choice);
    // A name that does not come back as an existing file is left out.
    std::erase_if(files, [](const std::string& path) { return !FileExists(path); });
    if (files.empty()) return;
    // Set after the filter, so the remembered folder is that of a file that was found, and a
    // cancelled choice leaves the old folder.
    BatchInputFolder = FolderWithSlash(files.front());
    list_.PlaceChosen(files);
    Refresh();
}

void TBatchListEditor::Button1Click() {
    list_.AddRow();
    Refresh();
}

void TBatchListEditor::Button2Click() {
    TakeCurrentRow();
    list_.InsertRow();
    Refresh();
}

void TBatchListEditor::Button3Click() {
    TakeCurrentRow();
    // An empty row goes without a question, as no path is lost with it.
    if (!list_.Path(list_.Current()).empty() && !AskYesNo("この項目を削除してもよろしいですか？"_sjis))
        return;
    list_.DeleteRow();
    Refresh();
}

void TBatchListEditor::Button4Click() {
    TakeCurrentRow();
    list_.MoveUp();
    Refresh();
}

void TBatchListEditor::Button5Click() {
    TakeCurrentRow();
    list_.MoveDown();
    Refresh();
}

void TBatchListEditor::Button10Click() {
    if (!AskYesNo("項目を全て削除します。よろしいですか？"_sjis)) return;
    list_.Clear();
    Refresh();
}

// The case of the extension does not matter: "a" becomes "a.flist", "A.FLIST" stays as typed, and
// "a.txt" gives an empty string, on which both saving and loading stop.
std::string TBatchListEditor::FileListPath(const std::string& chosen) {
    const std::string extension = LowerCase(UpperCaseExtension(chosen));
    if (extension.empty()) return chosen + ".flist";
    return extension == ".flist" ? chosen : std::string();
}

void TBatchListEditor::Button11Click() {
    TFileChoice choice{"ファイル一覧項目保存"_sjis, BatchListFolder, {},
                       QtFilterOf(kListFilter),     "flist",         true};
    const std::vector<std::string> chosen = Choose(choice);
    if (chosen.empty()) return;
    const std::string path = FileListPath(chosen.front());
    if (path.empty()) return;
    // Set before the write, so the folder is remembered even when the save fails.
    BatchListFolder = FolderWithSlash(path);
    // A failed save leaves the file that was there as it was.
    if (!WriteFileAtomically(path, list_.FileText()) && ShowStatus)
        ShowStatus("ファイル一覧項目を保存出来ませんでした。"_sjis);
}

void TBatchListEditor::Button12Click() {
    TFileChoice choice{"ファイル一覧項目読込"_sjis, BatchListFolder, {}, QtFilterOf(kListFilter), "flist"};
    const std::vector<std::string> chosen = Choose(choice);
    if (chosen.empty()) return;
    const std::string path = FileListPath(chosen.front());
    if (path.empty()) return;
    BatchListFolder = FolderWithSlash(path);
    std::string bytes;
    if (!ReadFileBytes(path, bytes, kMaxListFileBytes)) {
        if (ShowStatus) ShowStatus("ファイル一覧項目を読み込めませんでした。"_sjis);
        return;
    }
    // The table changes only when the whole list was read.
    std::vector<std::string> paths;
    if (!TBatchFileList::ParseFileText(bytes, paths)) return;
    // Replace makes row 0 current, and Refresh carries that to the table.
    list_.Replace(std::move(paths));
    Refresh();
}

} // namespace karvo
