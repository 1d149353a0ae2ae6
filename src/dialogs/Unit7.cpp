/*
 * Prints a list of drawing files one after another with one shared set of settings. ShowModal
 * copies the caller's fields in, FormShow puts them into the controls and FormClose reads them
 * back, so those steps must keep that order. Button7Click walks the rows: the main window opens a
 * file, then PrintOneFile prints the document that matches its extension. One flag, passed by
 * reference from file to file, tells at the end whether a print document still has to be ended.
 */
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

// Captions and patterns alternate between the bars; the first pair takes all six kinds together,
// each later pair just one.
constexpr const char* kFileFilter = "All JWW DATA|*.jwc;*.jwk;*.jww;*.jws;*.1;*.qdx|JWC "
                                    "File(*.jwc)|*.jwc|JWK File(*.jwk)|*.jwk|JWW File(*.jww)|*.jww|"
                                    "JWS File(*.jws)|*.jws|JWW Clipboard File(*.1)|*.1|QDX File(*.qdx)|*.qdx";

} // namespace

// QDialog is the first base, so it is already constructed when the settings base receives this.
// That base supplies GroupBox1, ColorSection, CheckBox4 and CheckBox5, which are only placed here.
TForm7::TForm7(QWidget* parent) : QDialog(parent), TPrintSettingsControls(this) {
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
    auto* settings = new QGridLayout;
    settings->setVerticalSpacing(2);
    int row = 0;
    for (const auto& [caption, label] :
         {std::pair{"プリンタ名：", LabelA1}, std::pair{"プリンタ用紙サイズ：", LabelA2},
          std::pair{"プリンタ印刷サイズ：", LabelA3}}) {
        settings->addWidget(NewLabel(caption, this), row, 0);
        // The row advances only after caption and value share it: the three pairs fill rows 0 to 2
        // and Button8 gets row 3.
        settings->addWidget(label, row++, 1, 1, 2);
    }
    settings->addWidget(Button8, row++, 0);
    settings->addWidget(GroupBox1, row++, 0, 1, 3);
    settings->addLayout(ColorSection, row++, 0, 1, 3);
    settings->addWidget(CheckBox4, row++, 0, 1, 3);
    settings->addWidget(CheckBox5, row++, 0, 1, 3);
    // The row is 8 by now, one past CheckBox5, so an empty row takes up the spare height.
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

// The result of exec is not looked at: edits go back to the caller however the window was closed.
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
    ShowSettings(f);
    // Called directly because clicked is not emitted when code checks a button; Edit1 would
    // otherwise not match the stored PrintStyle.
    f.PrintStyle != 0 ? RadioButton2Click() : RadioButton1Click();
    ShowPrinterInfo();
    List->Refresh();
    List->StringGrid1->setFocus();
}

void TForm7::FormClose() {
    TForm7Fields& f = Fields;
    ClearPrintColorRules();
    f.BatchInputFolder = List->BatchInputFolder;
    f.BatchListFolder = List->BatchListFolder;
    StoreSettings(f);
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
    // Painted at once, since the print loop keeps the event loop from running and a queued paint
    // would wait for the next message pump.
    StatusBar1->repaint();
}

void TForm7::SetButtonsEnabled(bool enabled) {
    // The run pumps messages between files, so an enabled start button could begin a second run
    // inside the first.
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
    // Handed by reference to each PrintOneFile call, so that a later file can tell whether an
    // earlier one left the document open.
    bool documentOpen = false;
    for (int32_t row = 0; row < list.RowCount(); ++row) {
        // Esc is looked for here once per row, before the next file is opened.
        ProcessPendingMessages();
        if (IsEscapeDown()) {
            Beep();
            SetStatus("[Esc]キーを押しましたので印刷を途中終了します。"_sjis);
            break;
        }
        List->SelectRow(row);
        const std::string path = list.Path(row);
        SetStatus(std::to_string(row + 1) + "："_sjis + path);
        // Blank rows and vanished files are passed over, but their number has already been shown:
        // row 0 appears as 1.
        if (path.empty() || !FileExists(path)) continue;
        // A refused file leaves the previous drawing open: nothing prints under its name.
        if (Services == nullptr || Services->OpenDrawing(path) == TOpenOutcome::Refused) continue;
        PrintOneFile(path, asOneDocument, documentOpen);
    }
    // The break after Esc also arrives here, so pages already drawn still get their document
    // ended.
    if (documentOpen) PrinterEndDoc();
    SetButtonsEnabled(true);
}

// The path only selects the document by extension and supplies the title. The drawing itself is
// whatever OpenDrawing has just loaded, so that call must come first.
void TForm7::PrintOneFile(const std::string& path, bool inDocument, bool& documentOpen) {
    const std::unique_ptr<TPrintDocument> doc =
        PrintDocumentOf(UpperCaseExtension(path),
                        {Fields.JwwDoc, Fields.JwsDoc, Fields.JwcDoc, Fields.JwkDoc, Fields.JcfDoc});
    if (!doc) return;
    // The controls are read again for each file and are not disabled during the run; AsOneDocument
    // is then overwritten with the choice fixed at the start.
    TPrintOptions o = OptionsFromControls(Fields.DrawOrder);
    o.AsOneDocument = inDocument;
    PrintBatchFile(*doc, DrawingPaperOf(doc.get()), PrintTitleOf(path), "KARVO-連続印刷"_sjis, o,
                   documentOpen);
}

} // namespace karvo
