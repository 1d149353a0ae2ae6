#pragma once
// The print dialog "印刷": prints the open drawing on the current printer at a magnification or
// fitted, turned and shifted, whole or one layer group at a time, with the print colour rules, and
// previews the page. The main window hands it the print settings in its transfer fields and takes
// them back when it closes.

#include "dialogs/Form3Fields.h"
#include "dialogs/PrintDialogBase.h"

namespace karvo {

class TForm3 : public TPrintDialogBase {
public:
    explicit TForm3(QWidget* parent = nullptr);

    TForm3Fields Fields;

    // Shows the dialog modally with these fields and hands the print settings back into them.
    void ShowModal(TForm3Fields& fields);

    void FormShow();
    void FormClose();
    // Print and preview.
    void Button2Click();
    void Button4Click();
    void ShowPrinterInfo();

    QLabel* Label20;
    QLineEdit* Edit7; // angle in degrees

protected:
    void SetMagnificationControlsEnabled(bool enabled) override;
};

// The dialog the main window creates at start.
inline TForm3* Form3 = nullptr;

} // namespace karvo
