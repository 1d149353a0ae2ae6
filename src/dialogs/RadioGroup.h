#pragma once
// A titled group of radio buttons whose item index is a setting: the original's radio group. An
// index outside the items selects none, and ItemIndex is then -1.

#include <QGroupBox>

#include <cstdint>
#include <initializer_list>

class QButtonGroup;
class QRadioButton;

namespace karvo {

class TRadioGroup : public QGroupBox {
public:
    // Captions in UTF-8, one button each; `columns` buttons side by side.
    TRadioGroup(const char* caption, std::initializer_list<const char*> items, QWidget* parent,
                int columns = 1);

    int32_t ItemIndex() const;
    void SetItemIndex(int32_t index);
    QRadioButton* Item(int32_t index) const;
    int32_t Count() const;

private:
    QButtonGroup* group_;
};

} // namespace karvo
