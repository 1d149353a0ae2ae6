#include "dialogs/PrintDialogBase.h"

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

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QLabel* NewLabel(const char* utf8, QWidget* parent) {
    return new QLabel(Text(utf8), parent);
}

QLineEdit* NewEdit(const char* utf8, QWidget* parent) {
    auto* edit = new QLineEdit(Text(utf8), parent);
    edit->setFixedWidth(64);
    return edit;
}

QPushButton* NewButton(const char* utf8, QWidget* parent) {
    auto* button = new QPushButton(Text(utf8), parent);
    // Enter in an edit must not print.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TPrintDialogBase::TPrintDialogBase(const char* caption, int width, int height, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Text(caption));
    setFixedSize(width, height);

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
        info->addWidget(value, row++, 1);
    }
    info->setColumnStretch(1, 1);

    GroupBox1 = new QGroupBox(Text("印刷方法"), this);
    RadioButton1 = new QRadioButton(Text("倍率指定印刷"), GroupBox1);
    RadioButton2 = new QRadioButton(Text("フィット印刷"), GroupBox1);
    Label4 = NewLabel("倍率", GroupBox1);
    Edit1 = NewEdit("1.0", GroupBox1);
    Edit2 = NewEdit("0.0", GroupBox1);
    Edit3 = NewEdit("0.0", GroupBox1);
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
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });

    CheckBox1 = new QCheckBox(Text("モノクロ印刷を行う"), this);
    CheckBox2 = new QCheckBox(Text("通常線色の白色を黒色にする"), this);
    CheckBox3 = new QCheckBox(Text("SXF線色の白色を黒色にする"), this);
    UpDown1 = new TUpDownEdit(0, 255, this);
    UpDown2 = new TUpDownEdit(0, 255, this);
    UpDown3 = new TUpDownEdit(0, 255, this);
    Edit4 = UpDown1->Edit();
    Edit5 = UpDown2->Edit();
    Edit6 = UpDown3->Edit();
    auto* colors = new QGridLayout;
    colors->setVerticalSpacing(0);
    const std::tuple<QCheckBox*, const char*, TUpDownEdit*> colorRows[] = {
        {CheckBox1, "モノクロ印刷時のしきい値", UpDown1},
        {CheckBox2, "白色判定時のしきい値", UpDown2},
        {CheckBox3, "白色判定時のしきい値", UpDown3}};
    row = 0;
    for (const auto& [box, caption, upDown] : colorRows) {
        upDown->Edit()->setText("0");
        upDown->Edit()->setFixedWidth(40);
        colors->addWidget(box, row, 0);
        colors->addWidget(NewLabel(caption, this), row, 1);
        colors->addWidget(upDown, row++, 2);
    }
    // Solids with a colour of their own print in colour whatever the rules say.
    auto* note = new QVBoxLayout;
    note->setSpacing(0);
    for (const char* line : {"※", "ソリッド", "任意色は", "カラーで", "出力され", "ます。"})
        note->addWidget(NewLabel(line, this));
    auto* colorSection = new QHBoxLayout;
    colorSection->addLayout(colors);
    colorSection->addLayout(note);

    LeftColumn = new QVBoxLayout;
    LeftColumn->setSpacing(4);
    LeftColumn->addLayout(info);
    LeftColumn->addWidget(GroupBox1);
    LeftColumn->addLayout(colorSection);
    LeftColumn->addStretch(1);

    CheckBox4 = new QCheckBox(Text("レイヤグループ毎連続印刷"), this);
    CheckBox5 = new QCheckBox(Text("1文書として印刷"), this);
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

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TPrintDialogBase::Button1Click() {
    if (RunPrinterSetup(this)) ShowPrinterLabels();
}

void TPrintDialogBase::Button3Click() {
    reject();
}

void TPrintDialogBase::RadioButton1Click() {
    SetMagnificationControlsEnabled(true);
}

void TPrintDialogBase::RadioButton2Click() {
    SetMagnificationControlsEnabled(false);
}

void TPrintDialogBase::SetMagnificationControlsEnabled(bool enabled) {
    Label4->setEnabled(enabled);
    Edit1->setEnabled(enabled);
}

