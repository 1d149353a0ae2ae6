/*
 * Lays out the window shared by the print dialogs and carries one showing from start to close.
 * ShowFields picks the document and its paper and fills the controls, ShowPrinterLabels then
 * reports printer and paper sizes, and StoreFields releases the picture and writes the controls
 * back. The preview is painted into preview_, and Image1 shows a pixmap copied from it, so each
 * change to the picture has to be followed by ShowPreview.
 */
#include "dialogs/PrintDialogBase.h"

#include "dialogs/DialogSize.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/UnitPrint.h"
#include "dialogs/UpDownEdit.h"
#include "foundation/DrawingPath.h"
#include "foundation/Func_.h"
#include "foundation/UnitGra.h"
#include "platform/Cp932.h"
#include "platform/PrinterDevice.h"
#include "platform/TPainterCanvas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace karvo {

// The settings controls are a base class initialised after QDialog, so they can take this dialog
// as their parent, and GroupBox1, ColorSection and the check boxes are ready when the body places
// them.
TPrintDialogBase::TPrintDialogBase(const char* caption, int width, int height, QWidget* parent)
    : QDialog(parent), TPrintSettingsControls(this) {
    setWindowTitle(Utf8(caption));

    Button1 = NewButton("プリンタ設定", this);
    Button2 = NewButton("印刷(&P)", this);
    Button3 = NewButton("閉じる(&C)", this);
    Button4 = NewButton("プレビュー(&V)", this);
    LabelA1 = new QLabel(this);
    LabelA2 = new QLabel(this);
    LabelA3 = new QLabel(this);
    LabelA4 = new QLabel(this);

    auto* info = new QGridLayout;
    info->setVerticalSpacing(2);
    const std::pair<const char*, QLabel*> infoRows[] = {{"プリンタ名：", LabelA1},
                                                        {"プリンタ用紙サイズ：", LabelA2},
                                                        {"プリンタ印刷サイズ：", LabelA3},
                                                        {"図面ファイルの用紙サイズ", LabelA4}};
    int row = 0;
    for (const auto& [caption, value] : infoRows) {
        info->addWidget(NewLabel(caption, this), row, 0);
        // The row advances only here, after the caption was placed, so that caption and value
        // share a row.
        info->addWidget(value, row++, 1);
    }
    info->setColumnStretch(1, 1);

    LeftColumn = new QVBoxLayout;
    LeftColumn->setSpacing(4);
    LeftColumn->addLayout(info);
    LeftColumn->addWidget(GroupBox1);
    LeftColumn->addLayout(ColorSection);
    LeftColumn->addStretch(1);

    // Needs no parent: setWidget below hands the label to the scroll area, which then owns it.
    Image1 = new QLabel;
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setFixedSize(206, 206);
    ScrollBox1->setWidget(Image1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button4);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(Button1);
    right->addWidget(ScrollBox1);
    right->addWidget(CheckBox4);
    right->addWidget(CheckBox5);
    right->addStretch(1);
    right->addLayout(buttons);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(8, 8, 8, 8);
    columns->addLayout(LeftColumn, 1);
    columns->addLayout(right);
    // The designed size, or larger where the controls need more room with the fonts in use.
    FixSizeToContents(this, QSize(width, height));

    // Button2 and Button4 are left unconnected here, as printing and previewing belong to each
    // dialog. The radio buttons use clicked, which the user's action emits but setChecked does
    // not.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
}

void TPrintDialogBase::Button1Click() {
    if (RunPrinterSetup(this)) ShowPrinterLabels();
}

void TPrintDialogBase::Button3Click() {
    // Escape ends in reject() as well, so both ways of closing give the same dialog result.
    reject();
}

void TPrintDialogBase::RadioButton1Click() {
    SetMagnificationControlsEnabled(true);
}

void TPrintDialogBase::RadioButton2Click() {
    SetMagnificationControlsEnabled(false);
}

// Virtual, so the radio handlers also reach the controls a derived dialog adds; an override has to
// call this one to keep Label4 and Edit1 in step.
void TPrintDialogBase::SetMagnificationControlsEnabled(bool enabled) {
    Label4->setEnabled(enabled);
    Edit1->setEnabled(enabled);
}

void TPrintDialogBase::ShowFields(TPrintFields& f, const std::string& currentFile,
                                  const TPrintDocuments& documents) {
    // The order matters: the extension selects the document, and the document gives the paper.
    // ShowPrinterLabels reads PaperWidth and PaperHeight, so it shows this drawing's paper only
    // when called after this.
    FileExt = UpperCaseExtension(currentFile);
    document_ = PrintDocumentOf(FileExt, documents);
    const TPaperSize paper = DrawingPaperOf(document_.get());
    PaperWidth = paper.Width;
    PaperHeight = paper.Height;

    ShowSettings(f);
    // Selecting a radio button runs its click handler, as the user's click does.
    f.PrintStyle != 0 ? RadioButton2Click() : RadioButton1Click();
}

void TPrintDialogBase::ShowPrinterLabels() {
    LabelA1->setText(Cp932ToQString(GetPrinterName()));
    LabelA2->setText(Cp932ToQString(SizeLabel(PrinterPaperWidthMm(), PrinterPaperHeightMm())));
    LabelA3->setText(Cp932ToQString(SizeLabel(PrinterPageWidthMm(), PrinterPageHeightMm())));
    LabelA4->setText(Cp932ToQString(SizeLabel(PaperWidth, PaperHeight)));
}

void TPrintDialogBase::ClearPreview(int64_t width, int64_t height) {
    const TPreviewSize size = PreviewSizeFor(width, height);
    preview_ = QImage(size.Width, size.Height, QImage::Format_RGB32);
    // A QImage is null when a dimension is zero or its memory cannot be had, and there is then
    // nothing to paint on. Otherwise its pixels start uninitialised, so the whole area is filled.
    // The inner scope ends the canvas before the picture is shown.
    if (!preview_.isNull()) {
        TPainterCanvas canvas(preview_);
        GraFillBackground(canvas, size.Width, size.Height);
    }
    ShowPreview();
}

void TPrintDialogBase::ShowPreview() {
    Image1->setPixmap(QPixmap::fromImage(preview_));
    // The scroll area does not resize its widget by default, so the label is given the picture's
    // size here, and the scroll range follows from it. A null picture shrinks the label to
    // nothing.
    Image1->resize(preview_.size());
}

void TPrintDialogBase::DrawPreview(int64_t width, int64_t height,
                                   const std::function<void(TCanvas&, int32_t, int32_t)>& draw) {
    // This already shows the empty background. The drawing goes into preview_ afterwards and
    // appears only with the second ShowPreview, because the label's pixmap is a separate copy.
    ClearPreview(width, height);
    if (!preview_.isNull()) {
        TPainterCanvas canvas(preview_);
        // The size passed on is that of the preview picture, not the width and height of the
        // target it stands for.
        draw(canvas, preview_.width(), preview_.height());
    }
    ShowPreview();
}

void TPrintDialogBase::StoreFields(TPrintFields& f) {
    // Assigning a null image drops the pixels, and showing it makes the label give up its copy
    // too.
    preview_ = QImage();
    ShowPreview();
    ClearPrintColorRules();
    StoreSettings(f);
}

void TPrintDialogBase::SetButtonsEnabled(bool enabled) {
    // The close button is included, so it cannot be clicked while the others are disabled.
    for (QPushButton* button : {Button1, Button2, Button3, Button4})
        button->setEnabled(enabled);
}

} // namespace karvo
