#include "dialogs/Unit7.h"

#include "dialogs/BatchListEditor.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/PrintDocument.h"
#include "dialogs/PrintPlacement.h"
#include "dialogs/PrintRun.h"
#include "dialogs/UnitPrint.h"
#include "dialogs/UpDownEdit.h"
#include "foundation/DrawingPath.h"
#include "foundation/Func_.h"
#include "platform/Beep.h"
#include "platform/Cp932.h"
#include "platform/EscapeKey.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "platform/Messages.h"
#include "platform/PrinterDevice.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace karvo {

using namespace literals;

namespace {

constexpr const char* kFileFilter = "All JWW DATA|*.jwc;*.jwk;*.jww;*.jws;*.1;*.qdx|JWC "
                                    "File(*.jwc)|*.jwc|JWK File(*.jwk)|*.jwk|JWW File(*.jww)|*.jww|"
                                    "JWS File(*.jws)|*.jws|JWW Clipboard File(*.1)|*.1|QDX File(*.qdx)|*.qdx";

void ShowNumber(QLineEdit* edit, double value) {
    SetEditText(edit, FormatGeneral15(value, -5));
}

} // namespace

TForm7::TForm7(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Utf8("連続処理－印刷"));
    resize(640, 480);
    List = new TBatchListEditor(this);
    List->FileFilter = QtFilterOf(kFileFilter);
    List->ShowStatus = [this](const std::string& text) { SetStatus(text); };
    StatusBar1 = new QLabel(this);
    StatusBar1->setFrameShape(QFrame::Panel);
    Button7 = NewButton("開始(&S)", this);
    Button8 = NewButton("プリンタ設定", this);
    Button9 = NewButton("閉", this);
    LabelA1 = new QLabel(this);
    LabelA2 = new QLabel(this);
    LabelA3 = new QLabel(this);
    auto* group = new QGroupBox(Utf8("印刷方法"), this);
    RadioButton1 = new QRadioButton(Utf8("倍率指定印刷"), group);
    RadioButton2 = new QRadioButton(Utf8("フィット印刷"), group);
    Label4 = NewLabel("倍率", group);
    Edit1 = NewEdit(group, 64);
    Edit2 = NewEdit(group, 64);
    Edit3 = NewEdit(group, 64);
    auto* method = new QGridLayout(group);
    method->setVerticalSpacing(2);
    method->addWidget(RadioButton1, 0, 0, 1, 3);
    method->addWidget(RadioButton2, 0, 3, 1, 3);
    method->addWidget(Label4, 1, 0);
    method->addWidget(Edit1, 1, 1);
    method->addWidget(NewLabel("倍", group), 1, 2);
    method->addWidget(NewLabel("オフセットX", group), 2, 0);
    method->addWidget(Edit2, 2, 1);
    method->addWidget(NewLabel("mm", group), 2, 2);
    method->addWidget(NewLabel("オフセットY", group), 2, 3);
    method->addWidget(Edit3, 2, 4);
    method->addWidget(NewLabel("mm", group), 2, 5);
    CheckBox1 = new QCheckBox(Utf8("モノクロ印刷を行う"), this);
    CheckBox2 = new QCheckBox(Utf8("通常線色の白色を黒色にする"), this);
    CheckBox3 = new QCheckBox(Utf8("SXF線色の白色を黒色にする"), this);
    CheckBox4 = new QCheckBox(Utf8("レイヤグループ毎連続印刷"), this);
    CheckBox5 = new QCheckBox(Utf8("1文書として印刷"), this);
    UpDown1 = new TUpDownEdit(0, 255, this);
    UpDown2 = new TUpDownEdit(0, 255, this);
    UpDown3 = new TUpDownEdit(0, 255, this);
    Edit4 = UpDown1->Edit();
    Edit5 = UpDown2->Edit();
    Edit6 = UpDown3->Edit();

    auto* settings = new QGridLayout;
    settings->setVerticalSpacing(2);
    int row = 0;
    for (const auto& [caption, label] :
         {std::pair{"プリンタ名：", LabelA1}, std::pair{"プリンタ用紙サイズ：", LabelA2},
          std::pair{"プリンタ印刷サイズ：", LabelA3}}) {
        settings->addWidget(NewLabel(caption, this), row, 0);
        settings->addWidget(label, row++, 1, 1, 2);
    }
    settings->addWidget(Button8, row++, 0);
    settings->addWidget(group, row++, 0, 1, 3);
    for (const auto& [box, caption, upDown] : {std::tuple{CheckBox1, "モノクロ印刷時のしきい値", UpDown1},
                                               std::tuple{CheckBox2, "白色判定時のしきい値", UpDown2},
                                               std::tuple{CheckBox3, "白色判定時のしきい値", UpDown3}}) {
        upDown->Edit()->setFixedWidth(40);
        settings->addWidget(box, row, 0);
        settings->addWidget(NewLabel(caption, this), row, 1);
        settings->addWidget(upDown, row++, 2);
    }
    // Solids with a colour of their own print in colour whatever the rules say.
    settings->addWidget(NewLabel("※ソリッド任意色はカラーで出力されます。", this), row++, 0, 1, 3);
    settings->addWidget(CheckBox4, row++, 0, 1, 3);
    settings->addWidget(CheckBox5, row++, 0, 1, 3);
    settings->setRowStretch(row, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button7);
    buttons->addWidget(Button9);
    auto* columns = new QHBoxLayout;
    columns->addWidget(List, 1);
    columns->addLayout(settings);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
}

