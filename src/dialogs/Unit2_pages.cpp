// The settings dialog's five pages: their controls, captions and grids.
#include "dialogs/DialogSize.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/Unit2.h"
#include "dialogs/UpDownEdit.h"
#include "platform/Cp932.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

namespace karvo {

namespace {

// Column 2 of the pen grid: a swatch of the colour that column 1 of its row holds.
class TSwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws one cell from the text of its neighbour, so a swatch keeps no colour of its own that
    // could go stale. Cells below the heading bypass the base painting altogether, so a selected
    // row shows no highlight in this column and its colour stays readable.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Row 0 holds the headings. Without this exit its column 1 text would read as 0 and the
        // heading cell would be painted black.
        if (index.row() == 0) return QStyledItemDelegate::paint(painter, option, index);
        // The text is read again on every paint. A changed cell repaints just itself, so
        // BuildPage2 links the grid's itemChanged signal to an update of the viewport; without
        // that link a swatch would keep the old colour until something else redrew it.
        const QString text = index.sibling(index.row(), 1).data().toString();
        // Text that is no decimal number, including an empty cell or one too large for the type,
        // gives 0 and therefore black.
        const long long value = text.trimmed().toLongLong();
        // Values outside 24 bits are clamped, not masked: -1 becomes 0 (black) and 20000000
        // becomes 0xFFFFFF (white). This affects the painting alone; the text in column 1 stays as
        // typed.
        const TColor c = value < 0 ? 0 : value > 0xFFFFFF ? 0xFFFFFF : static_cast<TColor>(value);
        // Red is in the low byte and blue in the high one, the reverse of the usual RRGGBB
        // notation. For example 33023 is 0x0080FF: red 255, green 128, blue 0, an orange.
        painter->fillRect(option.rect, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    }
};

// The position of an item in the list is its index in the combo box. Callers must keep the order
// of the captions in step with the values the indexes stand for; inserting or moving one changes
// the meaning of the others.
QComboBox* NewCombo(std::initializer_list<const char*> items, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (const char* item : items)
        combo->addItem(Utf8(item));
    return combo;
}

QCheckBox* NewCheck(const char* utf8, QWidget* parent) {
    return new QCheckBox(Utf8(utf8), parent);
}

// The tab's position follows the order of the calls. The constructor builds the pages from 1 to 5,
// which keeps the tabs in line with the Alt+1 to Alt+5 mnemonics in their captions.
QWidget* AddPage(QTabWidget* tabs, const char* caption) {
    auto* page = new QWidget(tabs);
    tabs->addTab(page, Utf8(caption));
    return page;
}

// Returns a layout without a parent. The caller has to pass it to addLayout of another layout,
// which takes ownership and gives the widgets their place in the window.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    // The stretch at the end takes up the spare width, so the widgets stay together at the left. A
    // row in which a field should grow has to be built by hand, as for the program path on page 1.
    row->addStretch(1);
    return row;
}

// A label without text whose palette background is the colour to show. The background is painted
// because auto-fill is switched on; a plain label would let the page show through.
QLabel* NewSwatch(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(24, 18);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::Box);
    return label;
}

} // namespace

// Builds the whole dialog once; the widgets are children of the dialog or of its pages, and Qt
// deletes them with it. The member pointers have no initial values, so each one is unusable until
// its BuildPage call, or the code here for the tabs and the two main buttons, has run.
TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Utf8("設定"));
    // Both choosers are stored as callables, so they can be replaced without touching the click
    // methods. The defaults pass the dialog along as the parent for what they open.
    FileChooser = [this](const TFileChoice& choice) { return ChooseFilesWithQt(choice, this); };
    ColorChooser = [this](TColor initial) { return ChooseColorWithQt(initial, this); };

    // Must exist before the first BuildPage call, because AddPage adds its tab to it.
    PageControl1 = new QTabWidget(this);
    BuildPage1();
    BuildPage2();
    BuildPage3();
    BuildPage4();
    BuildPage5();
    Button1 = new QPushButton(Utf8("OK(&Y)"), this);
    Button2 = new QPushButton(Utf8("キャンセル(&N)"), this);
    // OK is the default button; Escape rejects the dialog, as Cancel does.
    Button1->setDefault(true);
    // A push button in a dialog is auto-default and takes over the Enter key while it has the
    // focus. With this switched off, Enter still goes to OK when Cancel is focused; Space presses
    // Cancel.
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PageControl1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    layout->addLayout(buttons);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    // The designed size, or larger where the pages need more room with the fonts in use.
    FixSizeToContents(this, QSize(612, 438));
}

