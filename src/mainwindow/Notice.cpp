/*
 * Passes a notice to the replacement function if one is set, otherwise to a modal Qt box.
 */
#include "mainwindow/Notice.h"

#include "platform/Cp932.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace karvo {

namespace {

// The static inside the function is built at first use, so no start-up order matters.
std::function<void(const std::string&)>& NoticeSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

} // namespace

void ShowNotice(const std::string& text) {
    if (NoticeSink()) {
        NoticeSink()(text);
        return;
    }
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(),
                             Cp932ToQString(text));
}

void SetNoticeSink(std::function<void(const std::string&)> sink) {
    NoticeSink() = std::move(sink);
}

} // namespace karvo