void TPrintDialogBase::ShowFields(TPrintFields& f, const std::string& currentFile,
                                  const TPrintDocuments& documents) {
    FileExt = UpperCaseExtension(currentFile);
    document_ = PrintDocumentOf(FileExt, documents);
    const TPaperSize paper = DrawingPaperOf(document_.get());
    PaperWidth = paper.Width;
    PaperHeight = paper.Height;

    f.PrintScale = EffectiveMagnification(f.PrintScale);
    f.MonoThreshold = ThresholdInRange(f.MonoThreshold);
    f.WhiteThreshold = ThresholdInRange(f.WhiteThreshold);
    f.SxfWhiteThreshold = ThresholdInRange(f.SxfWhiteThreshold);

    // Selecting a radio button runs its click handler, as the user's click does.
    RadioButton1->setChecked(true);
    RadioButton1Click();
    if (f.PrintStyle != 0) {
        RadioButton2->setChecked(true);
        RadioButton2Click();
    }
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

void TPrintDialogBase::ShowPrinterLabels() {
    LabelA1->setText(Cp932ToQString(GetPrinterName()));
    LabelA2->setText(Cp932ToQString(SizeLabel(PrinterPaperWidthMm(), PrinterPaperHeightMm())));
    LabelA3->setText(Cp932ToQString(SizeLabel(PrinterPageWidthMm(), PrinterPageHeightMm())));
    LabelA4->setText(Cp932ToQString(SizeLabel(PaperWidth, PaperHeight)));
}

void TPrintDialogBase::ClearPreview(int64_t width, int64_t height) {
    const TPreviewSize size = PreviewSizeFor(width, height);
    preview_ = QImage(size.Width, size.Height, QImage::Format_RGB32);
    if (!preview_.isNull()) {
        TPainterCanvas canvas(preview_);
        GraFillBackground(canvas, size.Width, size.Height);
    }
    ShowPreview();
}

void TPrintDialogBase::ShowPreview() {
    Image1->setPixmap(QPixmap::fromImage(preview_));
    Image1->resize(preview_.size());
}

void TPrintDialogBase::DrawPreview(int64_t width, int64_t height,
                                   const std::function<void(TCanvas&, int32_t, int32_t)>& draw) {
    ClearPreview(width, height);
    if (!preview_.isNull()) {
        TPainterCanvas canvas(preview_);
        draw(canvas, preview_.width(), preview_.height());
    }
    ShowPreview();
}

TPrintOptions TPrintDialogBase::OptionsFromControls(int32_t drawOrder) const {
    TPrintOptions o;
    o.Style = RadioButton2->isChecked() ? 1 : 0;
    o.Magnification = EffectiveMagnification(EditNumber(Edit1));
    o.OffsetX = EditNumber(Edit2);
    o.OffsetY = EditNumber(Edit3);
    o.MonoThreshold = ThresholdOrOff(CheckBox1->isChecked(), EditInteger(Edit4));
    o.WhiteTolerance = ThresholdOrOff(CheckBox2->isChecked(), EditInteger(Edit5));
    o.SxfWhiteTolerance = ThresholdOrOff(CheckBox3->isChecked(), EditInteger(Edit6));
    o.PerLayerGroup = CheckBox4->isChecked();
    o.AsOneDocument = CheckBox5->isChecked();
    o.DrawOrder = drawOrder;
    return o;
}

void TPrintDialogBase::StoreFields(TPrintFields& f) {
    preview_ = QImage();
    ShowPreview();
    ClearPrintColorRules();
    f.PrintStyle = RadioButton2->isChecked() ? 1 : 0;
    f.PrintMono = CheckBox1->isChecked() ? 1 : 0;
    f.WhiteToBlack = CheckBox2->isChecked() ? 1 : 0;
    f.SxfWhiteToBlack = CheckBox3->isChecked() ? 1 : 0;
    f.PrintPerLayerGroup = CheckBox4->isChecked() ? 1 : 0;
    f.PrintAsOneDocument = CheckBox5->isChecked() ? 1 : 0;
    f.PrintScale = EffectiveMagnification(EditNumber(Edit1));
    f.PrintOffsetX = EditNumber(Edit2);
    f.PrintOffsetY = EditNumber(Edit3);
    f.MonoThreshold = ThresholdInRange(EditInteger(Edit4));
    f.WhiteThreshold = ThresholdInRange(EditInteger(Edit5));
    f.SxfWhiteThreshold = ThresholdInRange(EditInteger(Edit6));
}

void TPrintDialogBase::SetButtonsEnabled(bool enabled) {
    for (QPushButton* button : {Button1, Button2, Button3, Button4})
        button->setEnabled(enabled);
}

double TPrintDialogBase::EditNumber(const QLineEdit* edit) const {
    return StrToFloatZero(QStringToCp932(edit->text()));
}

int32_t TPrintDialogBase::EditInteger(const QLineEdit* edit) const {
    return StrToIntZero(QStringToCp932(edit->text()));
}

void TPrintDialogBase::ShowNumber(QLineEdit* edit, double value) {
    edit->setText(Cp932ToQString(FormatGeneral15(value, -5)));
}

} // namespace karvo
