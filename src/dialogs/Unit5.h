#pragma once
// The split print dialog "分割印刷": prints the open drawing over a grid of up to 6 x 6 sheets, each
// a page-sized piece of one picture placed at a magnification or fitted to the whole grid, with the
// print colour rules, and previews the whole grid. The sheet counts start at 1 x 1 at every show.

#include "dialogs/Form5Fields.h"
#include "dialogs/PrintDialogBase.h"

namespace karvo {

class TForm5 : public TPrintDialogBase {
public:
    explicit TForm5(QWidget* parent = nullptr);

    TForm5Fields Fields;

    // Shows the dialog modally with these fields and hands the print settings back into them.
    void ShowModal(TForm5Fields& fields);

    void FormShow();
    void FormClose();
    void Button2Click();
    void Button4Click();
    void ShowPrinterInfo();
    // A step of either count's up-down, and leaving either count edit: the counts read, clamped to
    // 1..6 and shown, and the total printable size for them.
    void UpDown4Changing();
    void Edit7Exit();

    // The sheet counts as the edits hold them, clamped to 1..6 and written back.
    int32_t SheetColumns();
    int32_t SheetRows();

    TUpDownEdit* UpDown4; // sheets across
    TUpDownEdit* UpDown5; // sheets down
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLabel* LabelA5; // the total printable size

private:
    void ShowTotalSize();
};

// The dialog the main window creates at start.
inline TForm5* Form5 = nullptr;

} // namespace karvo
