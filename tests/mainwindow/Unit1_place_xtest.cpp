// The main window's place on a real X server, with a window manager (KARVO_TEST_WM names it) and
// without one: the place stored is the one the next start restores.
#include "dialogs/Unit2.h"
#include "mainwindow/Unit1.h"

#include "platform/ProfileReader.h"
#include "support/MainWindowFixture.h"
#include "support/ScratchFolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>

using namespace karvo;
using namespace karvo::test;

namespace {

// Unset, empty and "none" all mean that no window manager is expected. The null test must come
// first, since building a std::string from a null pointer is undefined.
bool UnderWindowManager() {
    const char* wm = std::getenv("KARVO_TEST_WM");
    return wm != nullptr && *wm != '\0' && std::string(wm) != "none";
}

// True once a window manager has announced itself on the root window (the EWMH check window).
bool WindowManagerRunning() {
    // Opens a connection of its own on each call, since WaitUntil polls this function; every path
    // past this test closes it again.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The call also returns Success when the property does not exist, with a count of 0, so the
    // count has to be tested as well.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data != nullptr) XFree(data);
    XCloseDisplay(display);
    return found;
}

class PlaceTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Other Qt platforms have no window manager to place and frame windows, so the tests would
        // prove nothing there.
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run on an X server";
        if (UnderWindowManager()) {
            ASSERT_TRUE(WaitUntil(WindowManagerRunning, 10000));
        }
    }

    // Replaces the whole profile and must run before the window starts. It holds the F01 keys
    // only, so a dialog has no stored place after it.
    void WritePlace(int x, int y, int w, int h) {
        WriteBytes(Home() + "karvo.ini",
                   "[Form]\r\nF01_X=" + std::to_string(x) + "\r\nF01_Y=" + std::to_string(y) +
                       "\r\nF01_W=" + std::to_string(w) + "\r\nF01_H=" + std::to_string(h) + "\r\n");
    }

    // A missing key fails the test under its name; without that check atoi would turn it into a
    // believable 0.
    int Stored(const char* key) {
        std::string value;
        EXPECT_TRUE(ReadProfileString(Home() + "karvo.ini", "Form", key, value, 64)) << key;
        return std::atoi(value.c_str());
    }

    // Starts the window and waits until it is on screen and the window manager has framed it.
    TForm1& StartShown() {
        TForm1& w = Start();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The frame's rectangle differs from the window's once the frame has been added. Without a
        // window manager the two stay equal, so waiting would only use up the 5 seconds.
        if (UnderWindowManager()) WaitUntil([&] { return w.frameGeometry() != w.geometry(); }, 5000);
        // Let the window manager's answers to the first configure requests arrive.
        QTest::qWait(300);
        return w;
    }
};

// The place is written once, and each later round starts from what the round before stored. An
// offset such as a title bar's height added on one side only would therefore show and grow with
// every round.
TEST_F(PlaceTest, StartsAndClosesLeaveThePlaceAsItWas) {
    WritePlace(100, 100, 640, 480);
    for (int round = 0; round < 3; ++round) {
        StartShown();
        ASSERT_TRUE(Close());
        EXPECT_EQ(Stored("F01_X"), 100) << "round " << round;
        EXPECT_EQ(Stored("F01_Y"), 100) << "round " << round;
        EXPECT_EQ(Stored("F01_W"), 640) << "round " << round;
        EXPECT_EQ(Stored("F01_H"), 480) << "round " << round;
    }
}

TEST_F(PlaceTest, AWindowClosedMaximizedStoresItsNormalPlace) {
    if (!UnderWindowManager()) GTEST_SKIP() << "without a window manager nothing maximizes";
    WritePlace(120, 90, 600, 400);
    TForm1& w = StartShown();
    // Taken before maximizing, as the place that must be stored. It is geometry(), the rectangle
    // without the frame, so the F01 keys hold the window's inner corner.
    const QRect normal = w.geometry();
    w.showMaximized();
    // Waits for the width as well as the state, because the flag and the new size can arrive
    // separately.
    ASSERT_TRUE(WaitUntil([&] { return w.isMaximized() && w.geometry().width() > 600; }, 5000));
    ASSERT_TRUE(Close());
    EXPECT_EQ(Stored("F01_X"), normal.x());
    EXPECT_EQ(Stored("F01_Y"), normal.y());
    EXPECT_EQ(Stored("F01_W"), 600);
    EXPECT_EQ(Stored("F01_H"), 400);
    // Ties the reference itself to the profile, so that the comparisons above cannot pass with a
    // window restored at the wrong place.
    EXPECT_EQ(normal, QRect(120, 90, 600, 400));
}

TEST_F(PlaceTest, APlaceOutsideEveryScreenComesOntoThePrimaryScreen) {
    // Beyond the right and bottom edges, to the left, and above. The frame's corner must land on
    // the primary screen while the size stays 500 by 300, and closing then stores the corrected
    // place.
    for (const QPoint far : {QPoint(5000, 4000), QPoint(-3000, 200), QPoint(300, -2000)}) {
        WritePlace(far.x(), far.y(), 500, 300);
        TForm1& w = StartShown();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_TRUE(screen.contains(w.frameGeometry().topLeft())) << far.x() << "," << far.y();
        EXPECT_TRUE(screen.intersects(w.geometry()));
        EXPECT_EQ(w.size(), QSize(500, 300));
        ASSERT_TRUE(Close());
        EXPECT_TRUE(screen.contains(QPoint(Stored("F01_X"), Stored("F01_Y"))));
    }
}

// The settings dialog, created before the main window as at a start.
class DialogPlaceTest : public PlaceTest {
protected:
    void SetUp() override {
        PlaceTest::SetUp();
        // The global Form2 only borrows the dialog; the fixture owns it. It is set before any test
        // starts the main window.
        settings_ = std::make_unique<TForm2>();
        Form2 = settings_.get();
    }
    void TearDown() override {
        // The order matters: the base class takes the main window down while Form2 still points to
        // a living dialog, then the global is cleared, and only then is the dialog destroyed.
        settings_->hide();
        PlaceTest::TearDown();
        Form2 = nullptr;
        settings_.reset();
    }
    std::unique_ptr<TForm2> settings_;
};

TEST_F(DialogPlaceTest, ADialogWithoutAPlaceOpensCentredOverTheMainWindowAndKeepsThatPlace) {
    WritePlace(60, 80, 640, 480);
    TForm1& w = StartShown();
    settings_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings_.get()));
    if (UnderWindowManager())
        WaitUntil([&] { return settings_->frameGeometry() != settings_->geometry(); }, 5000);
    QTest::qWait(300);
    // The frame's middle over the main window's, but for the window manager's title bar.
    const QPoint offset = settings_->frameGeometry().center() - w.frameGeometry().center();
    EXPECT_LE(std::abs(offset.x()), 10) << offset.x();
    EXPECT_LE(std::abs(offset.y()), 20) << offset.y();
    // pos() is the corner of the frame, whereas the main window's keys are compared with
    // geometry(). It is read while the dialog is still on screen.
    const QPoint shown = settings_->pos();
    settings_->hide();
    ASSERT_TRUE(Close());
    EXPECT_EQ(Stored("F02_X"), shown.x());
    EXPECT_EQ(Stored("F02_Y"), shown.y());
}

} // namespace
