#pragma once
// TForm4, the password dialog: asks for the password of a locked QDX drawing before it is saved as
// JWW. The typed characters are masked, every show starts empty, and the password is handed back
// only through EnteredPassword, which the caller empties once it has compared it. It is never
// logged or shown.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace karvo {

// The dialog's transfer fields; EnteredPassword is Shift-JIS.
struct TForm4Fields {
    bool OkPressed = false;
    std::string EnteredPassword;
};

class TForm4 : public QDialog, public TForm4Fields {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    // Shows the dialog modally and hands its fields back in `fields` (the dialog's own copy of the
    // password is emptied).
    void Execute(TForm4Fields& fields);

    void FormShow();
    void Button1Click(); // OK
    void Button2Click(); // Cancel

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// The password dialog, created once by the main block.
inline TForm4* Form4 = nullptr;

} // namespace karvo
