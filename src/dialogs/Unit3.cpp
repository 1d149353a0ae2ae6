/*
 * Drives one modal print session on a private copy of the caller's settings: ShowModal copies them
 * in, fills the controls, blocks in exec, reads the controls back and copies the result out. While
 * the dialog is open the controls hold the current values, and both button handlers build their
 * options from them afresh on a click. Printing and preview therefore take the drawing order and
 * the angle from the same places.
 */
#include "dialogs/Unit3.h"

#include "dialogs/UnitPrint.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace karvo {

TForm3::TForm3(QWidget* parent) : TPrintDialogBase("印刷", 560, 326, parent) {
    Label20 = new QLabel(QString::fromUtf8("回転角度"), GroupBox1);
    Edit7 = new QLineEdit(QStringLiteral("0.0"), GroupBox1);
    Edit7->setFixedWidth(64);
    MethodGrid->addWidget(Label20, 1, 3);
    MethodGrid->addWidget(Edit7, 1, 4);
    MethodGrid->addWidget(new QLabel(QString::fromUtf8("°"), GroupBox1), 1, 5);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TForm3::ShowModal(TForm3Fields& fields) {
    Fields = fields;
    FormShow();
    exec();
    // The result of exec is not looked at, so the edited settings go back to the caller even when
    // the dialog is cancelled.
    FormClose();
    fields = Fields;
}

void TForm3::SetMagnificationControlsEnabled(bool enabled) {
    TPrintDialogBase::SetMagnificationControlsEnabled(enabled);
    Label20->setEnabled(enabled);
    Edit7->setEnabled(enabled);
}

void TForm3::FormShow() {
    ShowFields(Fields, Fields.CurrentFile,
               {Fields.JwwDoc, Fields.JwsDoc, Fields.JwcDoc, Fields.JwkDoc, Fields.JcfDoc});
    ShowNumber(Edit7, Fields.PrintAngle);
    ShowPrinterInfo();
}

void TForm3::ShowPrinterInfo() {
    ShowPrinterLabels();
    ClearPreview(PrinterPageWidthPx(), PrinterPageHeightPx());
}

void TForm3::Button2Click() {
    SetButtonsEnabled(false);
    if (const TPrintDocument* doc = Document()) {
        TPrintOptions options = OptionsFromControls(Fields.DrawOrder);
        // The angle edit is this dialog's own, so its value is put on top of the options the base
        // builds.
        options.AngleDegrees = EditNumber(Edit7);
        PrintDrawing(*doc, Paper(), PrintTitleOf(Fields.CurrentFile), options);
    }
    SetButtonsEnabled(true);
}

void TForm3::Button4Click() {
    SetButtonsEnabled(false);
    if (const TPrintDocument* doc = Document()) {
        TPrintOptions options = OptionsFromControls(Fields.DrawOrder);
        options.AngleDegrees = EditNumber(Edit7);
        // The callback holds options by reference, so it must not be called after this handler
        // returns.
        DrawPreview(PrinterPageWidthPx(), PrinterPageHeightPx(),
                    [&](TCanvas& canvas, int32_t width, int32_t height) {
                        PreviewDrawing(*doc, Paper(), options, canvas, width, height);
                    });
    }
    SetButtonsEnabled(true);
}

void TForm3::FormClose() {
    StoreFields(Fields);
    Fields.PrintAngle = EditNumber(Edit7);
}

} // namespace karvo
