// Every dialog of the program and the memo window, shown with the fonts in use: each label, button,
// check box, radio button, edit and combo box on every page shows its whole text inside its parent,
// no page scrolls, and no window is smaller than its designed size. The main window's status panel 0
// shows the whole of every text it is given.
#include "dialogs/Unit10.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit8.h"
#include "foundation/ViewMath.h"
#include "mainwindow/TreeNodeRules.h"
#include "mainwindow/Unit1.h"
#include "mainwindow/Unit4.h"
#include "mainwindow/Unit9.h"
#include "mainwindow/UnitMemo.h"
#include "platform/Cp932.h"
#include "support/FakeMainWindowServices.h"
#include "support/PrintDialogFixture.h"
#include "support/ScratchFolder.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Opens each form through a table of factories, lets the event queue settle and measures the
// visible widgets against the room their text needs, once per page where there are tabs. The
// fixture owns the dialog and lends the factories the document, the services and the folder;
// ExpectControlsWhole does the measuring. StatusPanelTest does the same for the first label of the
// main window's status bar, after a pointer move or a text set directly. This declaration comes
// first because DialogCase's factory takes the fixture, while the fixture is parameterized by
// DialogCase.
class DialogLayoutTest;

struct DialogCase {
    // It also becomes the suffix of the test's name, so it must be unique and made of letters,
    // digits and underscores.
    const char* Name;
    QSize Designed; // the least size; empty for a dialog sized by its controls alone
    std::function<std::unique_ptr<QWidget>(DialogLayoutTest&)> Make;
};

class DialogLayoutTest : public PrintDialogTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override {
        PrintDialogTest::SetUp();
        FinishDrawing();
    }
    void TearDown() override {
        // The dialog goes before the base fixture is torn down, because several factories give it
        // a pointer to the document, which it does not own.
        dialog_.reset();
        PrintDialogTest::TearDown();
    }

public:
    // Public like the two members below, since the factories are lambdas outside the class and
    // reach the fixture only through its public part.
    TJwwData* Doc() { return &doc; }
    ScratchFolder folder;
    FakeMainWindowServices services;

protected:
    std::unique_ptr<QWidget> dialog_;
};

void Settle() {
    // Handling one event can post another, such as a layout request after a show or a page change,
    // so a single pass could leave old sizes to be measured. Five is a fixed number of passes, not
    // a wait for a condition.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The widget's kind and text, to name it in a failure.
std::string NameOf(const QWidget* w) {
    std::string path = w->metaObject()->className();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        path += " \"" + label->text().toStdString() + "\"";
    // QAbstractButton covers push buttons, check boxes and radio buttons with one cast.
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        path += " \"" + button->text().toStdString() + "\"";
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        path += " \"" + edit->text().toStdString() + "\"";
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        path += " \"" + combo->currentText().toStdString() + "\"";
    return path;
}

// A part of a compound control (the edit of a combo box, the cells of a grid) is its owner's.
bool InsideCompound(const QWidget* w, const QWidget* window) {
    // The walk starts at the parent, so a combo box or grid is itself still checked and just its
    // inner widgets are skipped. A QScrollArea is let through because it holds a page of ordinary
    // controls.
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) ||
            (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)))
            return true;
    return false;
}

// The widget scrolled by a scroll area: its size is the area's to show.
bool IsScrolledContent(const QWidget* w) {
    // QScrollArea puts its content under a viewport widget, so the area is two levels up.
    // Comparing with widget() tells the content from anything else placed in the viewport.
    const QWidget* viewport = w->parentWidget();
    return viewport != nullptr && qobject_cast<const QScrollArea*>(viewport->parentWidget()) &&
           static_cast<const QScrollArea*>(viewport->parentWidget())->widget() == w;
}

