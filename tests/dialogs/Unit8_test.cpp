// The thumbnail browser on the offscreen platform: the grid and its limits, the scroll range, the
// clicks, the folder history and what it stores when it closes.
#include "dialogs/Unit8.h"

#include "dialogs/MainWindowServices.h"
#include "foundation/UnitGval.h"
#include "platform/Cp932.h"
#include "platform/EscapeKey.h"
#include "platform/Messages.h"
#include "support/FakeMainWindowServices.h"
#include "support/MainWindowFixture.h"
#include "support/ScratchFolder.h"
#include "support/ThumbnailFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Each test gets a new form, a fake for the main window and an empty scratch folder. The kind, the
// columns and the rows are globals that the form reads and writes, so SetUp puts them at fixed
// values first: kind 7 and a 4 x 4 grid, which makes 16 cells.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureWidgetApp();
        GraAttribute = std::make_unique<TgraAttribute>();
        // Escape reads as not held down, so the state of a real keyboard cannot change a result.
        SetEscapeKeySource([] { return false; });
        SetNoticeSink([this](const std::string& text) { notices.push_back(text); });
        BrowseFileType = 7;
        BrowseColumns = 4;
        BrowseRows = 4;
        form = std::make_unique<TForm8>(services);
        form->resize(400, 300);
    }
    void TearDown() override {
        // The form goes first, while everything it was built with is still in place. The notice
        // sink holds a pointer to this fixture and must be cleared before the fixture is
        // destroyed.
        form.reset();
        SetNoticeSink({});
        SetEscapeKeySource({});
        GraAttribute.reset();
    }

    // `count` JWW drawings named 00.jww, 01.jww ...
    void MakeDrawings(int count) {
        for (int i = 0; i < count; ++i) {
            char name[16];
            // Two digits keep the order by name the same as the order by number, so cell i stands
            // for drawing i.
            std::snprintf(name, sizeof name, "%02d.jww", i);
            WriteBytes(folder.Path() + name, JwwBytes({{0, 0, double(i + 1), 1}}));
        }
    }
    // Takes the form through its opening by direct calls: FormShow reads the fields and globals,
    // so they must be set before this. Timer1Timer is called by hand, so that no test depends on
    // when the timer fires.
    void Show() {
        form->Fields.DrawingFolder = folder.Path();
        form->FormShow();
        form->show();
        // The condition never holds, so the wait runs to its limit.
        WaitUntil([] { return false; }, 10);
        form->Timer1Timer();
    }
    // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so it is
    // emitted here. That also makes it fire when the index is the one already set.
    void Choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    ScratchFolder folder;
    FakeMainWindowServices services;
    std::unique_ptr<TForm8> form;
    std::vector<std::string> notices;
};

// 7 columns by 16 rows would be 112 cells. 100 / 7 gives 14 rows, so 98 cells remain and
// Images[97] is the last one visible. The first choice, 7 x 4, is within the limit, hence a single
// notice. A box index is its value less one: 14 rows is index 13.
TEST_F(BrowserTest, MoreThanAHundredCellsKeepTheRowsToAHundredDivColumns) {
    Show();
    Choose(form->ComboBox2, 6);  // 7 columns
    Choose(form->ComboBox3, 15); // 16 rows
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "画像数は最大100迄です"_sjis);
    EXPECT_EQ(BrowseColumns, 7);
    EXPECT_EQ(BrowseRows, 14);
    EXPECT_EQ(form->ComboBox3->currentIndex(), 13);
    EXPECT_TRUE(form->Images[97]->isVisible());
    EXPECT_FALSE(form->Images[98]->isVisible());
}

TEST_F(BrowserTest, TheScrollRangeAndSteps) {
    MakeDrawings(3);
    Show();
    EXPECT_EQ(form->ScrollBar1->maximum(), 4); // not 3 - 4
    MakeDrawings(10);
    // Index 6 is kind 7, the one already set. The signal alone makes the form read the folder
    // again and find the seven new files.
    Choose(form->ComboBox1, 6); // relists
    // Ten files less 4 gives 6. With three files the same sum would be -1, and the maximum is 4
    // instead.
    EXPECT_EQ(form->ScrollBar1->maximum(), 6);
    EXPECT_EQ(form->ScrollBar1->value(), 0);
    Choose(form->ComboBox2, 3); // 4 x 4 again
    EXPECT_EQ(form->ScrollBar1->singleStep(), 4);
    EXPECT_EQ(form->ScrollBar1->pageStep(), 3);
}