void TForm7::ShowModal(TForm7Fields& fields) {
    Fields = fields;
    FormShow();
    exec();
    FormClose();
    fields = Fields;
}

void TForm7::FormShow() {
    TForm7Fields& f = Fields;
    SetStatus({});
    List->BatchInputFolder = f.BatchInputFolder;
    List->BatchListFolder = f.BatchListFolder;
    f.PrintScale = EffectiveMagnification(f.PrintScale);
    f.MonoThreshold = ThresholdInRange(f.MonoThreshold);
    f.WhiteThreshold = ThresholdInRange(f.WhiteThreshold);
    f.SxfWhiteThreshold = ThresholdInRange(f.SxfWhiteThreshold);
    (f.PrintStyle == 1 ? RadioButton2 : RadioButton1)->setChecked(true);
    f.PrintStyle == 1 ? RadioButton2Click() : RadioButton1Click();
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
    ShowPrinterInfo();
    List->Refresh();
    List->StringGrid1->setFocus();
}

void TForm7::FormClose() {
    TForm7Fields& f = Fields;
    ClearPrintColorRules();
    f.BatchInputFolder = List->BatchInputFolder;
    f.BatchListFolder = List->BatchListFolder;
    f.PrintStyle = RadioButton2->isChecked() ? 1 : 0;
    f.PrintMono = CheckBox1->isChecked() ? 1 : 0;
    f.WhiteToBlack = CheckBox2->isChecked() ? 1 : 0;
    f.SxfWhiteToBlack = CheckBox3->isChecked() ? 1 : 0;
    f.PrintPerLayerGroup = CheckBox4->isChecked() ? 1 : 0;
    f.PrintAsOneDocument = CheckBox5->isChecked() ? 1 : 0;
    f.PrintScale = EffectiveMagnification(EditFloat(Edit1));
    f.PrintOffsetX = EditFloat(Edit2);
    f.PrintOffsetY = EditFloat(Edit3);
    f.MonoThreshold = ThresholdInRange(EditInt(Edit4));
    f.WhiteThreshold = ThresholdInRange(EditInt(Edit5));
    f.SxfWhiteThreshold = ThresholdInRange(EditInt(Edit6));
}