bool HoldsText(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QPushButton*>(w) ||
           qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

// The room an edit gives its text.
int EditTextRoom(const QLineEdit* edit) {
    // QLineEdit keeps its own option setup protected, so the option is rebuilt here to ask the
    // style for the text rectangle. A frameless edit needs line width 0, or its room would come
    // out too small.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    constexpr int kEditSideMargins = 2 * 2; // the edit's own margin on either side of its text
    return contents.width() - margins.left() - margins.right() - kEditSideMargins;
}

void ExpectControlsWhole(const QWidget* window, const std::string& where) {
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // Controls on a tab page that is not current are invisible to the window and are passed
        // over, which is why the caller repeats this check for each page.
        if (!w->isVisibleTo(window) || InsideCompound(w, window)) continue;
        const std::string name = where + ": " + NameOf(w);
        // Scrolled content may be larger than its viewport without breaking the layout. The scroll
        // bar checks at the end cover it instead.
        if (!IsScrolledContent(w)) {
            const QWidget* parent = w->parentWidget();
            EXPECT_TRUE(parent->rect().contains(w->geometry()))
                << name << " at " << w->x() << "," << w->y() << " " << w->width() << "x" << w->height()
                << " outside its parent of " << parent->width() << "x" << parent->height();
        }
        if (!HoldsText(w)) continue;
        // An edit's size hint does not follow its text, so the text is measured with the font and
        // compared with the room inside the frame and margins.
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->displayText()), EditTextRoom(edit)) << name;
            EXPECT_GE(edit->height(), edit->minimumSizeHint().height()) << name;
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(w); label != nullptr && label->text().isEmpty())
            continue;
        // A combo box is held to its minimum size hint, the other kinds to their preferred one.
        const QSize need = qobject_cast<const QComboBox*>(w) ? w->minimumSizeHint() : w->sizeHint();
        EXPECT_GE(w->width(), need.width()) << name;
        EXPECT_GE(w->height(), need.height()) << name;
    }
    // Every tab shows, without the tab bar's scroll arrows.
    for (const QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (bar->isVisibleTo(window)) {
            EXPECT_GE(bar->width(), bar->sizeHint().width()) << where << ": tabs";
        }
    }
    for (const QScrollArea* area : window->findChildren<QScrollArea*>()) {
        if (!area->isVisibleTo(window)) continue;
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << where << ": a page scrolls sideways";
        EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << where << ": a page scrolls up and down";
    }
}

TEST_P(DialogLayoutTest, EveryControlShowsItsWholeTextOnEveryPage) {
    const DialogCase& c = GetParam();
    // The fixture keeps the dialog, so TearDown also destroys it when an assertion ends the test
    // early.
    dialog_ = c.Make(*this);
    dialog_->show();
    Settle();
    // The sizes depend on the font in use, so each failure names it.
    SCOPED_TRACE(QApplication::font().toString().toStdString());
    // A case written with {} gets the default QSize of -1 by -1, which counts as empty and skips
    // the size check.
    if (!c.Designed.isEmpty()) {
        EXPECT_GE(dialog_->width(), c.Designed.width());
        EXPECT_GE(dialog_->height(), c.Designed.height());
    }
    const QList<QTabWidget*> tabs = dialog_->findChildren<QTabWidget*>();
    if (tabs.isEmpty()) ExpectControlsWhole(dialog_.get(), c.Name);
    for (QTabWidget* pages : tabs) {
        // Each tab widget is taken through its own pages. With more than one, those already done
        // stay on their last page while the next is walked.
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            Settle();
            ExpectControlsWhole(dialog_.get(),
                                std::string(c.Name) + " " + pages->tabText(page).toStdString());
        }
    }
}

template <class Form> std::unique_ptr<QWidget> Shown(std::unique_ptr<Form> form) {
    // The factories set Fields and Services before they pass the form in, so FormShow runs on
    // filled values, and it runs before the widget is made visible.
    form->FormShow();
    return form;
}