TEST_F(BrowserTest, TheGridShowsThumbnailsAndEmptyCells) {
    MakeDrawings(3);
    Show();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(form->Images[static_cast<size_t>(i)]->isVisible()) << i;
    // The grid decides which cells are visible, not the number of files: cells 3 to 15 are shown
    // without a picture, and 16 is the first outside 4 x 4.
    EXPECT_FALSE(form->Images[16]->isVisible());
    const QImage& first = form->Images[0]->Picture;
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), form->Images[0]->size());
    // The blue frame round a thumbnail (its right edge one pixel inside); a cell past the list
    // stays empty.
    EXPECT_EQ(first.pixel(first.width() - 2, first.height() / 2), qRgb(0, 0, 255));
    // Column 0 is the left side of the frame, which unlike the right side lies on the very edge of
    // the picture.
    EXPECT_EQ(first.pixel(0, first.height() - 2), qRgb(0, 0, 255));
    EXPECT_TRUE(form->Images[5]->Picture.isNull());
    // Scrolled past the list: a page of empty cells.
    form->ScrollBar1->setValue(4);
    EXPECT_TRUE(form->Images[0]->Picture.isNull());
}

TEST_F(BrowserTest, ALeftClickChoosesAndClosesOnAThumbnailOnly) {
    MakeDrawings(2);
    Show();
    // The argument is the cell number. Cell 5 is visible but lies past the two files, so the click
    // does nothing and the form stays open.
    form->Image1Click(5);
    EXPECT_FALSE(form->Fields.FileChosen);
    EXPECT_TRUE(form->isVisible());
    form->Image1Click(1);
    EXPECT_TRUE(form->Fields.FileChosen);
    EXPECT_EQ(form->Fields.ChosenFile, folder.Path() + "01.jww");
    EXPECT_FALSE(form->isVisible());
    // A left click only leaves its result in Fields for the caller to use; opening the drawing is
    // not done from here.
    EXPECT_TRUE(services.Calls.empty());
}

TEST_F(BrowserTest, ARightClickOpensCopiesAndStaysOpen) {
    MakeDrawings(2);
    Show();
    // Makes the services report failure, so the second status text has to be the one for a failed
    // copy.
    services.Result = [](const std::string&, const std::string&) { return false; };
    form->Image1MouseDown(0);
    const std::string first = folder.Path() + "00.jww";
    // The order matters: the drawing is opened first and then copied, both with the full path.
    EXPECT_EQ(services.Calls, (std::vector<std::string>{"Open " + first, "CopyToJwwClipboard " + first}));
    EXPECT_EQ(services.StatusTexts,
              (std::vector<std::string>{"JWWクリップボード形式でコピー中です..."_sjis,
                                        "JWWクリップボード形式でコピー出来ませんでした。"_sjis}));
    EXPECT_TRUE(form->isVisible());
    // FileChosen is set although ChosenFile is empty, so FileChosen alone does not mean that there
    // is a path to open.
    EXPECT_TRUE(form->Fields.FileChosen);
    EXPECT_TRUE(form->Fields.ChosenFile.empty());
    services.Result = nullptr;
    form->Image1MouseDown(1);
    EXPECT_EQ(services.StatusTexts.back(), "JWWクリップボード形式でコピーしました。"_sjis);
    form->Image1MouseDown(9);
    // Two clicks on files made two calls each. Cell 9 is past the list and adds none.
    EXPECT_EQ(services.Calls.size(), 4u);
}

TEST_F(BrowserTest, CloseStoresKindGridAndHistory) {
    form->Fields.FolderHistory = {"/old/a/", "/old/b/"};
    Show();
    // The folder being shown goes in front of the stored history, whose own order is kept.
    EXPECT_EQ(form->History(), (std::vector<std::string>{folder.Path(), "/old/a/", "/old/b/"}));
    EXPECT_EQ(form->CurrentFolder(), folder.Path());
    // Box indexes count from zero and the stored values from one: 2, 4 and 1 come back from
    // FormClose as kind 3, 5 columns and 2 rows.
    Choose(form->ComboBox1, 2);
    Choose(form->ComboBox2, 4);
    Choose(form->ComboBox3, 1);
    form->FormClose();
    EXPECT_EQ(BrowseFileType, 3);
    EXPECT_EQ(BrowseColumns, 5);
    EXPECT_EQ(BrowseRows, 2);
    EXPECT_EQ(form->Fields.FolderHistory, (std::vector<std::string>{folder.Path(), "/old/a/", "/old/b/"}));
}

TEST_F(BrowserTest, ValuesOutsideTheBoxesFallBackAtShow) {
    struct Case {
        int32_t Kind, Columns, Rows;
        int32_t WantKind, WantColumns, WantRows;
    };
    // Kinds 0 and 8 become 7, and columns or rows outside 1 to 16 become 4. In the third row both
    // counts are allowed but make 256 cells, so the rows drop to 100 / 16 = 6. The last row, 27
    // cells, passes unchanged.
    const Case cases[] = {
        {0, 0, 4, 7, 4, 4}, {8, 17, -1, 7, 4, 4}, {2, 16, 16, 2, 16, 6}, {5, 3, 9, 5, 3, 9}};
    for (const Case& c : cases) {
        BrowseFileType = c.Kind;
        BrowseColumns = c.Columns;
        BrowseRows = c.Rows;
        Show();
        form->FormClose();
        EXPECT_EQ(BrowseFileType, c.WantKind) << c.Kind;
        EXPECT_EQ(BrowseColumns, c.WantColumns) << c.Columns;
        EXPECT_EQ(BrowseRows, c.WantRows) << c.Rows;
    }
}

