/*
 * Lets the user spread one drawing over several sheets and keeps the total size label in step with
 * the two sheet counts. The counts live only in their edits: whoever needs one reads it through
 * SheetColumns or SheetRows, which also correct what the edit shows. Settings travel as a copy
 * that ShowModal takes in before exec and hands back after FormClose. Printing and preview start
 * by refreshing the total, then pass the same counts on with the options.
 */
#include "dialogs/Unit5.h"

#include "dialogs/UnitPrint.h"
#include "dialogs/UpDownEdit.h"
#include "foundation/Func_.h"
#include "platform/Cp932.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace karvo {

namespace {

constexpr int32_t kMaxSheets = 6;

// Reading has a side effect: the number used is also written back, so the edit cannot show one
// count while another is printed. A typed 9 becomes 6, and 0 or -2 becomes 1.
int32_t ClampedCount(QLineEdit* edit) {
    const int32_t count = std::clamp(StrToIntZero(QStringToCp932(edit->text())), 1, kMaxSheets);
    edit->setText(QString::number(count));
    return count;
}

} // namespace

TForm5::TForm5(QWidget* parent) : TPrintDialogBase("分割印刷", 560, 331, parent) {
    UpDown4 = new TUpDownEdit(1, kMaxSheets, this);
    UpDown5 = new TUpDownEdit(1, kMaxSheets, this);
    Edit7 = UpDown4->Edit();
    Edit8 = UpDown5->Edit();
    LabelA5 = new QLabel(this);
    auto* counts = new QGridLayout;
    counts->setVerticalSpacing(2);
    counts->addWidget(new QLabel(QString::fromUtf8("横枚数："), this), 0, 0);
    counts->addWidget(UpDown4, 0, 1);
    counts->addWidget(new QLabel(QString::fromUtf8("縦枚数："), this), 0, 2);
    counts->addWidget(UpDown5, 0, 3);
    counts->addWidget(new QLabel(QString::fromUtf8("合計印刷サイズ："), this), 1, 0, 1, 2);
    counts->addWidget(LabelA5, 1, 2, 1, 3);
    counts->setColumnStretch(4, 1);
    LeftColumn->insertLayout(1, counts);
    // Both counts share the same two handlers, since either change calls for the same new total.
    for (TUpDownEdit* upDown : {UpDown4, UpDown5}) {
        upDown->Edit()->setText("1");
        upDown->Edit()->setFixedWidth(40);
        upDown->OnStep = [this] { UpDown4Changing(); };
        connect(upDown->Edit(), &QLineEdit::editingFinished, this, [this] { Edit7Exit(); });
    }
    // The split print has no per-group printing; the box only carries the setting through.
    CheckBox4->setVisible(false);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TForm5::ShowModal(TForm5Fields& fields) {
    Fields = fields;
    FormShow();
    exec();
    FormClose();
    fields = Fields;
}

int32_t TForm5::SheetColumns() {
    return ClampedCount(Edit7);
}

int32_t TForm5::SheetRows() {
    return ClampedCount(Edit8);
}

void TForm5::ShowTotalSize() {
    const int32_t columns = SheetColumns();
    const int32_t rows = SheetRows();
    // With a printable page of 200 x 280 mm, 3 across and 2 down give 600 x 560 mm.
    LabelA5->setText(Cp932ToQString(SizeLabel(PrinterPageWidthMm() * columns, PrinterPageHeightMm() * rows)));
}

void TForm5::FormShow() {
    // Setting the text from code does not emit editingFinished, so the total is only brought up to
    // date by ShowPrinterInfo below.
    Edit7->setText("1");
    Edit8->setText("1");
    ShowFields(Fields, Fields.CurrentFile,
               {Fields.JwwDoc, Fields.JwsDoc, Fields.JwcDoc, Fields.JwkDoc, Fields.JcfDoc});
    ShowPrinterInfo();
}

void TForm5::ShowPrinterInfo() {
    ShowTotalSize();
    ShowPrinterLabels();
    ClearPreview(PrinterPageWidthPx(), PrinterPageHeightPx());
}

void TForm5::UpDown4Changing() {
    ShowTotalSize();
}

void TForm5::Edit7Exit() {
    ShowTotalSize();
}

void TForm5::Button2Click() {
    SetButtonsEnabled(false);
    ShowTotalSize();
    if (const TPrintDocument* doc = Document())
        PrintSheets(*doc, Paper(), PrintTitleOf(Fields.CurrentFile), OptionsFromControls(Fields.DrawOrder),
                    SheetColumns(), SheetRows());
    SetButtonsEnabled(true);
}

void TForm5::Button4Click() {
    SetButtonsEnabled(false);
    ShowTotalSize();
    if (const TPrintDocument* doc = Document()) {
        // Read once, so that the preview's proportions and the callback work with the same counts.
        const int32_t columns = SheetColumns();
        const int32_t rows = SheetRows();
        const TPrintOptions options = OptionsFromControls(Fields.DrawOrder);
        // Widened before multiplying, so the size of the whole grid is not computed in 32 bits.
        DrawPreview(int64_t{PrinterPageWidthPx()} * columns, int64_t{PrinterPageHeightPx()} * rows,
                    [&](TCanvas& canvas, int32_t width, int32_t height) {
                        PreviewSheets(*doc, Paper(), options, columns, canvas, width, height);
                    });
    }
    SetButtonsEnabled(true);
}

void TForm5::FormClose() {
    // The sheet counts are not read here; FormShow puts them back to 1.
    StoreFields(Fields);
}

} // namespace karvo