// Each factory builds a new form for its test. TForm4, TForm9 and TFmMemo are returned as
// constructed, without the FormShow step that Shown adds to the others.
const DialogCase kDialogs[] = {
    {"TForm2", {612, 438}, [](DialogLayoutTest&) { return Shown(std::make_unique<TForm2>()); }},
    {"TForm3",
     {560, 326},
     [](DialogLayoutTest& t) {
         auto form = std::make_unique<TForm3>();
         form->Fields.CurrentFile = "/drawings/x.jww";
         form->Fields.JwwDoc = t.Doc();
         form->Fields.PrintScale = 1;
         return Shown(std::move(form));
     }},
    {"TForm4", {378, 111}, [](DialogLayoutTest&) { return std::make_unique<TForm4>(); }},
    {"TForm5",
     {560, 331},
     [](DialogLayoutTest& t) {
         auto form = std::make_unique<TForm5>();
         form->Fields.CurrentFile = "/drawings/x.jww";
         form->Fields.JwwDoc = t.Doc();
         form->Fields.PrintScale = 1;
         return Shown(std::move(form));
     }},
    {"TForm6",
     {640, 440},
     [](DialogLayoutTest& t) {
         auto form = std::make_unique<TForm6>();
         form->Services = &t.services;
         form->Fields.BatchKind = BatchSaveImages;
         return Shown(std::move(form));
     }},
    {"TForm7",
     {640, 480},
     [](DialogLayoutTest& t) {
         auto form = std::make_unique<TForm7>();
         form->Services = &t.services;
         form->Fields.JwwDoc = t.Doc();
         form->Fields.PrintScale = 1;
         return Shown(std::move(form));
     }},
    {"TForm8",
     {640, 520},
     [](DialogLayoutTest& t) {
         auto form = std::make_unique<TForm8>(t.services);
         form->Fields.DrawingFolder = t.folder.Path();
         return Shown(std::move(form));
     }},
    {"TForm9", {}, [](DialogLayoutTest&) { return std::make_unique<TForm9>(); }},
    {"TForm10",
     {},
     [](DialogLayoutTest& t) {
         auto form = std::make_unique<TForm10>();
         form->Fields.DrawingFolder = t.folder.Path();
         return Shown(std::move(form));
     }},
    {"TFmMemo", {688, 453}, [](DialogLayoutTest&) { return std::make_unique<TFmMemo>(); }},
};

// The generated name lets a test filter pick a single form, for example by TForm5.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayoutTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.Name); });

class StatusPanelTest : public MainWindowTest {
protected:
    // QList::value gives a null pointer when there is no label, which ExpectWhole reports as a
    // failure.
    QLabel* Panel0() { return Window().StatusBar1->findChildren<QLabel*>().value(0); }
    // The panel shows the whole of what it holds, inside the status bar.
    void ExpectWhole(const std::string& what) {
        QLabel* panel = Panel0();
        ASSERT_NE(panel, nullptr);
        QCoreApplication::processEvents();
        const QString text = panel->text();
        // The window keeps the text in CP932 and the label in Unicode, so it is converted before
        // comparing.
        EXPECT_EQ(text, Cp932ToQString(Window().StatusText(0))) << what;
        EXPECT_GE(panel->width(), panel->sizeHint().width()) << what;
        // contentsRect leaves out the label's frame and margins, so this compares the bare text
        // with the space it can be drawn in.
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(text), panel->contentsRect().width()) << what;
        EXPECT_TRUE(Window().StatusBar1->rect().contains(panel->geometry())) << what;
    }
};

TEST_F(StatusPanelTest, ThePointerPositionShowsWhole) {
    TForm1& w = Start();
    w.OpenDrawingFile(CopyTestData("Test1.jww", "Test1.jww"));
    // The far corner is one less than the width and height, the last pixel that still belongs to
    // the paint box.
    for (const QPoint at : {QPoint(0, 0), QPoint(w.PaintBox1->width() - 1, w.PaintBox1->height() - 1)}) {
        QTest::mouseMove(w.PaintBox1, at);
        // Makes sure that the pointer move reached the panel. Without this an earlier text could
        // be measured and pass.
        ASSERT_TRUE(w.StatusText(0).starts_with("X:"));
        ExpectWhole(w.StatusText(0));
    }
}

TEST_F(StatusPanelTest, EveryTextOfPanel0ShowsWhole) {
    TForm1& w = Start();
    const int designed = Panel0()->width();
    // The order matters: the short position comes last, after much longer texts, so the width
    // check also covers the step back from long to short.
    const std::string texts[] = {
        PointerPositionText(304.8172, -198.919),
        PointerPositionText(-9999.9999, -9999.9999),
        PointerPositionText(-12345678.1234, 98765432.5678), // far out of a zoomed-out view
        DragBoxModeText(TDragBoxAction::PaperRange),
        "[ブロック範囲表示]"_sjis,
        LayerScaleText(1.0 / 3),
        PointerPositionText(1, 2),
    };
    for (const std::string& text : texts) {
        w.SetStatusText(0, text);
        ExpectWhole(text);
        // The panel never narrows, so that the status bar does not jump as the pointer moves.
        EXPECT_GE(Panel0()->width(), designed);
    }
}

} // namespace
