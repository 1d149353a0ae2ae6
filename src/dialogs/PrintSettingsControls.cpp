/*
 * Builds the setting widgets the printing dialogs share and carries values between them and two
 * structures. ShowSettings fills the widgets from TPrintFields and StoreSettings reads them back
 * for keeping, while OptionsFromControls reads the same widgets into the TPrintOptions of one
 * print or preview. The two readers treat thresholds differently: the stored number survives an
 * unticked box, the option does not. The constructor leaves some widgets and the colour section
 * for the dialog to lay out.
 */
#include "dialogs/PrintSettingsControls.h"

#include "dialogs/DialogWidgets.h"
#include "dialogs/PrintPlacement.h"
#include "dialogs/UpDownEdit.h"
#include "foundation/Func_.h"
#include "platform/Cp932.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace karvo {

namespace {

QLineEdit* NumberEdit(const char* utf8, QWidget* parent) {
    auto* edit = new QLineEdit(Utf8(utf8), parent);
    edit->setFixedWidth(64);
    return edit;
}

} // namespace

TPrintSettingsControls::TPrintSettingsControls(QWidget* parent) {
    GroupBox1 = new QGroupBox(Utf8("印刷方法"), parent);
    // Radio buttons with the same parent exclude each other, so checking one clears the other and
    // reading RadioButton2 alone settles the style.
    RadioButton1 = new QRadioButton(Utf8("倍率指定印刷"), GroupBox1);
    RadioButton2 = new QRadioButton(Utf8("フィット印刷"), GroupBox1);
    Label4 = NewLabel("倍率", GroupBox1);
    Edit1 = NumberEdit("1.0", GroupBox1);
    Edit2 = NumberEdit("0.0", GroupBox1);
    Edit3 = NumberEdit("0.0", GroupBox1);
    // Constructed on GroupBox1, the grid becomes that box's layout at once. It has six columns:
    // each radio button spans three, and the offset row fills all six with X and Y side by side.
    MethodGrid = new QGridLayout(GroupBox1);
    MethodGrid->setVerticalSpacing(2);
    MethodGrid->addWidget(RadioButton1, 0, 0, 1, 3);
    MethodGrid->addWidget(RadioButton2, 0, 3, 1, 3);
    MethodGrid->addWidget(Label4, 1, 0);
    MethodGrid->addWidget(Edit1, 1, 1);
    MethodGrid->addWidget(NewLabel("倍", GroupBox1), 1, 2);
    MethodGrid->addWidget(NewLabel("オフセットX", GroupBox1), 2, 0);
    MethodGrid->addWidget(Edit2, 2, 1);
    MethodGrid->addWidget(NewLabel("mm", GroupBox1), 2, 2);
    MethodGrid->addWidget(NewLabel("オフセットY", GroupBox1), 2, 3);
    MethodGrid->addWidget(Edit3, 2, 4);
    MethodGrid->addWidget(NewLabel("mm", GroupBox1), 2, 5);

    CheckBox1 = new QCheckBox(Utf8("モノクロ印刷を行う"), parent);
    CheckBox2 = new QCheckBox(Utf8("通常線色の白色を黒色にする"), parent);
    CheckBox3 = new QCheckBox(Utf8("SXF線色の白色を黒色にする"), parent);
    // This box and the next are given a parent but no place in a layout here; the dialog has to
    // position them.
    CheckBox4 = new QCheckBox(Utf8("レイヤグループ毎連続印刷"), parent);
    CheckBox5 = new QCheckBox(Utf8("1文書として印刷"), parent);
    // The 0 to 255 range matches the one ThresholdInRange and ThresholdOrOff accept.
    UpDown1 = new TUpDownEdit(0, 255, parent);
    UpDown2 = new TUpDownEdit(0, 255, parent);
    UpDown3 = new TUpDownEdit(0, 255, parent);
    // Edit4 to Edit6 point at the edits inside the up-down controls, so the text set and read
    // through them is the controls' own.
    Edit4 = UpDown1->Edit();
    Edit5 = UpDown2->Edit();
    Edit6 = UpDown3->Edit();
    auto* colors = new QGridLayout;
    colors->setVerticalSpacing(0);
    const std::tuple<QCheckBox*, const char*, TUpDownEdit*> colorRows[] = {
        {CheckBox1, "モノクロ印刷時のしきい値", UpDown1},
        {CheckBox2, "白色判定時のしきい値", UpDown2},
        {CheckBox3, "白色判定時のしきい値", UpDown3}};
    int row = 0;
    for (const auto& [box, caption, upDown] : colorRows) {
        upDown->Edit()->setText("0");
        upDown->Edit()->setFixedWidth(40);
        colors->addWidget(box, row, 0);
        colors->addWidget(NewLabel(caption, parent), row, 1);
        // The row advances only here, after all three cells of the line have used it.
        colors->addWidget(upDown, row++, 2);
    }
    // Solids with a colour of their own print in colour whatever the rules say.
    auto* note = new QVBoxLayout;
    note->setSpacing(0);
    for (const char* line : {"※", "ソリッド", "任意色は", "カラーで", "出力され", "ます。"})
        note->addWidget(NewLabel(line, parent));
    // Created without a parent: it takes over the two inner layouts, but must itself be added to a
    // layout of the dialog.
    ColorSection = new QHBoxLayout;
    ColorSection->addLayout(colors);
    ColorSection->addLayout(note);
}

