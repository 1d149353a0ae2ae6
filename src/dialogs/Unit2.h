#pragma once
// The settings dialog "設定": every user setting on five pages (operation and display, pen colours,
// line types, image saving, QDX and conversion options). The main window hands the settings in
// through the transfer fields and takes them back only after OK; on OK the dialog itself writes the
// pen and line-type grids into GraAttribute and the text-kind grid into JwkTextKinds. It never
// touches the settings file.

#include "dialogs/DialogChoosers.h"
#include "dialogs/Form2Fields.h"
#include "dialogs/SettingsFiles.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTableWidget;

namespace karvo {

class TRadioGroup;
class TUpDownEdit;

// The line-type combo boxes of page 5: 1 ... 9 at items 0 ... 8, then 11 ... `upperMax` at items 9
// on. A value outside both runs selects item 0.
int32_t LineTypeItemOf(int32_t value, int32_t upperMax);
// The line type of an item; no choice (-1) gives 1.
int32_t LineTypeOfItem(int32_t item);
// The colour combo boxes: value 1 ... `count` at item value - 1, else item 0; back: item + 1, no
// choice 1.
int32_t ColorItemOf(int32_t value, int32_t count);
int32_t ColorOfItem(int32_t item);
// A sub-folder name for the images of a relative-path save: empty, or a plain name of one folder
// without \ / : ; , * ? " < > [ ] | + or control characters, and neither "." nor "..".
bool IsImageSubfolderName(const QString& name);

class TForm2 : public QDialog {
public:
    explicit TForm2(QWidget* parent = nullptr);

    TForm2Fields Fields;

    // Shows the dialog modally with these fields; they hold the edited settings when OkPressed is set.
    void ShowModal(TForm2Fields& fields);

    void FormShow();
    void Button1Click(); // OK
    void Button2Click(); // Cancel
    // Page 2: pen defaults for a white and a black background, pens of the open JWW drawing's
    // screen and printer sets, ".col" save and open, filling a selection of rows.
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Edit2DblClick();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    // Page 3: default line types, those of the drawing's two sets, ".ltp" save and open.
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button17Click(); // grey colour
    void Button18Click(); // the Jw_cad program
    void Button19Click(); // selection colour
    void Button20Click(); // JWK text kinds: Jw_cad's values
    void SG01DblClick();
    void ScrollBar1Change();
    void ScrollBar2Change();

    // The choosers the dialog shows; tests replace them.
    TFileChooser FileChooser;
    TColorChooser ColorChooser;
    // The control OK or the line-type import last refused (it also has the focus); null when none.
    QWidget* RefusedControl = nullptr;

    QTabWidget* PageControl1;
    QPushButton* Button1;
    QPushButton* Button2;
    // Page 1.
    QLineEdit* Edit1;
    TRadioGroup* RadioGroup1;
    TRadioGroup* RadioGroup2;
    TRadioGroup* RadioGroup3;
    TRadioGroup* RadioGroup4;
    TRadioGroup* RadioGroup5;
    TRadioGroup* RadioGroup11;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLabel* LabelA1;
    QPushButton* Button17;
    QLineEdit* Edit13;
    QPushButton* Button18;
    QLineEdit* Edit15;
    QLineEdit* Edit16;
    QLabel* LabelA2;
    QPushButton* Button19;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox10;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QLineEdit* Edit17;
    // Page 2.
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* Button9;
    QPushButton* Button10;
    QPushButton* Button11;
    TRadioGroup* RadioGroup6;
    QCheckBox* CheckBox6;
    QCheckBox* CheckBox7;
    QTableWidget* SG01;
    // Page 3.
    QPushButton* Button12;
    QPushButton* Button13;
    QPushButton* Button14;
    QPushButton* Button15;
    QPushButton* Button16;
    QLineEdit* Edit5;
    TRadioGroup* RadioGroup7;
    QCheckBox* CheckBox8;
    QCheckBox* CheckBox9;
    QTableWidget* SG02;
    // Page 4.
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    TRadioGroup* RadioGroup8;
    TRadioGroup* RadioGroup9;
    QCheckBox* CheckBox1;
    TUpDownEdit* UpDown1;
    QLineEdit* Edit10;
    QCheckBox* CheckBox2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QLineEdit* Edit11;
    QScrollBar* ScrollBar1;
    TRadioGroup* RadioGroup10;
    QRadioButton* RadioButton7;
    QRadioButton* RadioButton8;
    QRadioButton* RadioButton9;
    QLineEdit* Edit12;
    QScrollBar* ScrollBar2;
    QCheckBox* CheckBox11;
    QCheckBox* CheckBox13;
    QLineEdit* Edit18;
    // Page 5.
    QCheckBox* CheckBox3;
    QLineEdit* Edit14;
    QCheckBox* CheckBox4;
    QComboBox* ComboBox5;
    QComboBox* ComboBox6;
    QComboBox* ComboBox7;
    QComboBox* ComboBox8;
    QTableWidget* SG03;
    QPushButton* Button20;
    QCheckBox* CheckBox12;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPage1();
    void BuildPage2();
    void BuildPage3();
    void BuildPage4();
    void BuildPage5();
    void ShowPens(const TgraAttribute& attributes);
    void ShowLineTypes(const TgraAttribute& attributes);
    void ShowLineTypeRow(int32_t row, const TLineTypeValues& type);
    void PenDefaults(int32_t scheme, const std::string& question);
    void ImportPens(bool printerSet);
    void ImportLineTypes(bool printerSet);
    void FillSelection(int32_t column, const std::string& value);
    void ChooseColorInto(QLineEdit* edit, QLabel* swatch);
    // The first check that fails: its page shown and its control focused; true when all pass.
    bool CheckControls();
    void Refuse(int32_t page, QWidget* control);
    void TakeControls();
    void StorePens() const;
    void StoreLineTypes() const;
    void StoreTextKinds() const;
    TPenTable PenTableOfGrid() const;
    TLineTypeTable LineTypeTableOfGrid() const;
    std::vector<std::string> Choose(const TFileChoice& choice);
};

// The dialog the main window creates at start.
inline TForm2* Form2 = nullptr;

} // namespace karvo
