/*
 * Answers whether Escape is held by reading the X server's key state. A call goes to the injected
 * source if one is set, otherwise through a throttle that keeps the last answer for a short
 * interval. Both sources live in function statics, so they are shared by all callers.
 */
#include "platform/EscapeKey.h"

#include "platform/SteadyClock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <utility>

// Xlib last: its macros (Bool, None, Status ...) clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace karvo {

namespace {

constexpr uint64_t EscapeQueryIntervalMs = 20;

bool QueryEscapeFromX11() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) return false;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return false;
    Display* display = x11->display();
    if (display == nullptr) return false;

    static Display* keycodeDisplay = nullptr;
    static KeyCode escapeKeycode = 0;
    // The keycode is looked up again only when the display changes, which saves work on each poll.
    if (display != keycodeDisplay) {
        escapeKeycode = XKeysymToKeycode(display, XK_Escape);
        keycodeDisplay = display;
    }
    if (escapeKeycode == 0) return false;

    char keys[32] = {};
    XQueryKeymap(display, keys);
    // The key map holds one bit per keycode, low bit first: keycode 9 is bit 1 of byte 1.
    return (static_cast<unsigned char>(keys[escapeKeycode / 8]) & (1u << (escapeKeycode % 8))) != 0;
}

TThrottledQuery& RealEscapeSource() {
    static TThrottledQuery source(QueryEscapeFromX11, SteadyMilliseconds, EscapeQueryIntervalMs);
    return source;
}

std::function<bool()>& InjectedSource() {
    static std::function<bool()> source;
    return source;
}

} // namespace

bool IsEscapeDown() {
    const std::function<bool()>& injected = InjectedSource();
    // An injected source is called each time, without the throttle.
    return injected ? injected() : RealEscapeSource()();
}

void SetEscapeKeySource(std::function<bool()> source) {
    InjectedSource() = std::move(source);
}

TThrottledQuery::TThrottledQuery(std::function<bool()> query, std::function<uint64_t()> clock,
                                 uint64_t intervalMs)
    : FQuery(std::move(query)), FClock(std::move(clock)), FIntervalMs(intervalMs) {}

bool TThrottledQuery::operator()() {
    const uint64_t now = FClock();
    // FAsked forces the first query whatever the clock reads. With an interval of 20, a query at
    // 100 still answers at 119 and is repeated at 120.
    if (!FAsked || now - FLastAskedAt >= FIntervalMs) {
        FLastAnswer = FQuery();
        FLastAskedAt = now;
        FAsked = true;
    }
    return FLastAnswer;
}

} // namespace karvo
