/*
 * Lets the user pick nine rounding options from drop-down lists and carries them as item indices.
 * RoundParamsOf and RoundingSettingsOf convert between the settings and the index array; the
 * array, the labels and the combo boxes share one order, so a change to one must be made in all.
 * Execute copies the caller's fields in, FormShow turns the indices into selections, and
 * Button1Click writes the selections back before Execute copies the fields out.
 */
#include "mainwindow/Unit9.h"

#include "platform/Beep.h"
#include "platform/Cp932.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace karvo {

using namespace karvo::literals;

namespace {

QString Ui(const std::string& sjis) {
    return Cp932ToQString(sjis);
}

// The index of an item is its number of decimals: 0 to 9 in full-width digits, then 10 to 12 in
// ASCII, so index 11 shows "11". Inserting or reordering items would change the meaning of stored
// indices.
std::vector<std::string> DecimalItems() {
    std::vector<std::string> items;
    const char* digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    for (const char* digit : digits)
        items.push_back(Utf8ToCp932(digit));
    for (const char* number : {"10", "11", "12"})
        items.emplace_back(number);
    return items;
}

std::vector<std::string> MethodItems() {
    return {"四捨五入"_sjis, "切り捨て"_sjis};
}

// Item n stands for ten to the power of minus n, giving 13 items. Index 0 is "1" and index 1 is
// "0.1"; inserting a zero at position 2, just after the point, makes "0.01" for index 2, and so on
// down to twelve decimals. Building strings avoids formatting floating-point values.
std::vector<std::string> ToleranceItems() {
    std::vector<std::string> items{"1"};
    std::string tolerance = "0.1";
    for (int n = 1; n <= 12; ++n) {
        items.push_back(tolerance);
        tolerance.insert(2, "0");
    }
    return items;
}

} // namespace

std::array<int32_t, 9> RoundParamsOf(const TRoundingSettings& s) {
    return {s.CoordDecimals, s.CoordMethod, s.ToleranceIndex, s.RadiusDecimals, s.RadiusMethod,
            s.AngleDecimals, s.AngleMethod, s.TextDecimals,   s.TextMethod};
}

// The inverse of RoundParamsOf. The values are assigned by position, so it depends on the
// declaration order of the fields in TRoundingSettings.
TRoundingSettings RoundingSettingsOf(const std::array<int32_t, 9>& p) {
    return TRoundingSettings{p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]};
}

TForm9::TForm9(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(Ui("丸め処理（JWW/JWS/QDX/クリップボード形式）"_sjis));
    setModal(true);
    QFont font(Ui("ＭＳ Ｐゴシック"_sjis));
    font.setPixelSize(12);
    setFont(font);

    const std::string labels[9] = {
        "座標(図寸)丸め　小数点以下桁数"_sjis,
        "丸め処理方法"_sjis,
        "水平・垂直度の許容精度(線,文字)"_sjis,
        "半径(図寸)丸め　小数点以下桁数"_sjis,
        "丸め処理方法"_sjis,
        "角度(°)丸め　小数点以下桁数"_sjis,
        "丸め処理方法"_sjis,
        "文字高/幅/間隔丸め 小数点以下桁数"_sjis,
        "丸め処理方法"_sjis,
    };
    const std::vector<std::string> decimals = DecimalItems();
    const std::vector<std::string> methods = MethodItems();
    // Entry 2 stays null only until the tolerance list is built below; the loop dereferences all
    // nine entries.
    const std::vector<std::string>* items[9] = {&decimals, &methods, nullptr,   &decimals, &methods,
                                                &decimals, &methods, &decimals, &methods};
    const std::vector<std::string> tolerances = ToleranceItems();
    items[2] = &tolerances;

    auto* grid = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
        list->setEditable(false);
        for (const std::string& item : *items[i])
            list->addItem(Ui(item));
        // No selection until the caller's values give one.
        list->setCurrentIndex(-1);
        ComboBoxes[static_cast<size_t>(i)] = list;
        grid->addWidget(new QLabel(Ui(labels[i]), this), i, 0);
        grid->addWidget(list, i, 1);
    }

    Button1 = new QPushButton(Ui("OK(&Y)"_sjis), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(Ui("キャンセル(&N)"_sjis), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm9::Button2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

// After a cancel the caller gets its RoundParams back unchanged, because only Button1Click writes
// to them.
void TForm9::Execute(TForm9Fields& fields) {
    static_cast<TForm9Fields&>(*this) = fields;
    exec();
    fields = *this;
}

void TForm9::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TForm9::FormShow() {
    OkPressed = false;
    for (size_t i = 0; i < ComboBoxes.size(); ++i) {
        QComboBox* list = ComboBoxes[i];
        // An index outside the list leaves the selection as it was, which is none on a first show.
        // The two-item method lists accept 0 and 1, the 13-item lists 0 to 12.
        if (RoundParams[i] >= 0 && RoundParams[i] < list->count()) list->setCurrentIndex(RoundParams[i]);
    }
    Button2->setFocus();
}

void TForm9::Button1Click() {
    // All lists are checked before any value is stored, so a refused OK leaves RoundParams whole
    // and the dialog open, with the focus on the first list that has no selection.
    for (QComboBox* list : ComboBoxes) {
        if (list->currentIndex() < 0) {
            Beep();
            list->setFocus();
            return;
        }
    }
    for (size_t i = 0; i < ComboBoxes.size(); ++i)
        RoundParams[i] = ComboBoxes[i]->currentIndex();
    OkPressed = true;
    accept();
}

void TForm9::Button2Click() {
    OkPressed = false;
    reject();
}

} // namespace karvo
