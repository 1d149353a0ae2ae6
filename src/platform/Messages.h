#pragma once
// The program's one message helper: every question, refusal, error and notice of the commands and
// dialogs is a modal QMessageBox titled "KARVO" made here. The texts come in Shift-JIS. The button
// texts are set here, since no Qt translation is loaded.

#include <QMessageBox>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace karvo {

enum class TMessageKind {
    YesNo,     // the confirmation dialog: Yes and No, question icon; closing the box answers No
    ErrorOk,   // the message dialog of the error kind: OK, critical icon
    ConfirmOk, // the message dialog of the confirmation kind: OK, question icon
    Notice,    // the plain notice: OK, information icon
};

enum class TMessageAnswer { Yes, No, Ok };

// Shows the box of `kind` with the Shift-JIS `text` over the active window and returns the answer.
TMessageAnswer ShowMessage(TMessageKind kind, const std::string& text);

// The kinds by their use. AskYesNo is true only for Yes.
bool AskYesNo(const std::string& text);
void ShowError(const std::string& text);
void ShowConfirmation(const std::string& text);
void ShowNotice(const std::string& text);

// The box ShowMessage shows, not yet shown (tests look at its icon, title and buttons).
std::unique_ptr<QMessageBox> MakeMessageBox(TMessageKind kind, const std::string& text, QWidget* parent);

// Replaces every box by `sink`, which receives the kind and the text and gives the answer; an empty
// function brings the boxes back.
using TMessageSink = std::function<TMessageAnswer(TMessageKind, const std::string&)>;
void SetMessageSink(TMessageSink sink);

// A sink for tests that only record: `sink` receives the text of every kind, questions are
// answered No and the others OK.
void SetNoticeSink(std::function<void(const std::string&)> sink);

} // namespace karvo
