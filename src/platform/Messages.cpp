/*
 * Shows modal message boxes and turns the button that closed them into an answer. The question,
 * error, confirmation and notice calls all pass through ShowMessage: an installed sink receives
 * the message and supplies the answer, otherwise a box is built over the active window and exec
 * blocks until it is closed. One sink serves the whole process, so setting another replaces it.
 */
#include "platform/Messages.h"

#include "platform/Files.h"

#include <QApplication>
#include <QPushButton>

#include <utility>

namespace karvo {

namespace {

TMessageSink& MessageSink() {
    static TMessageSink sink;
    return sink;
}

QMessageBox::Icon IconOf(TMessageKind kind) {
    switch (kind) {
    case TMessageKind::YesNo:
    case TMessageKind::ConfirmOk:
        return QMessageBox::Question;
    case TMessageKind::ErrorOk:
        return QMessageBox::Critical;
    case TMessageKind::Notice:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(TMessageKind kind, const std::string& text, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(IconOf(kind), QStringLiteral("KARVO"), ToShownText(text),
                                             QMessageBox::NoButton, parent);
    if (kind == TMessageKind::YesNo) {
        QPushButton* yes = box->addButton(QMessageBox::Yes);
        QPushButton* no = box->addButton(QMessageBox::No);
        yes->setText(QString::fromUtf8("はい(&Y)"));
        no->setText(QString::fromUtf8("いいえ(&N)"));
        box->setDefaultButton(yes);
        // Escape or closing the box counts as No, so dismissing a question is not taken as
        // agreement.
        box->setEscapeButton(no);
    } else {
        QPushButton* ok = box->addButton(QMessageBox::Ok);
        ok->setText(QStringLiteral("OK"));
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
    }
    return box;
}

TMessageAnswer ShowMessage(TMessageKind kind, const std::string& text) {
    if (MessageSink()) return MessageSink()(kind, text);
    std::unique_ptr<QMessageBox> box = MakeMessageBox(kind, text, QApplication::activeWindow());
    box->exec();
    if (kind != TMessageKind::YesNo) return TMessageAnswer::Ok;
    return box->clickedButton() == box->button(QMessageBox::Yes) ? TMessageAnswer::Yes : TMessageAnswer::No;
}

bool AskYesNo(const std::string& text) {
    return ShowMessage(TMessageKind::YesNo, text) == TMessageAnswer::Yes;
}

void ShowError(const std::string& text) {
    ShowMessage(TMessageKind::ErrorOk, text);
}

void ShowConfirmation(const std::string& text) {
    ShowMessage(TMessageKind::ConfirmOk, text);
}

void ShowNotice(const std::string& text) {
    ShowMessage(TMessageKind::Notice, text);
}

void SetMessageSink(TMessageSink sink) {
    MessageSink() = std::move(sink);
}

void SetNoticeSink(std::function<void(const std::string&)> sink) {
    // An empty function has to clear the sink: wrapped in the lambda below it would look
    // installed, and calling it would throw std::bad_function_call.
    if (!sink) {
        SetMessageSink({});
        return;
    }
    SetMessageSink([sink = std::move(sink)](TMessageKind kind, const std::string& text) {
        sink(text);
        // The notice sink returns nothing, so a question gets No, the answer that agrees to
        // nothing.
        return kind == TMessageKind::YesNo ? TMessageAnswer::No : TMessageAnswer::Ok;
    });
}

} // namespace karvo
