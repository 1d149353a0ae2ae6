// Where the dialogs and the memo window open: without a stored place, and at a stored place that
// no screen shows, centred over the main window (kept on its screen); at a good stored place, there.
// A window never shown stores no place at close, so that the next start still centres it.
#include "dialogs/Unit10.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit8.h"
#include "mainwindow/Unit1.h"
#include "mainwindow/Unit4.h"
#include "mainwindow/Unit9.h"
#include "mainwindow/UnitMemo.h"
#include "support/FakeMainWindowServices.h"
#include "support/MainWindowFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <memory>
#include <string>

using namespace karvo;
using namespace karvo::test;

namespace {

class DialogPlacesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        settings_ = std::make_unique<TForm2>();
        print_ = std::make_unique<TForm3>();
        password_ = std::make_unique<TForm4>();
        split_ = std::make_unique<TForm5>();
        batch_ = std::make_unique<TForm6>();
        batchPrint_ = std::make_unique<TForm7>();
        browser_ = std::make_unique<TForm8>(services_);
        rounding_ = std::make_unique<TForm9>();
        indexPrint_ = std::make_unique<TForm10>();
        Form2 = settings_.get();
        Form3 = print_.get();
        Form4 = password_.get();
        Form5 = split_.get();
        Form6 = batch_.get();
        Form7 = batchPrint_.get();
        Form8 = browser_.get();
        Form9 = rounding_.get();
        Form10 = indexPrint_.get();
    }
    void TearDown() override {
        for (QWidget* w : Windows())
            if (w != nullptr) w->hide();
        MainWindowTest::TearDown();
        Form2 = nullptr;
        Form3 = nullptr;
        Form4 = nullptr;
        Form5 = nullptr;
        Form6 = nullptr;
        Form7 = nullptr;
        Form8 = nullptr;
        Form9 = nullptr;
        Form10 = nullptr;
    }

    struct Placed {
        const char* Key; // the settings keys' stem: F02 for F02_X and F02_Y
        QWidget* Window;
    };
    std::vector<Placed> All() const {
        return {{"F02", Form2}, {"F03", Form3}, {"F04", Form4}, {"F05", Form5},  {"F06", Form6},
                {"F07", Form7}, {"F08", Form8}, {"F09", Form9}, {"F10", Form10}, {"FMM", FmMemo}};
    }
    std::vector<QWidget*> Windows() const {
        std::vector<QWidget*> windows;
        for (const Placed& p : All())
            windows.push_back(p.Window);
        return windows;
    }

    // The main window at the left of the screen, smaller than it, and a [Form] line of each window.
    void WriteSettings(const std::function<std::string(const char* key)>& linesOf) {
        std::string text = "[Form]\r\nF01_X=10\r\nF01_Y=20\r\nF01_W=520\r\nF01_H=380\r\n";
        for (const Placed& p : All())
            text += linesOf(p.Key);
        WriteBytes(Home() + "karvo.ini", text);
    }

    // Shows a window as its command does and hides it again; its frame while it showed.
    static QRect ShownFrame(QWidget* window) {
        window->show();
        QCoreApplication::processEvents();
        const QRect frame = window->frameGeometry();
        window->hide();
        return frame;
    }

    // The main window's middle, as near as the screen lets a window of this size come to it.
    QRect CentredOverMain(const QSize& size) {
        const QRect main = Window().frameGeometry();
        const QRect screen = Window().screen()->availableGeometry();
        const int x = std::clamp(main.center().x() - size.width() / 2, screen.left(),
                                 std::max(screen.left(), screen.right() + 1 - size.width()));
        const int y = std::clamp(main.center().y() - size.height() / 2, screen.top(),
                                 std::max(screen.top(), screen.bottom() + 1 - size.height()));
        return QRect(QPoint(x, y), size);
    }

    void ExpectCentred(const char* what) {
        for (const Placed& p : All()) {
            const QRect frame = ShownFrame(p.Window);
            const QRect want = CentredOverMain(frame.size());
            EXPECT_NEAR(frame.x(), want.x(), 1) << what << " " << p.Key;
            EXPECT_NEAR(frame.y(), want.y(), 1) << what << " " << p.Key;
        }
    }

    FakeMainWindowServices services_;
    std::unique_ptr<TForm2> settings_;
    std::unique_ptr<TForm3> print_;
    std::unique_ptr<TForm4> password_;
    std::unique_ptr<TForm5> split_;
    std::unique_ptr<TForm6> batch_;
    std::unique_ptr<TForm7> batchPrint_;
    std::unique_ptr<TForm8> browser_;
    std::unique_ptr<TForm9> rounding_;
    std::unique_ptr<TForm10> indexPrint_;
};

TEST_F(DialogPlacesTest, WithoutAStoredPlaceEachWindowOpensCentredOverTheMainWindow) {
    WriteSettings([](const char*) { return std::string(); });
    Start();
    ASSERT_EQ(Window().geometry(), QRect(10, 20, 520, 380));
    ExpectCentred("no place");
}

TEST_F(DialogPlacesTest, AWindowNeverShownStoresNoPlaceAndStillOpensCentredNextTime) {
    WriteSettings([](const char*) { return std::string(); });
    Start();
    ASSERT_TRUE(Close());
    const std::string text = ReadBytes(Home() + "karvo.ini");
    for (const Placed& p : All()) {
        EXPECT_EQ(text.find(std::string(p.Key) + "_X="), std::string::npos) << p.Key << "\n" << text;
        EXPECT_EQ(text.find(std::string(p.Key) + "_Y="), std::string::npos) << p.Key << "\n" << text;
    }
    Start();
    ExpectCentred("after a close");
}

TEST_F(DialogPlacesTest, AStoredPlaceThatNoScreenShowsIsCentredOverTheMainWindow) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const QPoint far :
         {QPoint(screen.right() + 2000, screen.bottom() + 1500), QPoint(-3000, 100), QPoint(100, -2500)}) {
        WriteSettings([&](const char* key) {
            return std::string(key) + "_X=" + std::to_string(far.x()) + "\r\n" + key +
                   "_Y=" + std::to_string(far.y()) + "\r\n";
        });
        Start();
        ExpectCentred("far away");
        ASSERT_TRUE(Close());
    }
}

TEST_F(DialogPlacesTest, AGoodStoredPlaceIsKeptAndAMovedWindowKeepsItsNewPlace) {
    int n = 0;
    WriteSettings([&](const char* key) {
        ++n;
        return std::string(key) + "_X=" + std::to_string(5 * n) + "\r\n" + key +
               "_Y=" + std::to_string(7 * n) + "\r\n";
    });
    Start();
    n = 0;
    for (const Placed& p : All()) {
        ++n;
        EXPECT_EQ(ShownFrame(p.Window).topLeft(), QPoint(5 * n, 7 * n)) << p.Key;
        // The user moves it: the next show keeps that place.
        p.Window->move(40 + n, 30 + n);
        EXPECT_EQ(ShownFrame(p.Window).topLeft(), QPoint(40 + n, 30 + n)) << p.Key;
    }
}

} // namespace