// Creates the controls first, then arranges them, then connects them. By default Qt's Tab key
// follows the order of creation and not the layout, so moving a line in the first part can change
// the keyboard order. No setting is filled in here; the controls start with their widget defaults.
void TForm2::BuildPage1() {
    QWidget* page = AddPage(PageControl1, "動作設定(&1)");
    Edit1 = NewEdit(page, 60);
    RadioGroup1 = new TRadioGroup("画面表示モード", {"簡易表示", "詳細表示"}, page, 2);
    RadioGroup2 = new TRadioGroup("画面背景色", {"白背景", "黒背景"}, page, 2);
    RadioGroup5 = new TRadioGroup("補助線の描画", {"しない", "する"}, page, 2);
    RadioGroup11 = new TRadioGroup("基準点の描画(JWK/JWS/CLP)", {"しない", "する"}, page, 2);
    RadioGroup3 = new TRadioGroup("マウスホイール", {"+：↑縮小　↓拡大", "-：↑拡大　↓縮小"}, page);
    CheckBox10 = NewCheck("ホイール操作で画面描画中断", page);
    Edit6 = NewEdit(page, 60);
    Edit15 = NewEdit(page, 40, 2);
    Edit13 = NewEdit(page, 0);
    Button18 = NewButton("参照", page);
    RadioGroup4 = new TRadioGroup("画面表示順", {"通常", "レイヤ順", "レイヤ逆順"}, page, 3);
    LabelA1 = NewSwatch(page);
    Edit7 = NewEdit(page, 90);
    Button17 = NewButton("設定", page);
    LabelA2 = NewSwatch(page);
    Edit16 = NewEdit(page, 90);
    Button19 = NewButton("設定", page);
    CheckBox5 = NewCheck("Jw_cad Ver.5.22の300dpi指定をする", page);
    auto* rounding = new QGroupBox(Utf8("JWC/JWK→JWW/JWS／クリップボード出力時"), page);
    // The item index equals the number of decimal places: item 0 is no decimals, item 3 is three.
    ComboBox1 = NewCombo({"０", "１", "２", "３", "４", "５", "６"}, rounding);
    ComboBox2 = NewCombo({"四捨五入", "切り捨て"}, rounding);
    ComboBox3 = NewCombo({"除外する", "残す"}, rounding);
    // Item n stands for 10 to the power of -n: item 0 is 1, item 3 is 0.001 and item 6 is
    // 0.000001.
    ComboBox4 = NewCombo({"1", "0.1", "0.01", "0.001", "0.0001", "0.00001", "0.000001"}, rounding);
    auto* roundingGrid = new QGridLayout(rounding);
    // The array copies the combo box pointers, so all four boxes must have been created by now.
    const std::pair<const char*, QComboBox*> roundingRows[] = {
        {"座標(図寸)丸め　小数点以下桁数", ComboBox1},
        {"丸め処理方法", ComboBox2},
        {"丸めにより長さゼロとなる線分等", ComboBox3},
        {"水平・垂直度の許容精度(線,文字)", ComboBox4}};
    int r = 0;
    for (const auto& [caption, combo] : roundingRows) {
        roundingGrid->addWidget(NewLabel(caption, rounding), r, 0);
        // The row counter goes up here, after the caption has used it, so the caption and its box
        // share a row.
        roundingGrid->addWidget(combo, r++, 1);
    }
    Edit17 = NewEdit(page, 80, 6);

    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(2);
    layout->addLayout(
        Row({NewLabel("ファイルタイムスタンプのチェック時間間隔：", page), Edit1, NewLabel("秒", page)}));
    layout->addLayout(Row({RadioGroup1, RadioGroup2, RadioGroup5, RadioGroup11}));
    layout->addLayout(Row({RadioGroup3, RadioGroup4}));
    layout->addLayout(Row({CheckBox10, NewLabel("マウスホイール拡大倍率", page), Edit6,
                           NewLabel("マウス点検索サイズ", page), Edit15, NewLabel("dot", page)}));
    auto* program = new QHBoxLayout;
    program->addWidget(NewLabel("起動JWW：", page));
    // The stretch factor gives the path field the width left over by the caption and the button.
    program->addWidget(Edit13, 1);
    program->addWidget(Button18);
    layout->addLayout(program);
    layout->addLayout(Row({NewLabel("グレー色（表示のみレイヤ色）：", page), LabelA1, Edit7, Button17,
                           NewLabel("選択色 ：", page), LabelA2, Edit16, Button19}));
    layout->addLayout(Row({CheckBox5}));
    layout->addWidget(NewLabel("※JWWデータからの線色毎線幅、線種設定に影響するので注意", page));
    layout->addWidget(rounding);
    layout->addLayout(Row({NewLabel("サムネイル表示時の最大要素数：", page), Edit17}));
    layout->addStretch(1);

    connect(Button17, &QPushButton::clicked, this, [this] { Button17Click(); });
    connect(Button18, &QPushButton::clicked, this, [this] { Button18Click(); });
    connect(Button19, &QPushButton::clicked, this, [this] { Button19Click(); });
    // Line edits and labels have no signals for mouse clicks, so their events go through the
    // dialog's eventFilter. The casts are needed because a braced list in a range-for must have a
    // single element type, and these are QLabel and QLineEdit pointers.
    for (QWidget* w : {static_cast<QWidget*>(LabelA1), static_cast<QWidget*>(LabelA2),
                       static_cast<QWidget*>(Edit7), static_cast<QWidget*>(Edit16)})
        w->installEventFilter(this);
}

