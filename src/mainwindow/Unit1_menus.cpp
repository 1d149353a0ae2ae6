// The main window's layout: the paint box right of a left pane with the layer tree above the block
// tree, the status bar with two panels, the four menus with every item, and the file-watch timer.
// Items whose commands do not exist are shown disabled.
#include "mainwindow/Unit1.h"

#include "dialogs/Unit10.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit8.h"
#include "dialogs/WindowPlace.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewMath.h"
#include "mainwindow/BlockTreeModel.h"
#include "mainwindow/Unit4.h"
#include "mainwindow/Unit9.h"
#include "mainwindow/UnitMemo.h"
#include "platform/Cp932.h"
#include "platform/Files.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace karvo {

using namespace karvo::literals;

namespace {

// Designed place and sizes of the window and its panes, in pixels.
constexpr int kDesignedLeft = 198;
constexpr int kDesignedTop = 114;
constexpr int kDesignedWidth = 726;
constexpr int kDesignedHeight = 477;
// Only the starting widths and heights of the splitter panes. ApplyFormPlaces replaces them with
// stored values when the settings hold any.
constexpr int kLeftPaneWidth = 113;
constexpr int kLayerPaneHeight = 185;
constexpr int kHeaderStripHeight = 24;
constexpr int kHeaderButtonWidth = 36;
// A floor rather than a fixed width. CreateComponents takes the wider of this and the measured
// text, and SetStatusText may widen the panel further.
constexpr int kStatusPanel0Width = 140;
constexpr int kStatusPanel1Width = 50;

// Captions in this file are Shift-JIS byte strings, while Qt reads a plain char string as UTF-8,
// so Japanese captions pass through here before they reach a widget.
QString Ui(const std::string& sjis) {
    return Cp932ToQString(sjis);
}

// One menu item: disabled until ConnectCommand gives it a command.
QAction* AddItem(QMenu* menu, const char* name, const std::string& caption,
                 const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(Ui(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // A disabled action ignores its shortcut as well as clicks, so a function key given here does
    // nothing until SetCommandState enables the item.
    action->setEnabled(false);
    return action;
}

// setLayout hands the layout to the panel, which then owns it. Widgets added to that layout later
// become children of the panel, whatever parent they were created with.
QWidget* NewPanel(QWidget* parent, QBoxLayout* layout) {
    auto* panel = new QWidget(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    panel->setLayout(layout);
    return panel;
}

// A read-only, unsorted tree of one column without a header.
template <typename Tree> Tree* NewTree(QWidget* parent, const char* name) {
    auto* tree = new Tree(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSortingEnabled(false);
    // Lets the view measure one row and use that height for the whole tree, which keeps large
    // trees quick. It holds only while the rows share one height, so an item with a taller font or
    // icon would be laid out wrongly.
    tree->setUniformRowHeights(true);
    return tree;
}

// Three stacked sheets in `fill`, outlined in `edge`.
QIcon SheetsIcon(QColor fill, QColor edge) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(edge);
    painter.setBrush(fill);
    // Drawn from back to front so that each sheet covers part of the one before: k = 2 gives the
    // corner (5, 1), k = 1 gives (3, 4) and k = 0 gives (1, 7). With the one-pixel outline a sheet
    // covers 10 by 7 pixels, so all three fit in the 16 by 16 picture.
    for (int k = 2; k >= 0; --k)
        painter.drawRect(1 + 2 * k, 1 + 3 * (2 - k), 9, 6);
    return QIcon(pixmap);
}

} // namespace

// Builds the widgets from the inside out and connects signals last, when the objects they name
// exist. SetStatusText, SetTimer1Interval, BuildLayerTree and StoreFormPlaces use the members made
// here without a null test, so this must run before any of them.
void TForm1::CreateComponents() {
    setObjectName(QStringLiteral("Form1"));
    SetCaption("KARVO");
    move(kDesignedLeft, kDesignedTop);
    resize(kDesignedWidth, kDesignedHeight);
    QFont font(Ui("ＭＳ Ｐゴシック"_sjis));
    // The size is in pixels, not points, so the text keeps its proportion to the strip heights and
    // button widths, which are fixed in pixels too.
    font.setPixelSize(12);
    setFont(font);

    CreateStateImages();
    CreateMenus();

    // The layer tree pane: the header strip with "Layer", "ALL" and "適用" above the tree.
    Panel4 = NewPanel(this, new QHBoxLayout);
    Panel4->setFixedHeight(kHeaderStripHeight);
    Label2 = new QLabel(QStringLiteral("Layer"), Panel4);
    Button1 = new QPushButton(QStringLiteral("ALL"), Panel4);
    Button9 = new QPushButton(Ui("適用"_sjis), Panel4);
    for (QPushButton* button : {Button1, Button9}) {
        // A click on either button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedWidth(kHeaderButtonWidth);
    }
    Panel4->layout()->addWidget(Label2);
    // layout() returns the base class, which has no addStretch. The cast holds because Panel4 was
    // created with a QHBoxLayout. The stretch pushes the two buttons to the right end of the
    // strip.
    static_cast<QHBoxLayout*>(Panel4->layout())->addStretch(1);
    Panel4->layout()->addWidget(Button1);
    Panel4->layout()->addWidget(Button9);
    TreeView1 = NewTree<QTreeWidget>(this, "TreeView1");
    TreeView1->setColumnCount(1);
    Panel3 = NewPanel(this, new QVBoxLayout);
    Panel3->layout()->addWidget(Panel4);
    Panel3->layout()->addWidget(TreeView1);

    // The block tree pane under "Block".
    Panel6 = NewPanel(this, new QHBoxLayout);
    Panel6->setFixedHeight(kHeaderStripHeight);
    Label3 = new QLabel(QStringLiteral("Block"), Panel6);
    Panel6->layout()->addWidget(Label3);
    TreeView2 = NewTree<QTreeView>(this, "TreeView2");
    // The model must stay alive as long as the view shows it: setModel does not take ownership.
    BlockTreeNodes = new BlockTreeModel(TreeView2);
    TreeView2->setModel(BlockTreeNodes);
    Panel5 = NewPanel(this, new QVBoxLayout);
    Panel5->layout()->addWidget(Panel6);
    Panel5->layout()->addWidget(TreeView2);

    Splitter2 = new QSplitter(Qt::Vertical, this);
    Splitter2->addWidget(Panel3);
    Splitter2->addWidget(Panel5);
    // When the window changes height, the layer pane keeps its size and the block pane takes the
    // difference. Splitter1 does the same sideways, with the paint box as the part that gives way.
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    // The two sizes add up to 185 + 477 = 662, more than the height of the whole window. That is
    // allowed: setSizes does not resize the splitter itself but shares the missing space between
    // the panes.
    Splitter2->setSizes({kLayerPaneHeight, kDesignedHeight});
    Panel2 = NewPanel(this, new QVBoxLayout);
    Panel2->layout()->addWidget(Splitter2);
    // The panes take the sizes the user gave them, however small, as the settings file keeps them.
    for (QWidget* pane : {Panel2, Panel3, Panel5})
        pane->setMinimumSize(1, 1);

    PaintBox1 = new TPaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(PaintBox1);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({kLeftPaneWidth, kDesignedWidth - kLeftPaneWidth});
    setCentralWidget(Splitter1);

    StatusBar1 = statusBar();
    StatusBar1->setSizeGripEnabled(false);
    for (int panel = 0; panel < 2; ++panel) {
        auto* label = new QLabel(StatusBar1);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        FStatusPanels[static_cast<size_t>(panel)] = label;
    }
    // Panel 0 is as wide as designed, or as a pointer position within ten metres of the origin
    // needs with the font in use.
    FStatusPanels[0]->setText(Cp932ToQString(PointerPositionText(-9999.9999, -9999.9999)));
    // sizeHint measures the text set just before, so the panel may be cleared only after this. A
    // hint of 120 leaves the designed 140, and a hint of 165 gives 165.
    FStatusPanels[0]->setFixedWidth(std::max(kStatusPanel0Width, FStatusPanels[0]->sizeHint().width()));
    FStatusPanels[0]->clear();
    FStatusPanels[1]->setMinimumWidth(kStatusPanel1Width);
    StatusBar1->addWidget(FStatusPanels[0]);
    // The stretch of 1 gives this panel all the width that panel 0 leaves, so long messages get
    // the most room.
    StatusBar1->addWidget(FStatusPanels[1], 1);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // Each filter shows its caption; the patterns in the last brackets are what Qt matches, without
    // regard to case. "*" is every file here, as "*.*" is on Windows.
    OpenDialog1->setOption(QFileDialog::HideNameFilterDetails);
    // With the details hidden, the dialog drops the last bracket of each entry. The entries for
    // one kind therefore carry their pattern twice: "JWC File(*.jwc) (*.jwc)" is shown as "JWC
    // File(*.jwc)", while "All JWW DATA" is shown without its list.
    const QStringList filters{
        QStringLiteral("JWC File(*.jwc) (*.jwc)"),
        QStringLiteral("JWK File(*.jwk) (*.jwk)"),
        QStringLiteral("JWW File(*.jww) (*.jww)"),
        QStringLiteral("JWS File(*.jws) (*.jws)"),
        QStringLiteral("JWW Clipboard File(*.1) (*.1)"),
        QStringLiteral("QDX File(*.qdx) (*.qdx)"),
        QStringLiteral("All JWW DATA (*.jwc *.jwk *.jww *.jws *.1 *.qdx)"),
        QStringLiteral("All Files(*.*) (*)"),
    };
    OpenDialog1->setNameFilters(filters);
    // Index 6 is the "All JWW DATA" entry. A filter inserted before it shifts the index, and
    // another one would then be preselected.
    OpenDialog1->selectNameFilter(filters[6]);

    SaveDialog1 = NewSaveDialog(this);

    Timer1 = new QTimer(this);
    // The timer is only connected here. It first runs when StartTimer1 finds an interval above 0.
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(PaintBox1, &TPaintBox::Resized, this, &TForm1::PaintBoxResized);
    ConnectNavigation();
    ConnectReports();
    ConnectLayerTree();
    ConnectBlockTree();
}

// The index into ImageList1 is the state number of a layer node, as SetLayerNodeState uses it.
// State 0 gets a transparent picture of full size rather than none, so that the captions of all
// nodes stay aligned. Nodes take their icon when their state is set, so this must run before
// BuildLayerTree.
void TForm1::CreateStateImages() {
    QPixmap empty(16, 16);
    empty.fill(Qt::transparent);
    ImageList1[0] = QIcon(empty);
    ImageList1[1] = SheetsIcon(QColor(0, 255, 255), QColor(0, 128, 128));
    ImageList1[2] = SheetsIcon(QColor(128, 128, 128), QColor(64, 64, 64));
    ImageList1[3] = SheetsIcon(QColor(192, 192, 192), QColor(128, 128, 128));
}

// Creates every item first, all disabled, and connects commands afterwards. An item that neither
// this method nor SetDialogCalls connects stays disabled, because SetCommandState enables nothing
// without a command. The actions belong to their menus; the members only point at them.
void TForm1::CreateMenus() {
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(Ui("ファイル(&F)"_sjis));
    MnuFileOpen = AddItem(file, "MnuFileOpen", "開く(&O)..."_sjis);
    MnuFileSumOpen = AddItem(file, "MnuFileSumOpen", "サムネイル表示から開く(&L)..."_sjis);
    MnuFileClipIn = AddItem(file, "MnuFileClipIn", "JWWクリップボードから開く(&C)"_sjis);
    file->addSeparator();
    MnuFileSaveSame = AddItem(file, "MnuFileSaveSame", "同一形式で保存する(&S)..."_sjis);
    MnuFileSaveV420 = AddItem(file, "MnuFileSaveV420", "V420形式で保存する(&4)..."_sjis);
    MnuFileSaveRpath = AddItem(file, "MnuFileSaveRpath", "画像を相対パスにして保存(&G)..."_sjis);
    MnuFileSaveImage = AddItem(file, "MnuFileSaveImage", "画像ファイルとして保存(&I)..."_sjis);
    MnuFileSaveZahyo = AddItem(file, "MnuFileSaveZahyo", "座標ファイルとして保存(&Z)..."_sjis);
    file->addSeparator();
    MnuFileSaveQDX = AddItem(file, "MnuFileSaveQDX", "QDX形式として保存(&V)..."_sjis);
    MnuFileQDXtoJWW = AddItem(file, "MnuFileQDXtoJWW", "QDX形式をJWW形式として保存(&T)..."_sjis);
    file->addSeparator();
    MnuFileJWCtoJWW = AddItem(file, "MnuFileJWCtoJWW", "JWC/JWK→JWW/JWS変換(&J)..."_sjis);
    MnuFileJWCtoJWS = AddItem(file, "MnuFileJWCtoJWS", "JWC/JWW→JWS変換(&K)..."_sjis);
    file->addSeparator();
    MnuFilePrintSet = AddItem(file, "MnuFilePrintSet", "プリンタ設定(&Q)..."_sjis);
    MnuFilePrint = AddItem(file, "MnuFilePrint", "印刷(&P)..."_sjis);
    MnuFilePrint2 = AddItem(file, "MnuFilePrint2", "分割印刷(&R)..."_sjis);
    MnuFilePrint3 = AddItem(file, "MnuFilePrint3", "サムネイル表示印刷(&B)..."_sjis);
    file->addSeparator();
    QMenu* multi = file->addMenu(Ui("連続処理(&M)"_sjis));
    MnuFileMultiSaveV420 = AddItem(multi, "MnuFileMultiSaveV420", "V420形式で保存(&4)..."_sjis);
    MnuFileMultiSaveRpath = AddItem(multi, "MnuFileMultiSaveRpath", "画像を相対パスにして保存(&G)..."_sjis);
    MnuFileMultiSaveImage = AddItem(multi, "MnuFileMultiSaveImage", "画像ファイルとして保存(&I)..."_sjis);
    MnuFileMultiSaveZahyo = AddItem(multi, "MnuFileMultiSaveZahyo", "座標ファイルとして保存(&Z)..."_sjis);
    MnuFileMultiJWCtoJWW = AddItem(multi, "MnuFileMultiJWCtoJWW", "JWC/JWK→JWW/JWS変換(&J)..."_sjis);
    MnuFileMultiJWCtoJWS = AddItem(multi, "MnuFileMultiJWCtoJWS", "JWC/JWW→JWS変換(&K)..."_sjis);
    MnuFileMultiPrint = AddItem(multi, "MnuFileMultiPrint", "印刷(&P)..."_sjis);
    file->addSeparator();
    MnuFileExit = AddItem(file, "MnuFileExit", "終了(&X)"_sjis);

    QMenu* edit = bar->addMenu(Ui("編集(&E)"_sjis));
    MnuEditCopy1 = AddItem(edit, "MnuEditCopy1", "ビットマップ形式でコピー(&C)"_sjis);
    MnuEditCopy2 = AddItem(edit, "MnuEditCopy2", "メタファイル形式でコピー(&M)"_sjis);
    edit->addSeparator();
    MnuEditCopy3 = AddItem(edit, "MnuEditCopy3", "JWWクリップボード形式でコピー(&J)"_sjis);
    edit->addSeparator();
    MnuEditMarume = AddItem(edit, "MnuEditMarume", "丸め処理（JWW/JWS) (&M)..."_sjis);
    edit->addSeparator();
    MnuEditExplode = AddItem(edit, "MnuEditExplode", "ブロック分解(&E)"_sjis);

    QMenu* view = bar->addMenu(Ui("表示(&V)"_sjis));
    QMenu* zoom = view->addMenu(Ui("倍率指定表示(&R)"_sjis));
    const std::array<std::string, 9> zoomCaptions{
        "１倍（図形範囲）(&1)"_sjis, "２倍(&2)"_sjis,   "３倍(&3)"_sjis,   "４倍(&4)"_sjis,  "５倍(&5)"_sjis,
        "１０倍(&6)"_sjis,           "２０倍(&7)"_sjis, "５０倍(&8)"_sjis, "100倍(&9)"_sjis,
    };
    // The key codes of the function keys follow one another, so n = 1 gets F1 and n = 9 gets
    // Key_F1 + 8, which is F9. The array counts from 0, hence n - 1.
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "MnuViewBai" + std::to_string(n);
        MnuViewBai[static_cast<size_t>(n - 1)] = AddItem(
            zoom, name.c_str(), zoomCaptions[static_cast<size_t>(n - 1)], QKeySequence(Qt::Key_F1 + (n - 1)));
    }
    QMenu* jump = view->addMenu(Ui("マークジャンプ表示(&M)"_sjis));
    const std::array<std::string, 8> fullWidthDigits{"１"_sjis, "２"_sjis, "３"_sjis, "４"_sjis,
                                                     "５"_sjis, "６"_sjis, "７"_sjis, "８"_sjis};
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "MnuViewMJ" + std::to_string(n);
        const std::string caption = "マークジャンプ"_sjis + fullWidthDigits[static_cast<size_t>(n - 1)] +
                                    "　"_sjis + "(&" + std::to_string(n) + ")";
        // Shift with F1 to F8, so these shortcuts do not collide with the plain F1 to F9 of the
        // zoom items.
        MnuViewMJ[static_cast<size_t>(n - 1)] =
            AddItem(jump, name.c_str(), caption, QKeySequence(Qt::SHIFT | (Qt::Key_F1 + (n - 1))));
    }
    MnuViewJWW = AddItem(view, "MnuViewJWW", "JWW起動＆表示(&J)"_sjis);
    MnuViewZdata = AddItem(view, "MnuViewZdata", "図面/図形データ情報(&Z)"_sjis);
    MnuViewLGdata = AddItem(view, "MnuViewLGdata", "レイヤグループ毎要素数(&G)"_sjis);
    MnuViewLdata = AddItem(view, "MnuViewLdata", "レイヤ毎要素数(&L)"_sjis);
    MnuViewCdata = AddItem(view, "MnuViewCdata", "線色毎要素数(&C)"_sjis);
    MnuViewTdata = AddItem(view, "MnuViewTdata", "線種毎要素数(&T)"_sjis);
    MnuViewMdata = AddItem(view, "MnuViewMdata", "使用文字フォント(&F)"_sjis);
    MnuViewTotalMoji = AddItem(view, "MnuViewTotalMoji", "文字集計(&A)"_sjis);
    MnuViewTotalMojiSunpo = AddItem(view, "MnuViewTotalMojiSunpo", "文字集計(寸法図形含)(&S)"_sjis);
    MnuViewTotalBlock = AddItem(view, "MnuViewTotalBlock", "ブロック名集計(&B)"_sjis);
    view->addSeparator();
    MnuViewElement = AddItem(view, "MnuViewElement", "要素情報(&E)"_sjis);
    QMenu* position = view->addMenu(Ui("座標(&O)"_sjis));
    MnuViewPosOrgIni = AddItem(position, "MnuViewPosOrgIni", "相対原点初期状態(&I)"_sjis);
    MnuViewPosOrg = AddItem(position, "MnuViewPosOrg", "相対原点任意指定(&A)"_sjis);
    MnuViewPos = AddItem(position, "MnuViewPos", "座標情報(&O)"_sjis);
    MnuViewDist = AddItem(view, "MnuViewDist", "距離情報(&D)"_sjis);
    view->addSeparator();
    MnuViewMemo = AddItem(view, "MnuViewMemo", "メモ画面(&N)"_sjis);

    QMenu* settings = bar->addMenu(Ui("設定(&S)"_sjis));
    MnuSet1 = AddItem(settings, "MnuSet1", "動作設定(&1)..."_sjis);
    MnuSet2 = AddItem(settings, "MnuSet2", "色設定(&2)..."_sjis);
    MnuSet3 = AddItem(settings, "MnuSet3", "線種設定(&3)..."_sjis);
    settings->addSeparator();
    MnuSet4 = AddItem(settings, "MnuSet4", "画像保存設定(&4)..."_sjis);
    MnuSet5 = AddItem(settings, "MnuSet5", "QDX設定(&5)..."_sjis);

    // The commands that need no dialog of their own; those of the dialogs come with the dialogs
    // (SetDialogCalls).
    ConnectCommand(MnuFileOpen, &TForm1::MnuFileOpenClick);
    ConnectCommand(MnuFilePrintSet, &TForm1::MnuFilePrintSetClick);
    ConnectCommand(MnuFileExit, &TForm1::MnuFileExitClick);
    ConnectCommand(MnuEditExplode, &TForm1::MnuEditExplodeClick);
    ConnectCommand(MnuViewJWW, &TForm1::MnuViewJWWClick);
    // The save, convert and coordinate file items: enabled by the open kind (SetFileItemStates).
    ConnectCommand(MnuFileSaveSame, &TForm1::MnuFileSaveSameClick);
    ConnectCommand(MnuFileJWCtoJWW, &TForm1::MnuFileJWCtoJWWClick);
    ConnectCommand(MnuEditCopy1, &TForm1::MnuEditCopy1Click);
    ConnectCommand(MnuEditCopy2, &TForm1::MnuEditCopy2Click);
    ConnectCommand(MnuEditCopy3, &TForm1::MnuEditCopy3Click);
    ConnectCommand(MnuFileClipIn, &TForm1::MnuFileClipInClick);
    ConnectCommand(MnuFileSaveImage, &TForm1::MnuFileSaveImageClick);
    ConnectCommand(MnuFileSaveV420, &TForm1::MnuFileSaveV420Click);
    ConnectCommand(MnuFileSaveRpath, &TForm1::MnuFileSaveRpathClick);
    ConnectCommand(MnuFileSaveQDX, &TForm1::MnuFileSaveQDXClick);
    ConnectCommand(MnuFileQDXtoJWW, &TForm1::MnuFileQDXtoJWWClick);
    ConnectCommand(MnuFileSaveZahyo, &TForm1::MnuFileSaveZahyoClick);
    ConnectCommand(MnuFileJWCtoJWS, &TForm1::MnuFileJWCtoJWSClick);
    // ConnectCommand leaves an item disabled while no state is recorded for it, so these ten are
    // switched on explicitly. The other eight connected above stay disabled until
    // SetFileItemStates is called for an opened drawing.
    for (QAction* item : {MnuFileOpen, MnuFilePrintSet, MnuFileExit, MnuEditExplode, MnuViewJWW, MnuEditCopy1,
                          MnuEditCopy2, MnuEditCopy3, MnuFileClipIn, MnuFileSaveImage})
        SetCommandState(item, true);
}

// May be called again with another set of calls: every item is then enabled or disabled afresh by
// what the new set holds.
void TForm1::SetDialogCalls(TDialogCalls calls) {
    // Stored first because the tests below read the member; after the move the parameter must not
    // be used.
    Dialogs = std::move(calls);
    // An item gets its command the first time its dialog is there, and is enabled only while it is.
    auto offer = [this](bool present, QAction* item, std::function<void()> command) {
        // The test for an existing command matters on a second call: connecting again would add a
        // second connection, and one click would run the command twice.
        if (present && !FCommands.contains(item)) ConnectCommand(item, std::move(command));
        SetCommandState(item, present);
    };
    // The position gives the page number, so the order must follow the pages: MnuSet1 opens page 1
    // and MnuSet5 opens page 5.
    const std::array<QAction*, 5> settingsItems{MnuSet1, MnuSet2, MnuSet3, MnuSet4, MnuSet5};
    for (int page = 1; page <= 5; ++page)
        offer(bool(Dialogs.Settings), settingsItems[static_cast<size_t>(page - 1)],
              [this, page] { MnuSetClick(page); });
    offer(bool(Dialogs.Rounding), MnuEditMarume, [this] { MnuEditMarumeClick(); });
    offer(bool(Dialogs.Print), MnuFilePrint, [this] { MnuFilePrintClick(); });
    offer(bool(Dialogs.SplitPrint), MnuFilePrint2, [this] { MnuFilePrint2Click(); });
    offer(bool(Dialogs.IndexPrint), MnuFilePrint3, [this] { MnuFilePrint3Click(); });
    offer(bool(Dialogs.Browser), MnuFileSumOpen, [this] { MnuFileSumOpenClick(); });
    offer(bool(Dialogs.BatchPrint), MnuFileMultiPrint, [this] { MnuFileMultiPrintClick(); });
    // All six items depend on the one Batch call and differ only in the kind passed to
    // MnuFileMultiClick, so they are enabled and disabled together.
    const std::array<std::pair<QAction*, int>, 6> batchItems{{
        {MnuFileMultiSaveV420, BatchSaveV420},
        {MnuFileMultiSaveImage, BatchSaveImages},
        {MnuFileMultiSaveZahyo, BatchSaveCoordinates},
        {MnuFileMultiJWCtoJWW, BatchJwcJwkToJwwJws},
        {MnuFileMultiJWCtoJWS, BatchJwcJwwToJws},
        {MnuFileMultiSaveRpath, BatchRelativeImagePaths},
    }};
    // `kind` is captured by a name of its own: clang before 16 cannot capture a structured binding.
    for (const auto& [item, kind] : batchItems)
        offer(bool(Dialogs.Batch), item, [this, kind = kind] { MnuFileMultiClick(kind); });
}

// Adds a connection without removing an earlier one, so it may be called only once for an action.
// A state recorded before the command existed takes effect here: after SetCommandState(item, true)
// on an item without a command, the item is still disabled, and this call enables it.
void TForm1::ConnectCommand(QAction* action, void (TForm1::*command)()) {
    connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    FCommands.insert(action);
    SetCommandState(action, CommandState(action));
}

// The same for a callable that carries its own data, such as a page number. With this window as
// the context object, Qt drops the connection when the window is destroyed.
void TForm1::ConnectCommand(QAction* action, std::function<void()> command) {
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    FCommands.insert(action);
    SetCommandState(action, CommandState(action));
}

// Records the wanted state even when the item has no command yet, and enables it only when both
// are there. Items should be switched through this method: a direct setEnabled would leave the
// record out of step, and the next ConnectCommand would restore the recorded state.
void TForm1::SetCommandState(QAction* action, bool state) {
    FCommandStates[action] = state;
    action->setEnabled(state && FCommands.contains(action));
}

// An action that never had a state counts as off.
bool TForm1::CommandState(const QAction* action) const {
    const auto found = FCommandStates.find(action);
    return found != FCommandStates.end() && found->second;
}

// The order of `items` must match the columns of FileItemStatesFor. For a Jwc drawing, {true,
// false, false, false, false, true, true} enables MnuFileSaveSame, MnuFileJWCtoJWW and
// MnuFileJWCtoJWS and disables the other four.
void TForm1::SetFileItemStates(const std::array<bool, 7>& states, bool drawingOpen) {
    const std::array<QAction*, 7> items{MnuFileSaveSame, MnuFileSaveV420, MnuFileSaveRpath, MnuFileSaveQDX,
                                        MnuFileQDXtoJWW, MnuFileJWCtoJWW, MnuFileJWCtoJWS};
    for (size_t i = 0; i < items.size(); ++i)
        SetCommandState(items[i], states[i]);
    // The coordinate item does not depend on the kind, only on whether a drawing is open.
    SetCommandState(MnuFileSaveZahyo, drawingOpen);
}

// Makes 16 groups of 16 layers, "[0]" to "[F]" with "(0)" to "(F)" below each, the shape that
// LayerTreeNode counts on. clear() deletes the earlier items, so node pointers kept from before
// are invalid afterwards.
void TForm1::BuildLayerTree() {
    static constexpr char kHex[] = "0123456789ABCDEF";
    TreeView1->clear();
    QList<QTreeWidgetItem*> groups;
    for (int g = 0; g < 16; ++g) {
        auto* group = new QTreeWidgetItem(QStringList(QStringLiteral("[%1]").arg(QChar(kHex[g]))));
        SetLayerNodeState(group, 0);
        for (int l = 0; l < 16; ++l) {
            auto* layer = new QTreeWidgetItem(group, QStringList(QStringLiteral("(%1)").arg(QChar(kHex[l]))));
            SetLayerNodeState(layer, 1);
        }
        groups.append(group);
    }
    // The groups are filled before they join the tree, so the view handles one insertion instead
    // of 272.
    TreeView1->addTopLevelItems(groups);
}

// Each group takes 17 numbers, itself first and then its 16 layers. Index 40 gives group 40 / 17 =
// 2 and offset 6, which is child 5, the layer "(5)" under "[2]". The last valid index is 271,
// layer "(F)" of "[F]". Other indexes, and a tree not yet built, give null.
QTreeWidgetItem* TForm1::LayerTreeNode(int absoluteIndex) const {
    if (absoluteIndex < 0 || absoluteIndex >= 16 * 17) return nullptr;
    QTreeWidgetItem* group = TreeView1->topLevelItem(absoluteIndex / 17);
    if (group == nullptr) return nullptr;
    const int offset = absoluteIndex % 17;
    return offset == 0 ? group : group->child(offset - 1);
}

// A null node reads as state 0, so the result of LayerTreeNode can be passed on untested.
int TForm1::LayerNodeState(const QTreeWidgetItem* node) {
    return node == nullptr ? 0 : node->data(0, Qt::UserRole).toInt();
}

void TForm1::SetLayerNodeState(QTreeWidgetItem* node, int state) const {
    if (node == nullptr) return;
    // A state outside 0 to 3 becomes 0 before it is stored, so LayerNodeState never returns such a
    // value and the array is not read past its end.
    const int picture = state >= 0 && state <= 3 ? state : 0;
    node->setData(0, Qt::UserRole, picture);
    node->setIcon(0, ImageList1[static_cast<size_t>(picture)]);
}

namespace {

// A dialog created at start takes its place from [Form]; a coordinate that was not read stays.
void PlaceDialog(QWidget* dialog, const TWindowPosition& place) {
    // The test asks whether a coordinate is present, not whether it differs from zero: a stored 0
    // still moves the dialog to the screen edge.
    if (dialog != nullptr && (place.Left || place.Top))
        dialog->move(place.Left.value_or(dialog->x()), place.Top.value_or(dialog->y()));
}

// A dialog that never had a place of its own keeps the place read (none when there was none), so
// that it opens centred again.
void TakeDialogPlace(const QWidget* dialog, TWindowPosition& place) {
    if (dialog != nullptr && HasOwnPlace(dialog)) place = TWindowPosition{dialog->x(), dialog->y()};
}

// The batch windows keep their size too.
void PlaceDialog(QWidget* dialog, const TWindowBounds& place) {
    if (dialog == nullptr) return;
    // The explicit TWindowPosition selects the overload above, which handles the position alone;
    // passing `place` on would call this function again.
    PlaceDialog(dialog, TWindowPosition{place.Left, place.Top});
    if (place.Width || place.Height)
        dialog->resize(place.Width.value_or(dialog->width()), place.Height.value_or(dialog->height()));
}

void TakeDialogPlace(const QWidget* dialog, TWindowBounds& place) {
    // x() and y() include the window frame, as move() does, while width() and height() leave it
    // out, as resize() does. What is stored here therefore fits the calls in PlaceDialog, and the
    // window does not creep from one start to the next.
    if (dialog != nullptr && HasOwnPlace(dialog))
        place = TWindowBounds{dialog->x(), dialog->y(), dialog->width(), dialog->height()};
}

} // namespace

// The counterpart of StoreFormPlaces. Dialogs that do not exist are passed over, and values
// missing from the settings leave the present place or size alone.
void TForm1::ApplyFormPlaces() {
    const TFormPlaces& places = Settings.Places;
    PlaceDialog(Form2, places.Settings);
    PlaceDialog(Form3, places.Print);
    PlaceDialog(Form5, places.SplitPrint);
    PlaceDialog(Form6, places.Batch);
    PlaceDialog(Form7, places.BatchPrint);
    PlaceDialog(Form8, places.Browser);
    PlaceDialog(Form10, places.IndexPrint);
    const TWindowBounds& main = places.Main;
    // The place is the window's own area without the frame that a window manager adds, as it is
    // stored: a start and a close leave it as it was, framed or not.
    if (main.Left || main.Top || main.Width || main.Height) {
        const QRect place(main.Left.value_or(x()), main.Top.value_or(y()), main.Width.value_or(width()),
                          main.Height.value_or(height()));
        // A place that lies wholly outside every screen comes to the middle of the primary screen.
        const QScreen* primary = QGuiApplication::primaryScreen();
        if (!OnSomeScreen(place) && primary != nullptr)
            setGeometry(CentredOn(place.size(), primary->availableGeometry()));
        else
            setGeometry(place);
    }
    if (places.LeftPaneWidth) {
        // The sum of both panes is kept and only the border moves. With 113 and 613 the total is
        // 726, so a stored width of 200 leaves 526 for the paint box. A stored width above the
        // total would give a negative rest, which is raised to 0.
        const int total = Splitter1->sizes().value(0) + Splitter1->sizes().value(1);
        Splitter1->setSizes({*places.LeftPaneWidth, std::max(total - *places.LeftPaneWidth, 0)});
    }
    if (places.LayerPaneHeight) {
        const int total = Splitter2->sizes().value(0) + Splitter2->sizes().value(1);
        Splitter2->setSizes({*places.LayerPaneHeight, std::max(total - *places.LayerPaneHeight, 0)});
    }
    if (FmMemo != nullptr) FmMemo->ApplyPlaces(places.Memo, places.MemoUpperPaneHeight);
    PlaceDialog(Form9, places.Rounding);
    PlaceDialog(Form4, places.Password);
    // The same rule for the windows over the main window: one without a place, or at a place that
    // no screen shows, opens centred over it.
    for (QWidget* window : std::initializer_list<QWidget*>{Form2, Form3, Form4, Form5, Form6, Form7, Form8,
                                                           Form9, Form10, FmMemo})
        CentreOverWhenUnplaced(window, this);
}

// Only updates Settings.Places in memory. A dialog that is absent or has no place of its own
// leaves its earlier entry as it was, so nothing already known is lost.
void TForm1::StoreFormPlaces() {
    TFormPlaces& places = Settings.Places;
    // A maximized window keeps its normal place and size for the next start.
    const QRect place =
        (isMaximized() || isFullScreen()) && normalGeometry().isValid() ? normalGeometry() : geometry();
    // geometry() leaves out the frame, which matches setGeometry in ApplyFormPlaces. With move()
    // the window would shift by the frame at each start.
    places.Main = TWindowBounds{place.x(), place.y(), place.width(), place.height()};
    places.LeftPaneWidth = Panel2->width();
    places.LayerPaneHeight = Panel3->height();
    if (FmMemo != nullptr) FmMemo->StorePlaces(places.Memo, places.MemoUpperPaneHeight);
    TakeDialogPlace(Form2, places.Settings);
    TakeDialogPlace(Form3, places.Print);
    TakeDialogPlace(Form5, places.SplitPrint);
    TakeDialogPlace(Form6, places.Batch);
    TakeDialogPlace(Form7, places.BatchPrint);
    TakeDialogPlace(Form9, places.Rounding);
    TakeDialogPlace(Form8, places.Browser);
    TakeDialogPlace(Form10, places.IndexPrint);
    TakeDialogPlace(Form4, places.Password);
}

void TForm1::SetStatusText(int panel, const std::string& text, bool now) {
    // Any number other than 0 means panel 1, so the arrays are never read out of range.
    const size_t index = panel == 0 ? 0 : 1;
    FStatusTexts[index] = text;
    FStatusPanels[index]->setText(ToShownText(text));
    // Panel 0 widens for a text longer than it holds and keeps its width after: the pointer
    // position does not make the status bar jump.
    if (index == 0 && FStatusPanels[0]->sizeHint().width() > FStatusPanels[0]->width())
        FStatusPanels[0]->setFixedWidth(FStatusPanels[0]->sizeHint().width());
    // The panels keep their widths whatever they show: the panel alone is painted again.
    if (now) FStatusPanels[index]->repaint();
    // The callback is optional and receives the text as given, not the converted one, together
    // with the index after the correction above.
    if (StatusTextShown) StatusTextShown(static_cast<int>(index), text);
}

// More than a question: without an open drawing it also puts the request to open a file into panel
// 1, so callers need no message of their own.
bool TForm1::HasOpenDrawing() {
    if (!CurrentFile.empty()) return true;
    SetStatusText(1, "ファイルを開いて下さい。"_sjis);
    return false;
}

bool TForm1::BeginDrawingCommand() {
    // While a drawing pass runs, the command is refused without a message and the rubber band is
    // left alone. After this test the band is cancelled even if no drawing turns out to be open.
    if (DrawBusy != 0) return false;
    CancelRubberBand();
    return HasOpenDrawing();
}

void TForm1::SetCaption(const std::string& caption) {
    // The caption is kept in its own bytes beside the title, which holds only the form converted
    // for display.
    FCaption = caption;
    setWindowTitle(ToShownText(caption));
}

void TForm1::SetTimer1Interval(int32_t milliseconds) {
    FTimer1Interval = milliseconds;
    // A running timer takes the new interval at once, and an interval of 0 stops it. A stopped
    // timer stays stopped: the value is only noted for the next StartTimer1.
    if (Timer1->isActive()) StartTimer1();
}

void TForm1::StartTimer1() {
    // A start asked for while the timer is held is dropped, not remembered, so it has to be asked
    // for again after the hold ends.
    if (FTimer1Held) return;
    // A timer of interval 0 would fire on every pass of the event loop: such an interval keeps
    // the timer off.
    if (FTimer1Interval > 0)
        Timer1->start(FTimer1Interval);
    else
        Timer1->stop();
}

// Leaves the interval untouched, so StartTimer1 can resume with the same one, counted from the
// beginning.
void TForm1::StopTimer1() {
    Timer1->stop();
}

bool TForm1::Timer1Running() const {
    return Timer1->isActive();
}

// Takes the interval from the settings again, so a changed value comes into force. StartTimer1 has
// to follow because SetTimer1Interval does not start a stopped timer.
void TForm1::RestartTimer1() {
    SetTimer1Interval(Settings.PollInterval);
    StartTimer1();
}

} // namespace karvo
