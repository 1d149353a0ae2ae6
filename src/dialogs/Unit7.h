#pragma once
// The batch print window "連続処理－印刷": prints a list of drawing files one after another with
// one set of print settings, each opened in the main window first, fitted or at a magnification,
// whole or one print per layer group, as jobs of their own or all as the pages of one job.

#include "dialogs/Form7Fields.h"
#include "dialogs/PrintSettingsControls.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace karvo {

class TBatchListEditor;
class TMainWindowServices;
class TUpDownEdit;

class TForm7 : public QDialog, public TPrintSettingsControls {
public:
    explicit TForm7(QWidget* parent = nullptr);

    TForm7Fields Fields;
    // The main window, which opens each listed file.
    TMainWindowServices* Services = nullptr;

    // Shows the window modally with these fields and hands the edited ones back into them.
    void ShowModal(TForm7Fields& fields);

    void FormShow();
    void FormClose();
    void Button7Click(); // start
    void Button8Click(); // printer set-up
    void Button9Click(); // close
    void RadioButton1Click();
    void RadioButton2Click();
    void ShowPrinterInfo();
    // Prints the main window's document of the file's kind with the window's settings; `inDocument`
    // when the run's one print document is open (a page of it is already drawn when `pageDrawn`).
    void PrintOneFile(const std::string& path, bool inDocument, bool& pageDrawn);

    TBatchListEditor* List;
    QLabel* StatusBar1;
    QPushButton* Button7;
    QPushButton* Button8;
    QPushButton* Button9;
    QLabel* LabelA1;
    QLabel* LabelA2;
    QLabel* LabelA3;

private:
    void SetStatus(const std::string& text);
    void SetButtonsEnabled(bool enabled);
};

// The window the main window creates at start.
inline TForm7* Form7 = nullptr;

} // namespace karvo