// Builds the pen page around the grid SG01. Row 0 is the heading and rows 1 to kPenRows are the
// pens, with the columns name, colour number, swatch, line width and point radius. TSwatchDelegate
// depends on this order: it reads column 1 to paint column 2.
void TForm2::BuildPage2() {
    QWidget* page = AddPage(PageControl1, "色設定(&2)");
    Button3 = NewButton("白背景初期値(&W)", page);
    Button4 = NewButton("黒背景初期値(&B)", page);
    Button5 = NewButton("JWW画面要素(&G)", page);
    Button6 = NewButton("JWWプリンタ要素(&P)", page);
    Button7 = NewButton("設定保存(&S)", page);
    Button8 = NewButton("設定開く(&O)", page);
    auto* fill = new QGroupBox(Utf8("選択範囲の一括入力(&T)"), page);
    Edit2 = NewEdit(fill, 80);
    Edit3 = NewEdit(fill, 50);
    Edit4 = NewEdit(fill, 50);
    Button9 = NewButton("設定", fill);
    Button10 = NewButton("設定", fill);
    Button11 = NewButton("設定", fill);
    auto* fillRow = new QHBoxLayout(fill);
    for (QWidget* w : {static_cast<QWidget*>(NewLabel("色", fill)), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(Button9), static_cast<QWidget*>(NewLabel("線幅", fill)),
                       static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Button10),
                       static_cast<QWidget*>(NewLabel("点半径", fill)), static_cast<QWidget*>(Edit4),
                       static_cast<QWidget*>(Button11)})
        fillRow->addWidget(w);
    RadioGroup6 = new TRadioGroup("JWWファイルを開いた時(&J)",
                                  {"読まない", "画面要素を読む", "プリンタ出力要素を読む"}, page, 3);
    CheckBox6 = NewCheck("JWC/JWKファイルを開いた時、初期化する", page);
    CheckBox7 = NewCheck("JWS/クリップボードを開いた時、初期化する", page);
    SG01 = NewGrid(kPenRows + 1, 5, {120, 92, 34, 74, 80}, true, page);
    // Selecting whole rows in one unbroken block means a selection is a simple range of pens,
    // whichever column was clicked.
    SG01->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG01->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // A double click opens the colour chooser on the colour columns; typing edits a cell.
    SG01->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
    // A view does not take ownership of its delegate; the grid is passed as the parent so that the
    // delegate is deleted with it.
    SG01->setItemDelegateForColumn(2, new TSwatchDelegate(SG01));
    // The swatch cells lose the editable flag, since text typed there would be hidden by the
    // painted colour. The items are used without a null check, so NewGrid must have created them.
    // The heading row is left as NewGrid made it.
    for (int r = 1; r <= kPenRows; ++r)
        SG01->item(r, 2)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    const char* headings[] = {"線色名", "色コード", "", "線幅", "点半径"};
    for (int c = 0; c < 5; ++c)
        SG01->item(0, c)->setText(Utf8(headings[c]));
    const char* sxfNames[] = {"SXF 1:black",     "SXF 2:red",      "SXF 3:green",     "SXF 4:blue",
                              "SXF 5:yellow",    "SXF 6:magenta",  "SXF 7:cyan",      "SXF 8:white",
                              "SXF 9:deeppink",  "SXF10:brown",    "SXF11:orange",    "SXF12:lightgreen",
                              "SXF13:lightblue", "SXF14:lavender", "SXF15:lightgray", "SXF16:darkgray"};
    // Rows 1 to 8 are the numbered colours, row 9 is the auxiliary line colour and rows 10 to 25
    // take the sixteen fixed SXF names, from index 0 for row 10 to index 15 for row 25. The user
    // colours go on counting after SXF 16: row 26 is number 26 - 9 = 17.
    for (int r = 1; r <= kPenRows; ++r) {
        QString name;
        if (r <= 8)
            name = Utf8("線色") + QString::number(r);
        else if (r == 9)
            name = Utf8("補助線色");
        else if (r <= 25)
            name = Utf8(sxfNames[r - 10]);
        else
            name = Utf8("SXF USER色") + QString::number(r - 9);
        SG01->item(r, 0)->setText(name);
    }

    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(2);
    layout->addLayout(Row({Button3, Button4, Button5, Button6, Button7, Button8}));
    layout->addWidget(fill);
    layout->addWidget(RadioGroup6);
    layout->addLayout(Row({CheckBox6, CheckBox7}));
    layout->addWidget(SG01, 1);

    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    Edit2->installEventFilter(this);
    // The signal's row and column are dropped here, so SG01DblClick receives no cell from it.
    connect(SG01, &QTableWidget::cellDoubleClicked, this, [this] { SG01DblClick(); });
    // A typed colour number shows in its swatch.
    connect(SG01, &QTableWidget::itemChanged, SG01->viewport(), qOverload<>(&QWidget::update));
}

