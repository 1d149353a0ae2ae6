/*
 * Calls the replacement sink if one is set, otherwise plays Qt's beep, and stays silent when no
 * QApplication exists, as in a console run.
 */
#include "platform/Beep.h"

#include <QApplication>

#include <utility>

namespace karvo {

namespace {

std::function<void()>& BeepSink() {
    static std::function<void()> sink;
    return sink;
}

} // namespace

void Beep() {
    if (BeepSink()) {
        BeepSink()();
        return;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
}

void SetBeepSink(std::function<void()> sink) {
    BeepSink() = std::move(sink);
}

} // namespace karvo
