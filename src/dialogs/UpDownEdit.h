#pragma once
// An edit with up and down buttons beside it, as the original's up-down control with its edit: the
// buttons step the number the edit shows within the range, but any text may be typed, and the
// dialog decides what a number outside the range means.

#include <QWidget>

#include <cstdint>
#include <functional>

class QLineEdit;
class QToolButton;

namespace karvo {

class TUpDownEdit : public QWidget {
public:
    TUpDownEdit(int32_t minimum, int32_t maximum, QWidget* parent);

    QLineEdit* Edit() const { return edit_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }
    // The edit's number read leniently, moved by `delta` and kept within the range; written back.
    void Step(int32_t delta);
    // Runs after every step, with the edit already showing the new number.
    std::function<void()> OnStep;

private:
    int32_t minimum_;
    int32_t maximum_;
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace karvo