// Builds the line-type page around the grid SG02. Below the heading each row is one line type:
// column 0 is the name, column 1 the amplitude, column 2 the count, and the kPatternCells columns
// from 3 on hold the pattern lengths.
void TForm2::BuildPage3() {
    QWidget* page = AddPage(PageControl1, "線種設定(&3)");
    Button12 = NewButton("初期値(&I)", page);
    Button13 = NewButton("JWW画面要素(&G)", page);
    Button14 = NewButton("JWWプリンタ要素(&P)", page);
    Button15 = NewButton("設定保存(&S)", page);
    Button16 = NewButton("設定開く(&O)", page);
    Edit5 = NewEdit(page, 70);
    RadioGroup7 = new TRadioGroup("JWWファイルを開いた時(&J)",
                                  {"読まない", "画面要素を読む", "プリンタ出力要素を読む"}, page, 3);
    CheckBox8 = NewCheck("JWC/JWKファイルを開いた時、初期化する", page);
    CheckBox9 = NewCheck("JWS/クリップボードを開いた時、初期化する", page);
    SG02 = NewGrid(kLineTypeRows + 1, kPatternCells + 3, {150, 40}, true, page);
    SG02->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG02->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SG02->item(0, 0)->setText(Utf8("線種名"));
    SG02->item(0, 1)->setText(Utf8("振幅"));
    SG02->item(0, 2)->setText(Utf8("数"));
    // The pattern headings count from 1 while their columns start at 3: column 3 is P1 and column
    // 10 is P8.
    for (int c = 3; c < kPatternCells + 3; ++c)
        SG02->item(0, c)->setText("P" + QString::number(c - 2));
    // A row is not the line-type number throughout. Rows 1 to 9 match types 1 to 9, but there is
    // no type 10, so row 10 is ランダム線１, which the combo boxes of page 5 list as type 11, and row 18
    // is 倍長線種４, type 19. The SXF types begin at row 19.
    const char* names[] = {"線種1:実線",         "線種2:点線１",     "線種3:点線２",       "線種4:点線３",
                           "線種5:一点鎖線１",   "線種6:一点鎖線２", "線種7:二点鎖線１",   "線種8:二点鎖線２",
                           "補助線種",           "ランダム線１",     "ランダム線２",       "ランダム線３",
                           "ランダム線４",       "ランダム線５",     "倍長線種１",         "倍長線種２",
                           "倍長線種３",         "倍長線種４",       "SXF 1:実線",         "SXF 2:破線",
                           "SXF 3:跳び破線",     "SXF 4:一点長鎖線", "SXF 5:二点長鎖線",   "SXF 6:三点長鎖線",
                           "SXF 7:点線",         "SXF 8:一点鎖線",   "SXF 9:二点鎖線",     "SXF10:一点短鎖線",
                           "SXF11:一点二短鎖線", "SXF12:二点短鎖線", "SXF13:二点二短鎖線", "SXF14:三点短鎖線",
                           "SXF15:三点二短鎖線", "SXF16:(予約)"};
    // The limit 34 is the length of the names array and has to change with it, or rows would read
    // past its end. Later rows are user types that continue after SXF16: row 35 gets number 35 -
    // 18 = 17.
    for (int r = 1; r <= kLineTypeRows; ++r)
        SG02->item(r, 0)->setText(r <= 34 ? Utf8(names[r - 1])
                                          : Utf8("SXF USER線種") + QString::number(r - 18));

    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(2);
    layout->addLayout(
        Row({Button12, Button13, Button14, Button15, Button16, Edit5, NewLabel("mm/dot", page)}));
    layout->addWidget(RadioGroup7);
    layout->addLayout(Row({CheckBox8, CheckBox9}));
    for (const char* note :
         {"※パターン(P1～P32)の値　正の値：　線部分の長さ　負の値：空白部分の長さ　　０値：点",
          "※振幅 0以外はランダム線"})
        layout->addWidget(NewLabel(note, page));
    layout->addWidget(SG02, 1);

    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(Button13, &QPushButton::clicked, this, [this] { Button13Click(); });
    connect(Button14, &QPushButton::clicked, this, [this] { Button14Click(); });
    connect(Button15, &QPushButton::clicked, this, [this] { Button15Click(); });
    connect(Button16, &QPushButton::clicked, this, [this] { Button16Click(); });
}

