#pragma once
// The print settings that the print, split print and batch print windows show alike: the placement
// group (at a magnification or fitted, the offsets), the three colour rules with their thresholds
// and the per-group and one-document boxes. Each window lays them out and adds its own controls.

#include "dialogs/PrintFields.h"
#include "dialogs/PrintRun.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace karvo {

class TUpDownEdit;

class TPrintSettingsControls {
public:
    explicit TPrintSettingsControls(QWidget* parent);

    QGroupBox* GroupBox1;
    QGridLayout* MethodGrid; // GroupBox1's rows: radio buttons, magnification, offsets
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLabel* Label4;
    QLineEdit* Edit1; // magnification
    QLineEdit* Edit2; // offset x
    QLineEdit* Edit3; // offset y
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    TUpDownEdit* UpDown1;
    TUpDownEdit* UpDown2;
    TUpDownEdit* UpDown3;
    QLineEdit* Edit4; // the edits of the three up-downs
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    // The colour rules with the note beside them, for the window's layout.
    QHBoxLayout* ColorSection;

protected:
    // The fields normalised (a magnification not above 0 is 1, a threshold outside 0 ... 255 is 0)
    // and shown; the radio button of the style is checked, its click handler is the window's to run.
    void ShowSettings(TPrintFields& fields);
    // The controls back into the fields, normalised alike.
    void StoreSettings(TPrintFields& fields) const;
    // The controls as a print reads them.
    TPrintOptions OptionsFromControls(int32_t drawOrder) const;
    double EditNumber(const QLineEdit* edit) const;
    int32_t EditInteger(const QLineEdit* edit) const;
    static void ShowNumber(QLineEdit* edit, double value);
};

} // namespace karvo