void TPrintSettingsControls::ShowSettings(TPrintFields& f) {
    // The corrected values are written back into the caller's fields, not just shown: a scale of 0
    // becomes 1 and a threshold of 300 becomes 0, so fields and widgets agree from the start.
    f.PrintScale = EffectiveMagnification(f.PrintScale);
    f.MonoThreshold = ThresholdInRange(f.MonoThreshold);
    f.WhiteThreshold = ThresholdInRange(f.WhiteThreshold);
    f.SxfWhiteThreshold = ThresholdInRange(f.SxfWhiteThreshold);
    (f.PrintStyle != 0 ? RadioButton2 : RadioButton1)->setChecked(true);
    ShowNumber(Edit1, f.PrintScale);
    ShowNumber(Edit2, f.PrintOffsetX);
    ShowNumber(Edit3, f.PrintOffsetY);
    CheckBox1->setChecked(f.PrintMono != 0);
    CheckBox2->setChecked(f.WhiteToBlack != 0);
    CheckBox3->setChecked(f.SxfWhiteToBlack != 0);
    CheckBox4->setChecked(f.PrintPerLayerGroup != 0);
    CheckBox5->setChecked(f.PrintAsOneDocument != 0);
    Edit4->setText(QString::number(f.MonoThreshold));
    Edit5->setText(QString::number(f.WhiteThreshold));
    Edit6->setText(QString::number(f.SxfWhiteThreshold));
}

void TPrintSettingsControls::StoreSettings(TPrintFields& f) const {
    // Flags are normalised to 0 or 1, so a style of 2 that was shown as fitted comes back as 1.
    f.PrintStyle = RadioButton2->isChecked() ? 1 : 0;
    f.PrintMono = CheckBox1->isChecked() ? 1 : 0;
    f.WhiteToBlack = CheckBox2->isChecked() ? 1 : 0;
    f.SxfWhiteToBlack = CheckBox3->isChecked() ? 1 : 0;
    f.PrintPerLayerGroup = CheckBox4->isChecked() ? 1 : 0;
    f.PrintAsOneDocument = CheckBox5->isChecked() ? 1 : 0;
    f.PrintScale = EffectiveMagnification(EditNumber(Edit1));
    f.PrintOffsetX = EditNumber(Edit2);
    f.PrintOffsetY = EditNumber(Edit3);
    // Thresholds are kept whether or not their boxes are ticked, so a number is still there when
    // its rule is switched on again.
    f.MonoThreshold = ThresholdInRange(EditInteger(Edit4));
    f.WhiteThreshold = ThresholdInRange(EditInteger(Edit5));
    f.SxfWhiteThreshold = ThresholdInRange(EditInteger(Edit6));
}

// AngleDegrees keeps its default of 0, since no widget here holds an angle; a dialog that turns
// the print must set it afterwards.
TPrintOptions TPrintSettingsControls::OptionsFromControls(int32_t drawOrder) const {
    TPrintOptions o;
    o.Style = RadioButton2->isChecked() ? 1 : 0;
    o.Magnification = EffectiveMagnification(EditNumber(Edit1));
    o.OffsetX = EditNumber(Edit2);
    o.OffsetY = EditNumber(Edit3);
    // With 128 in the edit, a ticked box gives 128 and an unticked one -1. A ticked 300 also gives
    // -1 here, although StoreSettings would keep it as 0.
    o.MonoThreshold = ThresholdOrOff(CheckBox1->isChecked(), EditInteger(Edit4));
    o.WhiteTolerance = ThresholdOrOff(CheckBox2->isChecked(), EditInteger(Edit5));
    o.SxfWhiteTolerance = ThresholdOrOff(CheckBox3->isChecked(), EditInteger(Edit6));
    o.PerLayerGroup = CheckBox4->isChecked();
    o.AsOneDocument = CheckBox5->isChecked();
    o.DrawOrder = drawOrder;
    return o;
}

double TPrintSettingsControls::EditNumber(const QLineEdit* edit) const {
    return StrToFloatZero(QStringToCp932(edit->text()));
}

int32_t TPrintSettingsControls::EditInteger(const QLineEdit* edit) const {
    return StrToIntZero(QStringToCp932(edit->text()));
}

// Uses the same number format as SizeLabel, so settings and paper sizes read alike in the dialogs.
void TPrintSettingsControls::ShowNumber(QLineEdit* edit, double value) {
    edit->setText(Cp932ToQString(FormatGeneral15(value, -5)));
}

} // namespace karvo