// Builds the image page as a grid of two columns, with one box for each group of options. The two
// quality fields each sit beside a scroll bar from 0 to 100, and the bars report their changes to
// ScrollBar1Change and ScrollBar2Change.
void TForm2::BuildPage4() {
    QWidget* page = AddPage(PageControl1, "画像保存設定(&4)");
    auto* size = new QGroupBox(Utf8("画像サイズ(&S)"), page);
    RadioButton1 = new QRadioButton(Utf8("画面サイズ(&0)"), size);
    RadioButton2 = new QRadioButton(Utf8("指定サイズ(&1)"), size);
    Edit8 = NewEdit(size, 50, 4);
    Edit9 = NewEdit(size, 50, 4);
    auto* sizeGrid = new QGridLayout(size);
    sizeGrid->addWidget(RadioButton1, 0, 0);
    sizeGrid->addWidget(RadioButton2, 0, 1);
    // The width and height fields span both columns, below the two radio buttons.
    sizeGrid->addLayout(Row({NewLabel("横", size), Edit8, NewLabel("縦", size), Edit9}), 1, 0, 1, 2);
    sizeGrid->addWidget(NewLabel("※Win9x系は最大2000×2000迄", size), 2, 0, 1, 2);
    RadioGroup8 = new TRadioGroup("BMP保存時の色モード(&B)",
                                  {"デバイス依存", "16色", "256色", "64K色", "24bit色", "32bit色"}, page, 2);
    RadioGroup9 = new TRadioGroup("GIF/PNG/JPG/TIFF/FPX/PCX減色(&G)",
                                  {"モノクロ", "16色", "256色", "64K色", "24bit色"}, page, 2);
    CheckBox1 = NewCheck("減色時、ディザリングを行う", page);
    UpDown1 = new TUpDownEdit(0, 255, page);
    // Edit10 is the edit field inside UpDown1 and not a control of its own. The layout below
    // therefore places UpDown1, and the field comes with it.
    Edit10 = UpDown1->Edit();
    Edit10->setFixedWidth(40);
    auto* gif = new QGroupBox(Utf8("GIF/PNG保存時設定(&1)"), page);
    CheckBox2 = NewCheck("インターレース", gif);
    RadioButton3 = new QRadioButton(Utf8("非透過"), gif);
    RadioButton4 = new QRadioButton(Utf8("背景色を透過する"), gif);
    auto* gifRow = new QHBoxLayout(gif);
    gifRow->addWidget(CheckBox2);
    gifRow->addWidget(RadioButton3);
    gifRow->addWidget(RadioButton4);
    auto* jpeg = new QGroupBox(Utf8("JPG保存時設定(&2)"), page);
    RadioButton5 = new QRadioButton(Utf8("基本DCT"), jpeg);
    RadioButton6 = new QRadioButton(Utf8("プログレッシブDCT"), jpeg);
    Edit11 = NewEdit(jpeg, 40);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, jpeg);
    ScrollBar1->setRange(0, 100);
    auto* jpegGrid = new QGridLayout(jpeg);
    jpegGrid->addLayout(Row({RadioButton5, RadioButton6}), 0, 0);
    jpegGrid->addLayout(Row({NewLabel("圧縮品質", jpeg), Edit11, NewLabel("0:粗", jpeg), ScrollBar1,
                             NewLabel("100:綺麗", jpeg)}),
                        1, 0);
    RadioGroup10 = new TRadioGroup(
        "TIFF保存時設定(&3)", {"非圧縮", "CCITT RLE", "GROUP3 1D", "GROUP3 2D", "GROUP4", "PACKBITS", "LZW"},
        page, 2);
    auto* fpx = new QGroupBox(Utf8("FPX保存時設定(&4)"), page);
    RadioButton7 = new QRadioButton(Utf8("非圧縮"), fpx);
    RadioButton8 = new QRadioButton(Utf8("Single Color"), fpx);
    RadioButton9 = new QRadioButton(Utf8("カラーJPEG圧縮"), fpx);
    Edit12 = NewEdit(fpx, 40);
    ScrollBar2 = new QScrollBar(Qt::Horizontal, fpx);
    ScrollBar2->setRange(0, 100);
    auto* fpxGrid = new QGridLayout(fpx);
    fpxGrid->addLayout(Row({RadioButton7, RadioButton8, RadioButton9}), 0, 0);
    fpxGrid->addLayout(Row({NewLabel("圧縮品質", fpx), Edit12, NewLabel("0:粗", fpx), ScrollBar2,
                            NewLabel("100:綺麗", fpx)}),
                       1, 0);
    CheckBox11 = NewCheck("WMF/EMF保存時、背景を塗り潰す", page);
    auto* relative = new QGroupBox(Utf8("画像相対パス保存時設定(&5)"), page);
    CheckBox13 = NewCheck("画像をサブフォルダへ", relative);
    Edit18 = NewEdit(relative, 160);
    auto* relativeRow = new QHBoxLayout(relative);
    relativeRow->addWidget(CheckBox13);
    relativeRow->addWidget(NewLabel("フォルダ名", relative));
    relativeRow->addWidget(Edit18);
    relativeRow->addStretch(1);
    // Each pair of radio buttons is a choice of its own.
    for (const auto& [a, b, c] : {std::tuple{RadioButton1, RadioButton2, static_cast<QRadioButton*>(nullptr)},
                                  std::tuple{RadioButton3, RadioButton4, static_cast<QRadioButton*>(nullptr)},
                                  std::tuple{RadioButton5, RadioButton6, static_cast<QRadioButton*>(nullptr)},
                                  std::tuple{RadioButton7, RadioButton8, RadioButton9}}) {
        // A button group is exclusive by default: checking one member clears the others of the
        // same group and leaves the other groups alone. The group does not own its buttons; it
        // belongs to the page and is deleted with it.
        auto* group = new QButtonGroup(page);
        group->addButton(a);
        group->addButton(b);
        // The typed null pointers in the list give its tuples one common type and mark the choices
        // with two buttons; only the FPX box has a third.
        if (c != nullptr) group->addButton(c);
    }

    auto* layout = new QGridLayout(page);
    layout->setVerticalSpacing(2);
    layout->addWidget(size, 0, 0);
    layout->addWidget(RadioGroup8, 0, 1);
    layout->addWidget(RadioGroup9, 1, 0);
    auto* reduction = new QVBoxLayout;
    reduction->addWidget(NewLabel("※各形式で扱える色数は異なります", page));
    reduction->addWidget(CheckBox1);
    reduction->addLayout(Row({NewLabel("モノクロ化のしきい値", page), UpDown1}));
    layout->addLayout(reduction, 1, 1);
    layout->addWidget(gif, 2, 0);
    layout->addWidget(jpeg, 2, 1);
    layout->addWidget(RadioGroup10, 3, 0);
    layout->addWidget(fpx, 3, 1);
    layout->addWidget(CheckBox11, 4, 0);
    layout->addWidget(relative, 4, 1);
    // Row 5 holds nothing. It absorbs the spare height, so the boxes above are not pulled apart
    // when the dialog is taller than they need.
    layout->setRowStretch(5, 1);

    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2Change(); });
}

