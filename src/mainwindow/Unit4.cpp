/*
 * Runs a modal prompt that carries one typed string from a masked edit field to the caller as
 * Shift-JIS. Execute blocks in exec(); the show event resets the state through FormShow, a
 * button's slot records the outcome and ends the loop, and Execute then copies both fields out and
 * empties the dialog's own string. The dialog object can be reused, since each show starts from
 * that reset.
 */
#include "mainwindow/Unit4.h"

#include "dialogs/DialogSize.h"
#include "platform/Cp932.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr int kClientWidth = 378;
constexpr int kClientHeight = 111;

// Overwrites a string's bytes before it is given up, so that no copy of a password stays behind.
void Wipe(std::string& secret) {
    // The fill has to come first: after clear() the range is empty and nothing would be
    // overwritten.
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

} // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(Cp932ToQString("パスワード入力"_sjis));
    setModal(true);
    QFont font(Cp932ToQString("ＭＳ ゴシック"_sjis));
    font.setPixelSize(16);
    setFont(font);

    Label1 = new QLabel(Cp932ToQString("パスワードを入力して下さい≫"_sjis), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Button1 = new QPushButton(Cp932ToQString("ＯＫ(&Y)"_sjis), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(Cp932ToQString("キャンセル(&N)"_sjis), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);

    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(Edit1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    FixSizeToContents(this, QSize(kClientWidth, kClientHeight));
}

TForm4::~TForm4() {
    Wipe(EnteredPassword);
}

void TForm4::Execute(TForm4Fields& fields) {
    exec();
    // Closing with Esc or the title bar bypasses Button2Click, but OkPressed is then still false
    // from FormShow.
    fields.OkPressed = OkPressed;
    // Wiped before the assignment, which may free the caller's old buffer with its contents in
    // place.
    Wipe(fields.EnteredPassword);
    fields.EnteredPassword = EnteredPassword;
    Wipe(EnteredPassword);
}

void TForm4::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TForm4::FormShow() {
    OkPressed = false;
    Wipe(EnteredPassword);
    Edit1->clear();
    Edit1->setFocus();
}

void TForm4::Button1Click() {
    OkPressed = true;
    Wipe(EnteredPassword);
    // Converted before the edit field is cleared on the next line, or the result would be empty.
    EnteredPassword = QStringToCp932(Edit1->text());
    Edit1->clear();
    accept();
}

void TForm4::Button2Click() {
    OkPressed = false;
    Edit1->clear();
    reject();
}

} // namespace karvo
