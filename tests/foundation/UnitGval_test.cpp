/*
 * Checks when a running draw pass is told to stop, how a name is looked up in the counted name
 * list, and how the view is reset to the origin. The code under test works on global variables, so
 * the fixtures put them back around each test. For the stop check, wheel turns are posted to Qt's
 * event queue and reach the receiver only if the check itself handles messages. The receiver's
 * counter therefore tells whether messages were handled, apart from what the check returned.
 */
#include "foundation/UnitGval.h"

#include "platform/EscapeKey.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace karvo {
namespace {

// Stands in for the main window's wheel handler: while a pass that handles messages runs with the
// setting on, a wheel turn only asks the pass to stop.
class WheelReceiver : public QObject {
public:
    // Counts each delivered wheel turn, even one that does not ask for a stop.
    int wheelEvents = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::Wheel) return QObject::event(e);
        ++wheelEvents;
        // Both conditions are read at delivery, not when the turn was posted.
        if (DrawBusy != 0 && WheelCancelsDraw != 0) DrawCancel = 1;
        return true;
    }
};

// The queue takes ownership of the event, so nothing is deleted here. An angle of 120 is one notch
// of a common wheel.
void PostWheelTurn(QObject* receiver) {
    QCoreApplication::postEvent(receiver,
                                new QWheelEvent(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120),
                                                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
}

class CheckDrawAbortTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must run before the application is built, which reads the variable in its constructor. A
        // platform already chosen in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QGuiApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        app = new QGuiApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }

    void SetUp() override {
        // The lambda reads escapeDown at each call, so a test presses or releases the key just by
        // setting the field.
        SetEscapeKeySource([this] { return escapeDown; });
        WheelCancelsDraw = 0;
        DrawBusy = 0;
        DrawCancel = 0;
        DrawInterrupted = 0;
    }
    void TearDown() override {
        // Some tests end with their wheel turn still queued; it must not be delivered later.
        QCoreApplication::removePostedEvents(&receiver);
        // The source set in SetUp points at this fixture, so it has to go before the fixture does.
        SetEscapeKeySource({});
        WheelCancelsDraw = 0;
        DrawBusy = 0;
        DrawCancel = 0;
    }

    static inline QGuiApplication* app = nullptr;
    bool escapeDown = false;
    WheelReceiver receiver;
};

// Escape wins in all four combinations of setting and busy flag. With the key released and the
// setting off, the answer turns false although DrawBusy is still 1 from the last round.
TEST_F(CheckDrawAbortTest, EscapeStopsWhateverTheWheelSettings) {
    escapeDown = true;
    for (int32_t setting : {0, 1})
        for (uint8_t busy : {0, 1}) {
            WheelCancelsDraw = setting;
            DrawBusy = busy;
            EXPECT_TRUE(CheckDrawAbort()) << setting << " " << int(busy);
        }
    escapeDown = false;
    WheelCancelsDraw = 0;
    EXPECT_FALSE(CheckDrawAbort());
}

TEST_F(CheckDrawAbortTest, SettingOffNeverHandlesMessages) {
    DrawBusy = 1;
    DrawCancel = 1; // left over: only the setting makes it count
    PostWheelTurn(&receiver);
    EXPECT_FALSE(CheckDrawAbort());
    // Zero deliveries show that the queue was left alone, not that the turn was handled and then
    // ignored.
    EXPECT_EQ(receiver.wheelEvents, 0);
}

TEST_F(CheckDrawAbortTest, WithoutABusyPassAWheelTurnNeverStopsIt) {
    // Printing, thumbnails and image export draw with DrawBusy clear.
    WheelCancelsDraw = 1;
    PostWheelTurn(&receiver);
    EXPECT_FALSE(CheckDrawAbort());
    EXPECT_EQ(receiver.wheelEvents, 0);
    EXPECT_EQ(DrawCancel, 0);
}

TEST_F(CheckDrawAbortTest, AWheelTurnDuringABusyPassStopsItAndStaysSet) {
    WheelCancelsDraw = 1;
    DrawBusy = 1;
    // Set beforehand so that the last line can show that the check leaves it as it was.
    DrawInterrupted = 1;
    EXPECT_FALSE(CheckDrawAbort()); // nothing pending

    PostWheelTurn(&receiver);
    // The check handles the queued turn, the receiver sets DrawCancel, and the check then sees it,
    // all within this one call.
    EXPECT_TRUE(CheckDrawAbort());
    EXPECT_EQ(receiver.wheelEvents, 1);
    EXPECT_EQ(DrawCancel, 1);
    // The check does not clear the request; the pass ends with DrawInterrupted still set.
    EXPECT_TRUE(CheckDrawAbort());
    EXPECT_EQ(DrawInterrupted, 1);
}

class FindNameIndexTest : public testing::Test {
protected:
    void TearDown() override {
        NameTally.clear();
        NameTallyCount = 0;
    }
    // Keeps the count equal to the list's length; tests that need the two to disagree change the
    // count afterwards.
    static void Fill(std::initializer_list<const char*> names) {
        NameTally.clear();
        for (const char* name : names)
            NameTally.push_back(TStrNList{name});
        NameTallyCount = static_cast<int32_t>(NameTally.size());
    }
};

// "abc" stands at 0 and 3, and the lower index is returned. Case matters, and a mere beginning
// such as "ab" is no match.
TEST_F(FindNameIndexTest, FindsTheFirstExactMatch) {
    Fill({"abc", "ABC", "\x83\x75\x83\x8D\x83\x62\x83\x4E", "abc"});
    EXPECT_EQ(FindNameIndex("abc"), 0);
    EXPECT_EQ(FindNameIndex("ABC"), 1);
    EXPECT_EQ(FindNameIndex("Abc"), -1);
    EXPECT_EQ(FindNameIndex("\x83\x75\x83\x8D\x83\x62\x83\x4E"), 2); // ブロック
    EXPECT_EQ(FindNameIndex("ab"), -1);
    EXPECT_EQ(FindNameIndex(""), -1);
}

// The search ends at the smaller of the count and the list's length: with two entries, a count of
// 1 hides "b" and a count of 5 still finds it at 1. A negative count finds nothing.
TEST_F(FindNameIndexTest, LooksOnlyAtTheCountedEntries) {
    Fill({"a", "b"});
    NameTallyCount = 0;
    EXPECT_EQ(FindNameIndex("a"), -1);
    NameTallyCount = 1;
    EXPECT_EQ(FindNameIndex("b"), -1);
    // A count past the entries that exist must not read past them.
    NameTallyCount = 5;
    EXPECT_EQ(FindNameIndex("b"), 1);
    EXPECT_EQ(FindNameIndex("c"), -1);
    NameTallyCount = -3;
    EXPECT_EQ(FindNameIndex("a"), -1);
}

TEST(ResetViewToOrigin, CentresTheViewAtOnePixelPerMillimetre) {
    ViewScale = 4.0;
    ResetViewToOrigin(801, 600);
    EXPECT_EQ(ViewWidth, 801);
    EXPECT_EQ(ViewHeight, 600);
    EXPECT_EQ(ViewScale, 1.0);
    EXPECT_EQ(ViewLeft, -400.5);
    EXPECT_EQ(ViewRight, 400.5);
    EXPECT_EQ(ViewBottom, -300.0);
    EXPECT_EQ(ViewTop, 300.0);
    EXPECT_EQ(ViewRight, ViewLeft + ViewWidth / ViewScale);
    EXPECT_EQ(ViewTop, ViewBottom + ViewHeight / ViewScale);
}

} // namespace
} // namespace karvo