// Builds the last page: password and binding options, the substitutes for irregular colours and
// line types, and the text-kind grid. In the four combo boxes the item order is part of the
// meaning, because values are converted to and from item indexes.
void TForm2::BuildPage5() {
    QWidget* page = AddPage(PageControl1, "QDX設定等(&5)");
    CheckBox3 = NewCheck("パスワードロック", page);
    Edit14 = NewEdit(page, 200, 255);
    // The password shows as bullets and is never logged.
    Edit14->setEchoMode(QLineEdit::Password);
    CheckBox4 = NewCheck("画像をBMP形式としてバインド", page);
    auto* jwc = new QGroupBox(Utf8("JWC/JWK保存時のイレギュラー値の割当値(&I)"), page);
    // Colour n is item n - 1, so 3 (green) is item 2.
    ComboBox5 =
        NewCombo({"１（水色）", "２（白色）", "３（緑色）", "４（黄色）", "５（紫色）", "６（青色）"}, jwc);
    // There is no type 10, so the numbering jumps: items 0 to 8 are types 1 to 9, and item 9 is
    // type 11. This list ends with type 18 at item 16.
    ComboBox6 = NewCombo({"１（実線）", "２（点線１）", "３（点線２）", "４（点線３）", "５（１点鎖線１）",
                          "６（１点鎖線２）", "７（２点鎖線１）", "８（２点鎖線２）", "９（補助線）",
                          "11（ランダム１）", "12（ランダム２）", "13（ランダム３）", "14（ランダム４）",
                          "15（ランダム５）", "16（倍長線種１）", "17（倍長線種２）", "18（倍長線種３）"},
                         jwc);
    auto* jwcRow = new QHBoxLayout(jwc);
    for (QWidget* w : {static_cast<QWidget*>(NewLabel("線色No：", jwc)), static_cast<QWidget*>(ComboBox5),
                       static_cast<QWidget*>(NewLabel("線種No：", jwc)), static_cast<QWidget*>(ComboBox6)})
        jwcRow->addWidget(w);
    auto* jww = new QGroupBox(Utf8("JWW/QDX/JWS保存時のイレギュラー割当値(&J)"), page);
    ComboBox7 = NewCombo({"線色１", "線色２", "線色３", "線色４", "線色５", "線色６", "線色７", "線色８",
                          "線色９（補助線色）"},
                         jww);
    // Numbered like ComboBox6 but one entry longer: item 17 is type 19. The two boxes therefore
    // need different upper limits when a value is converted to an item.
    ComboBox8 = NewCombo({"線種１（実線）", "線種２（点線１）", "線種３（点線２）", "線種４（点線３）",
                          "線種５（１点鎖線１）", "線種６（１点鎖線２）", "線種７（２点鎖線１）",
                          "線種８（２点鎖線２）", "線種９（補助線種）", "線種11（ランダム１）",
                          "線種12（ランダム２）", "線種13（ランダム３）", "線種14（ランダム４）",
                          "線種15（ランダム５）", "線種16（倍長線種１）", "線種17（倍長線種２）",
                          "線種18（倍長線種３）", "線種19（倍長線種４）"},
                         jww);
    auto* jwwRow = new QHBoxLayout(jww);
    for (QWidget* w : {static_cast<QWidget*>(NewLabel("線色No：", jww)), static_cast<QWidget*>(ComboBox7),
                       static_cast<QWidget*>(NewLabel("線種No：", jww)), static_cast<QWidget*>(ComboBox8)})
        jwwRow->addWidget(w);
    auto* kinds = new QGroupBox(Utf8("JWK形式ファイルを開く際の文字種設定(&K)"), page);
    // One heading row and ten rows for text kinds. Unlike on pages 2 and 3, only the headings are
    // written here; the cells of column 0 below them get no text in this method.
    SG03 = NewGrid(11, 5, {46}, true, kinds);
    const char* headings[] = {"文字種", "横(幅)", "縦(高)", "間隔", "ペンNo"};
    for (int c = 0; c < 5; ++c)
        SG03->item(0, c)->setText(Utf8(headings[c]));
    // The 11 is the row count passed to NewGrid above; both have to change together. The minimum
    // comes to 224 pixels.
    SG03->setMinimumHeight(11 * 20 + 4);
    Button20 = NewButton("Jw_cad標準値(&J)", kinds);
    auto* kindsRow = new QHBoxLayout(kinds);
    kindsRow->addWidget(SG03);
    // Without the alignment the button would be centred vertically beside the tall grid.
    kindsRow->addWidget(Button20, 0, Qt::AlignTop);
    CheckBox12 = NewCheck("JWW/QDX保存時、ファイル参照文字を展開する", page);

    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(2);
    layout->addLayout(Row({CheckBox3, NewLabel("パスワード：", page), Edit14, CheckBox4}));
    layout->addWidget(jwc);
    layout->addWidget(jww);
    layout->addWidget(kinds);
    layout->addWidget(CheckBox12);
    layout->addStretch(1);

    connect(Button20, &QPushButton::clicked, this, [this] { Button20Click(); });
}

} // namespace karvo