// Two folders whose names differ only in case must stay two entries. The test needs a file system
// that tells case apart, or both names would lead to one folder.
TEST_F(BrowserTest, TheHistoryIsComparedExactly) {
    const std::string upper = folder.Path() + "X/";
    const std::string lower = folder.Path() + "x/";
    std::filesystem::create_directory(upper);
    std::filesystem::create_directory(lower);
    WriteBytes(upper + "u.jww", JwwBytes({{0, 0, 1, 1}}));
    WriteBytes(lower + "l.jww", JwwBytes({{0, 0, 1, 1}}));
    form->Fields.FolderHistory = {lower};
    Show();
    // Stands in for the folder dialog. The answer holds a folder and a file kind, and kind 3 must
    // then show up in ComboBox1 as index 2.
    form->ChooseFolder = [&](const std::string&, int32_t) {
        return std::optional<TFolderChoice>({upper, 3});
    };
    form->Button2Click();
    EXPECT_EQ(form->History(), (std::vector<std::string>{upper, folder.Path(), lower}));
    EXPECT_EQ(form->Files, (std::vector<std::string>{"u.jww"}));
    EXPECT_EQ(form->ComboBox1->currentIndex(), 2);
    // Choosing a folder already listed moves it to the top.
    form->ChooseFolder = [&](const std::string&, int32_t) {
        return std::optional<TFolderChoice>({lower, 7});
    };
    form->Button2Click();
    // The folder is moved and not added again, so the history still has three entries.
    EXPECT_EQ(form->History(), (std::vector<std::string>{lower, upper, folder.Path()}));
    EXPECT_EQ(form->Files, (std::vector<std::string>{"l.jww"}));
    // A cancelled choice changes nothing.
    form->ChooseFolder = [](const std::string&, int32_t) { return std::nullopt; };
    form->Button2Click();
    EXPECT_EQ(form->History().front(), lower);
    // Picking an older entry moves it up and lists it.
    Choose(form->ComboBox4, 2);
    EXPECT_EQ(form->History().front(), folder.Path());
    EXPECT_EQ(form->CurrentFolder(), folder.Path());
}

TEST_F(BrowserTest, AFolderThatIsGoneListsTheCurrentFolder) {
    ScratchFolder here;
    WriteBytes(here.Path() + "h.jww", JwwBytes({{0, 0, 1, 1}}));
    // The current folder belongs to the whole process, so it is kept here and put back before
    // `here` goes away and before later tests run.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(here.Path())));
    form->Fields.FolderHistory = {"/old/"};
    form->Fields.DrawingFolder = folder.Path() + "gone/";
    // The steps are written out because Show() would overwrite DrawingFolder with a folder that
    // exists.
    form->FormShow();
    form->show();
    form->Timer1Timer();
    // The fallback is marked by an empty folder name, and the missing folder does not enter the
    // history.
    EXPECT_EQ(form->CurrentFolder(), "");
    EXPECT_EQ(form->History(), (std::vector<std::string>{"/old/"}));
    EXPECT_EQ(form->Files, (std::vector<std::string>{"h.jww"}));
    // The click must come while `here` is still the current folder, because the chosen path is
    // expected to be a full one although CurrentFolder is empty.
    form->Image1Click(0);
    QDir::setCurrent(previous);
    EXPECT_EQ(form->Fields.ChosenFile, here.Path() + "h.jww");
}

// 参照 through Qt's own dialog, as the user works it: each way of showing a folder and confirming
// without choosing a file in it, and a file chosen, takes the folder the dialog shows.
struct FolderChooserCase {
    const char* label;
    std::function<void(QFileDialog&, QLineEdit& name)> steps; // ends by confirming (or not)
};

