// The file dialogs on a real X server: a name typed into the name field brings up its completer, a
// top-level popup list; once the dialog has closed on Return, no popup of it is left over the main
// window to catch the next key or click.
#include "mainwindow/Unit1.h"

#include "dialogs/DialogChoosers.h"
#include "dialogs/FolderChooser.h"
#include "platform/SaveDialog.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using namespace karvo;
using namespace karvo::test;

namespace {

// The visible top-level popups, by class name.
std::vector<std::string> VisiblePopups() {
    std::vector<std::string> popups;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() == Qt::Popup)
            popups.emplace_back(top->metaObject()->className());
    return popups;
}

// Types `path` into the name field of the file dialog now shown, as keys reach it from the X server
// (to the completer's popup while it shows), waits for the completer to pop up and confirms with
// Return.
void TypePathAndConfirm(const std::string& path, bool& completerShown) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    QWindow* window = dialog->windowHandle();
    QTest::keyClick(window, Qt::Key_Backspace);
    for (const char c : path) {
        QTest::keyClick(window, c);
        QTest::qWait(5);
    }
    completerShown = WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 3000);
    QTest::keyClick(window, Qt::Key_Return);
    WaitUntil([&] { return !dialog->isVisible(); }, 3000);
    if (dialog->isVisible()) dialog->reject();
}

// Records which widget the next key press goes to.
class KeyReceiver : public QObject {
public:
    QWidget* receiver = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && receiver == nullptr && watched->isWidgetType())
            receiver = static_cast<QWidget*>(watched);
        return false;
    }
};

// One way the program shows a file dialog, run on the window; the path chosen, empty when none.
struct FileDialogCase {
    const char* label;
    std::function<std::string(TForm1&)> run;
};

void PrintTo(const FileDialogCase& c, std::ostream* out) {
    *out << c.label;
}

std::vector<FileDialogCase> Cases() {
    return {
        {"open",
         [](TForm1& w) {
             w.MnuFileOpenClick();
             return w.CurrentFile;
         }},
        {"save",
         [](TForm1& w) {
             TSaveDialogSetup setup;
             setup.Filter = "JWW File(*.jww)|*.jww";
             setup.DefaultExt = "jww";
             return w.ExecuteSaveDialog(setup).value_or("");
         }},
        {"dialog_file_chooser",
         [](TForm1& w) {
             TFileChoice choice;
             choice.Filter = "JWW File (*.jww)";
             const std::vector<std::string> chosen = ChooseFilesWithQt(choice, &w);
             return chosen.empty() ? std::string() : chosen.front();
         }},
        {"folder_chooser",
         [](TForm1& w) {
             const std::optional<TFolderChoice> chosen =
                 ChooseFolderByFile(&w, {}, QStringList{QStringLiteral("JWW File(*.jww)")}, 1);
             return chosen ? chosen->Folder : std::string();
         }},
    };
}

class FileDialogPopupTest : public MainWindowTest, public testing::WithParamInterface<FileDialogCase> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run on an X server";
    }
};

TEST_P(FileDialogPopupTest, NoPopupStaysAfterATypedPathIsConfirmed) {
    const std::string path = CopyTestData("Test1.jww", "plan.jww");
    // A second name of the same beginning keeps the completer's list up.
    CopyTestData("Test2.jww", "plan2.jww");
    TForm1& w = Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    bool completerShown = false;
    QTimer::singleShot(0, &w, [&] { TypePathAndConfirm(path, completerShown); });
    const std::string chosen = GetParam().run(w);
    EXPECT_TRUE(completerShown) << "the test typed no name the completer knew";
    EXPECT_EQ(chosen.substr(0, DrawingPath("").size()), DrawingPath("")) << chosen;
    QTest::qWait(200);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(VisiblePopups(), std::vector<std::string>{});

    // The next key goes to the main window.
    KeyReceiver keys;
    qApp->installEventFilter(&keys);
    QTest::keyClick(w.windowHandle(), Qt::Key_Shift);
    qApp->removeEventFilter(&keys);
    ASSERT_NE(keys.receiver, nullptr);
    EXPECT_EQ(keys.receiver->window(), &w) << keys.receiver->metaObject()->className();
}

INSTANTIATE_TEST_SUITE_P(EveryFileDialog, FileDialogPopupTest, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