void TForm7::ShowPrinterInfo() {
    LabelA1->setText(Cp932ToQString(GetPrinterName()));
    LabelA2->setText(Cp932ToQString(SizeLabel(PrinterPaperWidthMm(), PrinterPaperHeightMm())));
    LabelA3->setText(Cp932ToQString(SizeLabel(PrinterPageWidthMm(), PrinterPageHeightMm())));
}

void TForm7::RadioButton1Click() {
    Label4->setEnabled(true);
    Edit1->setEnabled(true);
}

void TForm7::RadioButton2Click() {
    Label4->setEnabled(false);
    Edit1->setEnabled(false);
}

void TForm7::Button8Click() {
    // The colour rules are set before each file and cleared after it, so the screen never shows
    // a drawing through them.
    if (RunPrinterSetup(this)) ShowPrinterInfo();
}

void TForm7::Button9Click() {
    reject();
}

void TForm7::SetStatus(const std::string& text) {
    StatusBar1->setText(ToShownText(text));
    StatusBar1->repaint();
}

void TForm7::SetButtonsEnabled(bool enabled) {
    List->SetButtonsEnabled(enabled);
    for (QPushButton* button : {Button7, Button8, Button9})
        button->setEnabled(enabled);
}

void TForm7::Button7Click() {
    const TBatchFileList& list = List->List();
    if (!list.HasAnyPath()) {
        ShowConfirmation("変換するファイルが指定されていません。"_sjis);
        List->StringGrid1->setFocus();
        return;
    }
    SetButtonsEnabled(false);
    // Read once: the run's one document begins, gets its pages and ends by the same choice.
    const bool asOneDocument = CheckBox5->isChecked();
    bool documentOpen = false;
    for (int32_t row = 0; row < list.RowCount(); ++row) {
        ProcessPendingMessages();
        if (IsEscapeDown()) {
            Beep();
            SetStatus("[Esc]キーを押しましたので印刷を途中終了します。"_sjis);
            break;
        }
        List->SelectRow(row);
        const std::string path = list.Path(row);
        SetStatus(std::to_string(row + 1) + "："_sjis + path);
        if (path.empty() || !FileExists(path)) continue;
        // A refused file leaves the previous drawing open: nothing prints under its name.
        if (Services == nullptr || Services->OpenDrawing(path) == TOpenOutcome::Refused) continue;
        PrintOneFile(path, asOneDocument, documentOpen);
    }
    if (documentOpen) PrinterEndDoc();
    SetButtonsEnabled(true);
}

void TForm7::PrintOneFile(const std::string& path, bool inDocument, bool& documentOpen) {
    const std::unique_ptr<TPrintDocument> doc =
        PrintDocumentOf(UpperCaseExtension(path),
                        {Fields.JwwDoc, Fields.JwsDoc, Fields.JwcDoc, Fields.JwkDoc, Fields.JcfDoc});
    if (!doc) return;
    TPrintOptions o;
    o.Style = RadioButton2->isChecked() ? 1 : 0;
    o.Magnification = EffectiveMagnification(EditFloat(Edit1));
    o.OffsetX = EditFloat(Edit2);
    o.OffsetY = EditFloat(Edit3);
    o.MonoThreshold = ThresholdOrOff(CheckBox1->isChecked(), EditInt(Edit4));
    o.WhiteTolerance = ThresholdOrOff(CheckBox2->isChecked(), EditInt(Edit5));
    o.SxfWhiteTolerance = ThresholdOrOff(CheckBox3->isChecked(), EditInt(Edit6));
    o.PerLayerGroup = CheckBox4->isChecked();
    o.AsOneDocument = inDocument;
    o.DrawOrder = Fields.DrawOrder;
    PrintBatchFile(*doc, DrawingPaperOf(doc.get()), PrintTitleOf(path), "KARVO-連続印刷"_sjis, o,
                   documentOpen);
}

} // namespace karvo