// Double-clicks the entry `name` of the dialog's list, once the list has been read.
void DoubleClickEntry(QFileDialog& dialog, const QString& name) {
    // "listView" is the object name inside Qt's own dialog; a native dialog has no such child.
    auto* list = dialog.findChild<QListView*>("listView");
    // An ASSERT leaves only this helper. The caller's remaining steps still run, with the failure
    // recorded.
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* model = list->model();
    QModelIndex entry;
    // Qt's file system model fills in the background, so the rows are searched again at each try.
    // The root index is read anew as well, because it changes when the dialog enters a folder.
    WaitUntil(
        [&] {
            for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
                if (model->index(row, 0, list->rootIndex()).data().toString() == name)
                    entry = model->index(row, 0, list->rootIndex());
            return entry.isValid();
        },
        5000);
    ASSERT_TRUE(entry.isValid()) << name.toStdString();
    const QPoint at = list->visualRect(entry).center();
    // A user's double-click begins with a single click that selects the entry. visualRect is in
    // viewport coordinates, so the events go to the viewport and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void PressReturn(QLineEdit& name) {
    QTest::keyClick(&name, Qt::Key_Return);
}

void ClickOpen(QFileDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(box, nullptr);
    QPushButton* open = box->button(QDialogButtonBox::Open);
    ASSERT_NE(open, nullptr);
    // click() on a disabled button does nothing, so this check tells a disabled button apart from
    // a dialog that refused.
    EXPECT_TRUE(open->isEnabled());
    open->click();
}

TEST_F(BrowserTest, BrowseTakesTheFolderTheDialogShows) {
    const std::string sub = folder.Path() + "B/";
    std::filesystem::create_directory(sub);
    WriteBytes(sub + "x.jww", JwwBytes({{0, 0, 1, 1}}));
    const QString subPath = QString::fromStdString(sub);
    const FolderChooserCase cases[] = {
        {"double_click_then_return",
         [](QFileDialog& d, QLineEdit& name) {
             DoubleClickEntry(d, "B");
             PressReturn(name);
         }},
        {"double_click_then_open",
         [](QFileDialog& d, QLineEdit&) {
             DoubleClickEntry(d, "B");
             ClickOpen(d);
         }},
        {"path_typed_then_return_twice",
         [&](QFileDialog&, QLineEdit& name) {
             name.setText(subPath);
             // The first Return only makes the dialog enter the typed folder and leaves it open;
             // the second confirms.
             PressReturn(name);
             PressReturn(name);
         }},
        {"path_typed_then_open",
         [&](QFileDialog& d, QLineEdit& name) {
             name.setText(subPath);
             PressReturn(name);
             ClickOpen(d);
         }},
        {"name_emptied_then_return",
         [](QFileDialog& d, QLineEdit& name) {
             DoubleClickEntry(d, "B");
             name.selectAll();
             // Here the name is emptied by key presses, which Qt reports as an edit by the user;
             // the next case uses clear(), which it does not.
             QTest::keyClick(&name, Qt::Key_Backspace);
             PressReturn(name);
         }},
        {"name_emptied_then_open",
         [](QFileDialog& d, QLineEdit& name) {
             DoubleClickEntry(d, "B");
             name.clear();
             ClickOpen(d);
         }},
        {"file_typed",
         [](QFileDialog& d, QLineEdit& name) {
             DoubleClickEntry(d, "B");
             QTest::keyClicks(&name, "x.jww");
             PressReturn(name);
         }},
        {"file_double_clicked",
         [](QFileDialog& d, QLineEdit&) {
             DoubleClickEntry(d, "B");
             // The first double-click entered B, and this one waits until B's own list has been
             // read.
             DoubleClickEntry(d, "x.jww");
         }},
    };
    for (const FolderChooserCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new form for each case, so that the folder and history left by one do not make the
        // next pass.
        form = std::make_unique<TForm8>(services);
        Show();
        ASSERT_EQ(form->CurrentFolder(), folder.Path());
        // An ASSERT inside the timer's function leaves only that function; this flag lets the test
        // itself see that the dialog was found.
        bool shown = false;
        // click() does not return until the modal dialog has closed, so the steps are queued
        // beforehand and run from the dialog's own event loop.
        QTimer::singleShot(0, form.get(), [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = true;
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            c.steps(*dialog, *name);
            WaitUntil([&] { return !dialog->isVisible(); }, 1000);
            // A dialog that refused stays open: the test goes on with the folder unchanged.
            if (dialog->isVisible()) dialog->reject();
        });
        form->Button2->click();
        EXPECT_TRUE(shown);
        EXPECT_EQ(form->CurrentFolder(), sub);
        EXPECT_EQ(form->Files, (std::vector<std::string>{"x.jww"}));
    }
}

TEST_F(BrowserTest, BrowseCancelledKeepsTheFolder) {
    const std::string sub = folder.Path() + "B/";
    std::filesystem::create_directory(sub);
    Show();
    QTimer::singleShot(0, form.get(), [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The dialog has already moved into B when it is rejected, so the test shows that looking
        // round in the dialog does not change the browser.
        DoubleClickEntry(*dialog, "B");
        dialog->reject();
    });
    form->Button2->click();
    EXPECT_EQ(form->CurrentFolder(), folder.Path());
    EXPECT_EQ(form->History(), (std::vector<std::string>{folder.Path()}));
}

} // namespace
