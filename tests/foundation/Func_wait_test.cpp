/*
 * Checks the two waiting functions by posting a user event to a counting object and looking at
 * whether the wait delivered it. Qt keeps posted events in a queue, which needs an application
 * object, so the fixture creates one for the whole suite. The counter belongs to each single test
 * and starts at zero.
 */
#include "foundation/Func_.h"

#include "platform/SteadyClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

namespace karvo {
namespace {

class EventCounter : public QObject {
public:
    int events = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++events;
        return true;
    }
};

class WaitTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static because QCoreApplication keeps references to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        app = new QCoreApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }
    // WaitBusy leaves its event in the queue, so it is dropped here.
    void TearDown() override { QCoreApplication::removePostedEvents(&counter); }

    static inline QCoreApplication* app = nullptr;
    EventCounter counter;
};

TEST_F(WaitTest, WaitProcessingMessagesHandlesPendingMessagesEvenForZero) {
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    const uint64_t start = SteadyMilliseconds();
    WaitProcessingMessages(0);
    EXPECT_EQ(counter.events, 1);
    EXPECT_GT(SteadyMilliseconds(), start); // "more than 0 ms": the clock has moved on
}

TEST_F(WaitTest, WaitBusyHandlesNoMessages) {
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    const uint64_t start = SteadyMilliseconds();
    WaitBusy(0);
    EXPECT_EQ(counter.events, 0);
    EXPECT_GT(SteadyMilliseconds(), start);
}

} // namespace
} // namespace karvo
