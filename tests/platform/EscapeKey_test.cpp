#include "platform/EscapeKey.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace karvo {
namespace {

struct FakeKey {
    uint64_t now = 0;
    bool down = false;
    int queries = 0;
};

TThrottledQuery ThrottleOver(FakeKey& key) {
    return TThrottledQuery(
        [&key] {
            ++key.queries;
            return key.down;
        },
        [&key] { return key.now; }, 20);
}

TEST(TThrottledQuery, AsksOnTheFirstCallEvenAtClockZero) {
    FakeKey key;
    key.down = true;
    TThrottledQuery query = ThrottleOver(key);
    EXPECT_TRUE(query());
    EXPECT_EQ(key.queries, 1);
}

TEST(TThrottledQuery, AnswersTheLastStateWithinTheIntervalAndAsksAgainAfterIt) {
    FakeKey key;
    key.now = 1000;
    TThrottledQuery query = ThrottleOver(key);
    EXPECT_FALSE(query());

    key.down = true;
    key.now = 1019;
    EXPECT_FALSE(query()); // within 20 ms: the last answer
    EXPECT_EQ(key.queries, 1);

    key.now = 1020;
    EXPECT_TRUE(query());
    EXPECT_EQ(key.queries, 2);

    // The interval counts from the last real query, not from the last call.
    key.down = false;
    key.now = 1039;
    EXPECT_TRUE(query());
    key.now = 1040;
    EXPECT_FALSE(query());
    EXPECT_EQ(key.queries, 3);
}

TEST(EscapeKey, AnInjectedSourceAnswersDirectlyAndAnEmptyOneRestoresTheRealSource) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    bool down = true;
    SetEscapeKeySource([&down] { return down; });
    EXPECT_TRUE(IsEscapeDown());
    down = false;
    EXPECT_FALSE(IsEscapeDown()); // no throttle between an injected source and the caller

    SetEscapeKeySource({});
    // The offscreen platform has no X11 display: the real source answers false.
    EXPECT_FALSE(IsEscapeDown());
}

} // namespace
} // namespace karvo
