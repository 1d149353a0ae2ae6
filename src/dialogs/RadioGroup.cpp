/*
 * Lays out one radio button per caption in a grid and gives each its position, counted from 0, as
 * its id in the button group. The other methods go through these ids, so the group itself holds
 * the selection and no separate index is stored.
 */
#include "dialogs/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace karvo {

TRadioGroup::TRadioGroup(const char* caption, std::initializer_list<const char*> items, QWidget* parent,
                         int columns)
    : QGroupBox(QString::fromUtf8(caption), parent), group_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(0);
    layout->setContentsMargins(6, 2, 6, 2);
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(QString::fromUtf8(item), this);
        group_->addButton(button, id);
        // Items fill row by row: with 2 columns, item 3 lands in row 1, column 1. The column count
        // must be above 0.
        layout->addWidget(button, id / columns, id % columns);
        ++id;
    }
}

int32_t TRadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int32_t index) {
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; unchecking them all needs it open for a moment.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(false);
    group_->setExclusive(true);
}

// The cast holds because the constructor adds nothing but QRadioButtons; an index outside the
// items gives null.
QRadioButton* TRadioGroup::Item(int32_t index) const {
    return static_cast<QRadioButton*>(group_->button(index));
}

int32_t TRadioGroup::Count() const {
    return static_cast<int32_t>(group_->buttons().size());
}

} // namespace karvo
