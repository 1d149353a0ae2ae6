/*
 * Lays out a line edit with two small arrow buttons beside it and turns their clicks into steps of
 * one. The number is kept nowhere but in the edit's text, so Step reads it back each time.
 */
#include "dialogs/UpDownEdit.h"

#include "foundation/Func_.h"
#include "platform/Cp932.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace karvo {

TUpDownEdit::TUpDownEdit(int32_t minimum, int32_t maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), edit_(new QLineEdit(this)),
      up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setFixedSize(16, 11);
        // A button held down keeps sending clicked, so Step and OnStep run once for each repeat.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(edit_);
    row->addLayout(arrows);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDownEdit::Step(int32_t delta) {
    // Clamped before the step as well as after: with a range of 1 to 100 and 500 typed, down gives
    // 99 and up gives 100.
    const int32_t now = std::clamp(StrToIntZero(QStringToCp932(edit_->text())), minimum_, maximum_);
    const int32_t next = std::clamp(now + delta, minimum_, maximum_);
    edit_->setText(QString::number(next));
    if (OnStep) OnStep();
}

} // namespace karvo
