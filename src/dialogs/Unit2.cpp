/*
 * Edits the program's settings on five pages and stores them when OK is pressed. FormShow fills
 * the controls from Fields, the shared drawing attributes and the shared text kinds; OK first
 * checks the controls and then writes all three back. The grids serve as working copies: colour
 * choices, pen defaults, imports and settings files change cells, and OK carries them into the
 * shared tables. Resetting the line types is the exception and acts on the shared attributes at
 * once. The names of the settings files used go straight into Fields, which returns to the caller
 * after Cancel as well.
 */
#include "dialogs/Unit2.h"

#include "dialogs/DialogWidgets.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/SettingsImport.h"
#include "dialogs/UnitPrint.h"
#include "dialogs/UpDownEdit.h"
#include "foundation/DrawingPath.h"
#include "foundation/Func_.h"
#include "foundation/UnitGval.h"
#include "jww/JwwPenUnits.h"
#include "legacy/jwctype.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace karvo {

using namespace literals;

namespace {

constexpr int32_t kTextKinds = 10;

std::string Number(double x) {
    return SettingNumber(x);
}

double CellFloat(const QTableWidget* grid, int row, int column) {
    return StrToFloatZero(CellText(grid, row, column));
}

int32_t CellInt(const QTableWidget* grid, int row, int column) {
    return StrToIntZero(CellText(grid, row, column));
}

// Red is the low byte of a TColor and blue the high one: 0xFF0000 becomes rgb(0,0,255).
void PaintSwatch(QLabel* swatch, TColor c) {
    swatch->setStyleSheet(
        QString("background-color: rgb(%1,%2,%3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF));
}

// The clamped colour goes into both edit and swatch, so the two agree even when the stored number
// is out of range.
void ShowColor(QLineEdit* edit, QLabel* swatch, int64_t color) {
    const TColor c = ClampColor(color);
    edit->setText(QString::number(c));
    PaintSwatch(swatch, c);
}

// A combo box at `item`, none when it lies outside the items.
void SelectItem(QComboBox* combo, int32_t item) {
    combo->setCurrentIndex(item >= 0 && item < combo->count() ? item : -1);
}

// Unlike ItemOrKept, this falls back to a fixed value, because a combo box without a selection
// means the stored number was not among its items.
int32_t ItemOr(const QComboBox* combo, int32_t none) {
    return combo->currentIndex() >= 0 ? combo->currentIndex() : none;
}

// A radio group's item, or the stored value when it showed none.
int32_t ItemOrKept(const TRadioGroup* group, int32_t stored) {
    return group->ItemIndex() >= 0 ? group->ItemIndex() : stored;
}

// A scroll bar at the value's position (the nearer end for a value outside 0 ... 100), and the
// edit at the value itself.
void ShowQuality(QScrollBar* bar, QLineEdit* edit, int32_t value) {
    // Held back so that moving the bar does not set off a change handler that writes the bar's
    // position into the edit. A stored 130 puts the bar at 100 but shows 130, which CheckControls
    // then refuses.
    const QSignalBlocker blocker(bar);
    bar->setValue(std::clamp(value, 0, 100));
    edit->setText(QString::number(value));
}

bool InRange(int64_t value, int64_t low, int64_t high) {
    return value >= low && value <= high;
}

struct TJwkKindTexts {
    const char* Width;
    const char* Spacing;
    const char* Pen;
};
// Jw_cad's own text kinds 1 ... 10, as the grid shows them (width and height alike).
constexpr TJwkKindTexts kJwCadTextKinds[kTextKinds] = {
    {"2.0", "0.0", "1"}, {"2.5", "0.5", "1"}, {"3.0", "0.5", "2"}, {"4.0", "0.5", "2"}, {"5.0", "1.0", "3"},
    {"6.0", "1.0", "3"}, {"7.0", "1.0", "4"}, {"8.0", "1.0", "4"}, {"9.0", "1.0", "5"}, {"10.0", "1.0", "5"}};

// Cut to 0.1 mm.
double Tenths(double value) {
    // Cuts towards zero, not down: 2.57 becomes 2.5 and -0.37 becomes -0.3.
    return std::trunc(value * 10) / 10;
}

} // namespace

// The list has no item for line type 10, so values above it sit one place lower: 9 is item 8, 11
// is item 9 and 18 is item 16. The value 10 and numbers outside the range show the first item.
int32_t LineTypeItemOf(int32_t value, int32_t upperMax) {
    if (value >= 1 && value <= 9) return value - 1;
    if (value >= 11 && value <= upperMax) return value - 2;
    return 0;
}

// The inverse of LineTypeItemOf, stepping over 10: item 8 gives 9 and item 9 gives 11. No
// selection (-1) gives line type 1.
int32_t LineTypeOfItem(int32_t item) {
    if (item < 0) return 1;
    const int32_t value = item + 1;
    return value > 9 ? value + 1 : value;
}

// Colours count from 1 and items from 0. A number outside 1 to count shows the first colour.
int32_t ColorItemOf(int32_t value, int32_t count) {
    return value >= 1 && value <= count ? value - 1 : 0;
}

// Undoes ColorItemOf; a box without a selection gives colour 1.
int32_t ColorOfItem(int32_t item) {
    return item < 0 ? 1 : item + 1;
}

// An empty name is accepted. Dots are refused just when they are the whole name, so "a..b" passes.
bool IsImageSubfolderName(const QString& name) {
    if (name.isEmpty()) return true;
    // The images are copied below the output folder: a name that climbs out of it, or names a
    // drive or a second level, would put them elsewhere.
    if (name == "." || name == "..") return false;
    // Separators, the drive colon and wildcards are among these; the loop below refuses control
    // characters as well.
    static const QString forbidden = QString::fromUtf8("\\/:;,*?\"<>[]|+");
    for (const QChar ch : name)
        if (forbidden.contains(ch) || ch.unicode() < 0x20 || ch.unicode() == 0x7F) return false;
    return true;
}

// The fields are copied back after Cancel too, so the caller has to look at OkPressed before it
// applies them. What can differ after Cancel is the names of the colour and line-type settings
// files.
void TForm2::ShowModal(TForm2Fields& fields) {
    Fields = fields;
    FormShow();
    exec();
    fields = Fields;
}

// Loads every page anew, so edits left from an earlier Cancel do not reappear. OkPressed is
// cleared first and stays false unless Button1Click succeeds.
void TForm2::FormShow() {
    Fields.OkPressed = false;
    RefusedControl = nullptr;
    // The stored page counts from 1, the tab index from 0. Any other number leaves the tab that
    // was open last.
    if (Fields.SettingsPage >= 1 && Fields.SettingsPage <= 5)
        PageControl1->setCurrentIndex(Fields.SettingsPage - 1);
    const TForm2Fields& f = Fields;
    // Page 1.
    Edit1->setText(QString::number(f.PollSeconds));
    SetEditText(Edit6, Number(f.WheelZoomRatio));
    ShowColor(Edit7, LabelA1, f.GrayColor);
    ShowColor(Edit16, LabelA2, f.SelectColor);
    SetEditPath(Edit13, f.JwCadProgram);
    Edit15->setText(QString::number(f.PickSize));
    Edit17->setText(QString::number(f.ThumbMaxElements));
    RadioGroup1->SetItemIndex(f.DisplayMode);
    RadioGroup2->SetItemIndex(f.BackgroundMode);
    RadioGroup3->SetItemIndex(f.WheelReverse);
    RadioGroup4->SetItemIndex(f.DrawOrder);
    RadioGroup5->SetItemIndex(f.ShowAuxLines);
    RadioGroup11->SetItemIndex(f.ShowBasePoint);
    CheckBox5->setChecked(f.Use300Dpi != 0);
    CheckBox10->setChecked(f.WheelCancelsDraw != 0);
    SelectItem(ComboBox1, f.RoundDigits);
    SelectItem(ComboBox2, f.RoundTruncate);
    SelectItem(ComboBox3, f.KeepZeroLength);
    SelectItem(ComboBox4, f.SnapTolerance);
    // Pages 2 and 3.
    SetEditText(Edit5, Number(f.LineTypeUnit));
    RadioGroup6->SetItemIndex(f.JwwPenSource);
    RadioGroup7->SetItemIndex(f.JwwLineTypeSource);
    CheckBox6->setChecked(f.ResetPensOnJwc != 0);
    CheckBox7->setChecked(f.ResetPensOnJws != 0);
    CheckBox8->setChecked(f.ResetLineTypesOnJwc != 0);
    CheckBox9->setChecked(f.ResetLineTypesOnJws != 0);
    // Without shared attributes the grids show the values of a freshly made object. It is a named
    // local because the reference below has to stay valid through both Show calls.
    const TgraAttribute fallback;
    const TgraAttribute& attributes = GraAttribute ? *GraAttribute : fallback;
    ShowPens(attributes);
    ShowLineTypes(attributes);
    // Page 4.
    (f.ImageSizeMode == 1 ? RadioButton2 : RadioButton1)->setChecked(true);
    Edit8->setText(QString::number(f.ImageWidth));
    Edit9->setText(QString::number(f.ImageHeight));
    RadioGroup8->SetItemIndex(f.BmpColorMode);
    RadioGroup9->SetItemIndex(f.ColorReduction);
    RadioGroup10->SetItemIndex(f.TiffCompression);
    CheckBox1->setChecked(f.DitherOnReduction != 0);
    CheckBox2->setChecked(f.GifInterlace != 0);
    CheckBox11->setChecked(f.MetafileFillBack != 0);
    CheckBox13->setChecked(f.ImagesToSubfolder != 0);
    Edit10->setText(QString::number(f.ImageMonoThreshold));
    (f.GifTransparent != 0 ? RadioButton4 : RadioButton3)->setChecked(true);
    (f.JpegProgressive != 0 ? RadioButton6 : RadioButton5)->setChecked(true);
    ShowQuality(ScrollBar1, Edit11, f.JpegQuality);
    (f.FpxMode == 1 ? RadioButton8 : f.FpxMode == 2 ? RadioButton9 : RadioButton7)->setChecked(true);
    ShowQuality(ScrollBar2, Edit12, f.FpxQuality);
    SetEditPath(Edit18, f.ImageSubfolder);
    // Page 5.
    CheckBox3->setChecked(f.QdxLock != 0);
    CheckBox4->setChecked(f.QdxBindBmp != 0);
    CheckBox12->setChecked(f.ExpandRefStrings != 0);
    SetEditText(Edit14, f.QdxPassword);
    // The upper limits differ by format: 6 colours and line types up to 18 for JWC, 9 colours and
    // line types up to 19 for JWW.
    ComboBox5->setCurrentIndex(ColorItemOf(f.IrregularColorJwc, 6));
    ComboBox6->setCurrentIndex(LineTypeItemOf(f.IrregularLineTypeJwc, 18));
    ComboBox7->setCurrentIndex(ColorItemOf(f.IrregularColorJww, 9));
    ComboBox8->setCurrentIndex(LineTypeItemOf(f.IrregularLineTypeJww, 19));
    for (int k = 1; k <= kTextKinds; ++k) {
        // Grid row k holds kind k, which lies at index k - 1 of the table. Row 0 belongs to no
        // kind, as in the other two grids.
        const TJwkTextKind& kind = JwkTextKinds[static_cast<size_t>(k - 1)];
        SetCell(SG03, k, 0, std::to_string(k));
        SetCell(SG03, k, 1, Number(kind.Width));
        SetCell(SG03, k, 2, Number(kind.Height));
        SetCell(SG03, k, 3, Number(kind.Spacing));
        SetCell(SG03, k, 4, std::to_string(kind.Pen));
    }
    // The four import buttons need a JWW document to read from. ImportPens and ImportLineTypes
    // make the same test again before they use the pointer.
    const bool importable = CanImportFromJww(Fields.JwwDoc);
    for (QPushButton* button : {Button5, Button6, Button13, Button14})
        button->setEnabled(importable);
    PageControl1->setFocus();
}

// Column 1 takes the colour number, 3 the line width and 4 the point size; column 2 is not
// written. The table's signals are held back while the cells change, and the view is repainted
// once at the end.
void TForm2::ShowPens(const TgraAttribute& attributes) {
    const QSignalBlocker blocker(SG01);
    for (int32_t i = 0; i < kPenRows; ++i) {
        SetCell(SG01, i + 1, 1, std::to_string(attributes.GetPenColorAt(i)));
        SetCell(SG01, i + 1, 3, Number(attributes.GetPenWidthAt(i)));
        SetCell(SG01, i + 1, 4, Number(attributes.GetPointSizeAt(i)));
    }
    SG01->viewport()->update();
}

void TForm2::ShowLineTypes(const TgraAttribute& attributes) {
    for (int32_t i = 0; i < kLineTypeRows; ++i) {
        TLineTypeValues type;
        type.Amplitude = attributes.GetLineTypeAmplitudeAt(i);
        type.Count = attributes.GetLineTypeCountAt(i);
        // A count beyond the grid's pattern columns is shown as it is, but just as many segments
        // are copied as there are cells.
        for (int32_t j = 0; j < type.Count && j < kPatternCells; ++j)
            type.Segments[static_cast<size_t>(j)] = attributes.GetLineTypeSegmentAt(i, j);
        ShowLineTypeRow(i + 1, type);
    }
}

// Amplitude, count, then the segments from column 3 on. Cells past the count are blanked so that
// nothing remains of a longer pattern: a count of 4 fills columns 3 to 6 and empties the rest.
void TForm2::ShowLineTypeRow(int32_t row, const TLineTypeValues& type) {
    SetCell(SG02, row, 1, Number(type.Amplitude));
    SetCell(SG02, row, 2, std::to_string(type.Count));
    for (int32_t j = 0; j < kPatternCells; ++j)
        SetCell(SG02, row, j + 3,
                j < type.Count ? Number(type.Segments[static_cast<size_t>(j)]) : std::string());
}

// ---- OK and Cancel ----

void TForm2::Refuse(int32_t page, QWidget* control) {
    // The page is turned first, so that the control is visible when it receives the focus.
    PageControl1->setCurrentIndex(page - 1);
    control->setFocus();
    RefusedControl = control;
}

// Stops at the first control out of range, turns to it and returns false. Nothing is stored here,
// so a refused OK leaves Fields and the shared tables as they were. The grids are not checked; the
// Store methods bring their pens, pattern counts and text kinds into range.
bool TForm2::CheckControls() {
    if (!InRange(EditInt(Edit1), 1, 10000)) return Refuse(1, Edit1), false;
    const double ratio = EditFloat(Edit6);
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    if (!(ratio >= 1 && ratio <= 500)) return Refuse(1, Edit6), false;
    const double unit = EditFloat(Edit5);
    // Zero is excluded here, and ImportLineTypes holds the typed unit to the same range.
    if (!(unit > 0 && unit <= 500)) return Refuse(3, Edit5), false;
    for (QLineEdit* edit : {Edit8, Edit9})
        if (!InRange(EditInt(edit), 8, 9999)) return Refuse(4, edit), false;
    if (!InRange(EditInt(Edit10), 0, 255)) return Refuse(4, Edit10), false;
    for (QLineEdit* edit : {Edit11, Edit12})
        if (!InRange(EditInt(edit), 0, 100)) return Refuse(4, edit), false;
    // An empty path means no program is set and passes; any other has to name an existing file.
    if (!Edit13->text().isEmpty() && !FileExists(EditPath(Edit13))) return Refuse(1, Edit13), false;
    if (!InRange(EditInt(Edit15), 0, 99)) return Refuse(1, Edit15), false;
    if (!InRange(EditInt(Edit17), 100, 999999)) return Refuse(1, Edit17), false;
    if (!IsImageSubfolderName(Edit18->text())) return Refuse(4, Edit18), false;
    return true;
}

// All checks come before the first store, so the settings are never taken in part. RefusedControl
// is cleared at the start and afterwards names just the control this press was refused for.
void TForm2::Button1Click() {
    RefusedControl = nullptr;
    if (!CheckControls()) return;
    TakeControls();
    StorePens();
    StoreLineTypes();
    StoreTextKinds();
    Fields.OkPressed = true;
    accept();
}

void TForm2::Button2Click() {
    Fields.OkPressed = false;
    reject();
}

// Reads the controls back in the form FormShow expects. It relies on CheckControls for the ranges
// of the number edits, and has to run after it. A radio group that shows no item keeps the stored
// value.
void TForm2::TakeControls() {
    TForm2Fields& f = Fields;
    f.PollSeconds = EditInt(Edit1);
    f.DisplayMode = ItemOrKept(RadioGroup1, f.DisplayMode);
    f.BackgroundMode = ItemOrKept(RadioGroup2, f.BackgroundMode);
    f.WheelReverse = ItemOrKept(RadioGroup3, f.WheelReverse);
    f.WheelZoomRatio = EditFloat(Edit6);
    f.DrawOrder = ItemOrKept(RadioGroup4, f.DrawOrder);
    // CheckControls does not look at the two colour edits; their numbers are clamped here instead.
    f.GrayColor = ClampColor(EditInt(Edit7));
    f.ShowAuxLines = ItemOrKept(RadioGroup5, f.ShowAuxLines);
    f.JwCadProgram = EditPath(Edit13);
    f.PickSize = EditInt(Edit15);
    f.SelectColor = static_cast<int32_t>(ClampColor(EditInt(Edit16)));
    f.Use300Dpi = CheckBox5->isChecked() ? 1 : 0;
    // SelectItem leaves the box empty for a stored number outside its items. The fixed value then
    // replaces that number instead of carrying it on.
    f.RoundDigits = ItemOr(ComboBox1, 6);
    f.RoundTruncate = ItemOr(ComboBox2, 0);
    f.KeepZeroLength = ItemOr(ComboBox3, 0);
    f.SnapTolerance = ItemOr(ComboBox4, 6);
    f.ThumbMaxElements = EditInt(Edit17);
    f.ShowBasePoint = ItemOrKept(RadioGroup11, f.ShowBasePoint);
    f.WheelCancelsDraw = CheckBox10->isChecked() ? 1 : 0;
    f.JwwPenSource = ItemOrKept(RadioGroup6, f.JwwPenSource);
    f.ResetPensOnJwc = CheckBox6->isChecked() ? 1 : 0;
    f.ResetPensOnJws = CheckBox7->isChecked() ? 1 : 0;
    f.LineTypeUnit = EditFloat(Edit5);
    f.JwwLineTypeSource = ItemOrKept(RadioGroup7, f.JwwLineTypeSource);
    f.ResetLineTypesOnJwc = CheckBox8->isChecked() ? 1 : 0;
    f.ResetLineTypesOnJws = CheckBox9->isChecked() ? 1 : 0;
    f.ImageSizeMode = RadioButton2->isChecked() ? 1 : 0;
    f.ImageWidth = EditInt(Edit8);
    f.ImageHeight = EditInt(Edit9);
    f.BmpColorMode = ItemOrKept(RadioGroup8, f.BmpColorMode);
    f.ColorReduction = ItemOrKept(RadioGroup9, f.ColorReduction);
    f.DitherOnReduction = CheckBox1->isChecked() ? 1 : 0;
    f.ImageMonoThreshold = EditInt(Edit10);
    f.GifInterlace = CheckBox2->isChecked() ? 1 : 0;
    f.GifTransparent = RadioButton4->isChecked() ? 1 : 0;
    f.JpegProgressive = RadioButton6->isChecked() ? 1 : 0;
    f.JpegQuality = EditInt(Edit11);
    f.TiffCompression = ItemOrKept(RadioGroup10, f.TiffCompression);
    // Mode 0 is the remaining case, matching FormShow, which shows RadioButton7 for any mode but 1
    // and 2.
    f.FpxMode = RadioButton8->isChecked() ? 1 : RadioButton9->isChecked() ? 2 : 0;
    f.FpxQuality = EditInt(Edit12);
    f.MetafileFillBack = CheckBox11->isChecked() ? 1 : 0;
    f.ImagesToSubfolder = CheckBox13->isChecked() ? 1 : 0;
    f.ImageSubfolder = EditPath(Edit18);
    f.QdxLock = CheckBox3->isChecked() ? 1 : 0;
    f.QdxBindBmp = CheckBox4->isChecked() ? 1 : 0;
    f.QdxPassword = EditText(Edit14);
    f.IrregularColorJwc = ColorOfItem(ComboBox5->currentIndex());
    f.IrregularLineTypeJwc = LineTypeOfItem(ComboBox6->currentIndex());
    f.IrregularColorJww = ColorOfItem(ComboBox7->currentIndex());
    f.IrregularLineTypeJww = LineTypeOfItem(ComboBox8->currentIndex());
    f.ExpandRefStrings = CheckBox12->isChecked() ? 1 : 0;
}

// Copies the pen grid into the shared attributes, row 1 to pen 0 and so on. Each value is clamped
// on the way, as cells can hold anything typed. Without shared attributes nothing is stored.
void TForm2::StorePens() const {
    if (!GraAttribute) return;
    const TPenTable pens = PenTableOfGrid();
    for (int32_t i = 0; i < kPenRows; ++i) {
        const TPenValues& pen = pens[static_cast<size_t>(i)];
        GraAttribute->SetPenAt(i, ClampColor(pen.Color), ClampPenWidth(pen.Width),
                               ClampPointRadius(pen.PointSize));
    }
}

// Row by row into the shared attributes. The clamped count limits the segments copied, so cells
// filled beyond it are ignored.
void TForm2::StoreLineTypes() const {
    if (!GraAttribute) return;
    const TLineTypeTable types = LineTypeTableOfGrid();
    for (int32_t i = 0; i < kLineTypeRows; ++i) {
        const TLineTypeValues& type = types[static_cast<size_t>(i)];
        const int32_t count = ClampPatternCount(type.Count);
        GraAttribute->SetLineTypeAmplitude(i, type.Amplitude);
        GraAttribute->SetLineTypeCount(i, count);
        for (int32_t j = 0; j < count; ++j)
            GraAttribute->SetLineTypeSegment(i, j, type.Segments[static_cast<size_t>(j)]);
        // Comes after the row's count and segments, so that the update sees the new ones.
        GraAttribute->UpdateLineTypeLength(i);
    }
}

// Writes the shared text kinds. Sizes are first cut to tenths and then clamped, in that order, so
// 0.05 becomes 0 and then 0.1, while 600 becomes 500. A pen of 0 becomes 1 and one of 9 becomes 6.
void TForm2::StoreTextKinds() const {
    for (int k = 1; k <= kTextKinds; ++k) {
        TJwkTextKind& kind = JwkTextKinds[static_cast<size_t>(k - 1)];
        kind.Width = std::clamp(Tenths(CellFloat(SG03, k, 1)), 0.1, 500.0);
        kind.Height = std::clamp(Tenths(CellFloat(SG03, k, 2)), 0.1, 500.0);
        kind.Spacing = std::clamp(Tenths(CellFloat(SG03, k, 3)), -100.0, 500.0);
        kind.Pen = std::clamp(CellInt(SG03, k, 4), 1, 6);
    }
}

// Returns the cells as typed, without clamping; StorePens does that. The table counts from 0 and
// the rows from 1.
TPenTable TForm2::PenTableOfGrid() const {
    TPenTable pens;
    for (int32_t r = 1; r <= kPenRows; ++r)
        pens[static_cast<size_t>(r - 1)] = {CellInt(SG01, r, 1), CellFloat(SG01, r, 3),
                                            CellFloat(SG01, r, 4)};
    return pens;
}

// Reads all pattern cells of a row whatever its count says, and leaves the count itself unclamped.
// Callers that index by it have to limit it first, as StoreLineTypes does.
TLineTypeTable TForm2::LineTypeTableOfGrid() const {
    TLineTypeTable types;
    for (int32_t r = 1; r <= kLineTypeRows; ++r) {
        TLineTypeValues& type = types[static_cast<size_t>(r - 1)];
        type.Amplitude = CellFloat(SG02, r, 1);
        type.Count = CellInt(SG02, r, 2);
        for (int32_t j = 0; j < kPatternCells; ++j)
            type.Segments[static_cast<size_t>(j)] = CellFloat(SG02, r, j + 3);
    }
    return types;
}

// ---- Colours ----

void TForm2::ChooseColorInto(QLineEdit* edit, QLabel* swatch) {
    // The chooser opens at the colour now typed. An empty result leaves edit and swatch alone.
    const std::optional<TColor> chosen = ColorChooser(ClampColor(EditInt(edit)));
    if (!chosen) return;
    edit->setText(QString::number(*chosen));
    if (swatch != nullptr) PaintSwatch(swatch, *chosen);
}

void TForm2::Button17Click() {
    ChooseColorInto(Edit7, LabelA1);
}

void TForm2::Button19Click() {
    ChooseColorInto(Edit16, LabelA2);
}

void TForm2::Edit2DblClick() {
    ChooseColorInto(Edit2, nullptr);
}

// Acts on columns 1 and 2, both of which change the number in column 1. Row 0 is ignored, and so
// is a table without a current cell, whose row is -1.
void TForm2::SG01DblClick() {
    const int row = SG01->currentRow();
    const int column = SG01->currentColumn();
    if (row < 1 || (column != 1 && column != 2)) return;
    const std::optional<TColor> chosen = ColorChooser(ClampColor(CellInt(SG01, row, 1)));
    if (!chosen) return;
    SetCell(SG01, row, 1, std::to_string(*chosen));
    SG01->viewport()->update();
}

// A swatch answers to a single press, a colour edit to a double click. Returning true swallows the
// event, so the edit does not also select text; everything else goes on to QDialog.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    const bool click = event->type() == QEvent::MouseButtonPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if ((watched == LabelA1 && click) || (watched == Edit7 && doubleClick)) {
        Button17Click();
        return true;
    }
    if ((watched == LabelA2 && click) || (watched == Edit16 && doubleClick)) {
        Button19Click();
        return true;
    }
    if (watched == Edit2 && doubleClick) {
        Edit2DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::ScrollBar1Change() {
    Edit11->setText(QString::number(ScrollBar1->value()));
}

void TForm2::ScrollBar2Change() {
    Edit12->setText(QString::number(ScrollBar2->value()));
}

// ---- Pen page ----

void TForm2::PenDefaults(int32_t scheme, const std::string& question) {
    if (!AskYesNo(question)) return;
    // The built-in pens of that scheme, worked out on a copy: the attributes change only with OK
    // (the pens through the grid, the scheme through the caller), so Cancel leaves pens and stored
    // scheme agreeing.
    TgraAttribute scratch = GraAttribute ? *GraAttribute : TgraAttribute();
    // Set before the resets, because the pens they give are those of the scheme in force.
    scratch.SetBackMode(scheme);
    scratch.ResetPenColors();
    scratch.ResetPenWidths();
    scratch.ResetPointSizes();
    ShowPens(scratch);
    // TakeControls reads the background mode from this group, so OK stores the scheme together
    // with the pens shown.
    RadioGroup2->SetItemIndex(scheme);
}

void TForm2::Button3Click() {
    PenDefaults(0, "各線色の色・線幅・点半径を白色背景で初期化します。よろしいですか？"_sjis);
}

void TForm2::Button4Click() {
    PenDefaults(1, "各線色の色・線幅・点半径を黒色背景で初期化します。よろしいですか？"_sjis);
}

// Takes the pens of the open JWW document into the grid, from its printer set or its screen set.
// Pens the document gives no row for keep their cells, and nothing reaches the shared attributes
// before OK.
void TForm2::ImportPens(bool printerSet) {
    if (!CanImportFromJww(Fields.JwwDoc)) return;
    // Uses the check box as it stands now, not the stored setting, so a change made in this
    // session already counts.
    const double dot = JwwPenWidthUnit(*Fields.JwwDoc, CheckBox5->isChecked() ? 1 : 0, PrinterDpiX);
    const auto rows = JwwPenRows(*Fields.JwwDoc, printerSet, dot);
    const QSignalBlocker blocker(SG01);
    for (int32_t i = 0; i < kPenRows; ++i) {
        if (!rows[static_cast<size_t>(i)]) continue;
        const TPenValues& pen = *rows[static_cast<size_t>(i)];
        SetCell(SG01, i + 1, 1, std::to_string(pen.Color));
        SetCell(SG01, i + 1, 3, Number(pen.Width));
        SetCell(SG01, i + 1, 4, Number(pen.PointSize));
    }
    SG01->viewport()->update();
}

void TForm2::Button5Click() {
    ImportPens(false);
}

void TForm2::Button6Click() {
    ImportPens(true);
}

// Fills one column over the rows from the topmost to the bottommost selected, whichever columns
// were selected. Rows between separate ranges are included: selecting rows 2 and 5 fills 2, 3, 4
// and 5. Row 0 is left out, and an empty selection changes nothing.
void TForm2::FillSelection(int32_t column, const std::string& value) {
    const QList<QTableWidgetSelectionRange> ranges = SG01->selectedRanges();
    if (ranges.isEmpty()) return;
    int top = ranges.front().topRow();
    int bottom = ranges.front().bottomRow();
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
    }
    for (int r = std::max(top, 1); r <= bottom && r <= kPenRows; ++r)
        SetCell(SG01, r, column, value);
    SG01->viewport()->update();
}

// This button and the next two clamp before filling, so the grid shows the value that OK would
// store.
void TForm2::Button9Click() {
    FillSelection(1, std::to_string(ClampColor(EditInt(Edit2))));
}

void TForm2::Button10Click() {
    FillSelection(3, Number(ClampPenWidth(EditFloat(Edit3))));
}

void TForm2::Button11Click() {
    FillSelection(4, Number(ClampPointRadius(EditFloat(Edit4))));
}

// An unset chooser behaves like a cancelled one: the empty list makes the callers return.
std::vector<std::string> TForm2::Choose(const TFileChoice& choice) {
    return FileChooser ? FileChooser(choice) : std::vector<std::string>{};
}

// Saves the grid as it stands, including edits not yet confirmed with OK. The extension is
// compared in upper case, so "pens.col" passes and any other kind of file is dropped without a
// message. The name is remembered only once the write has succeeded.
void TForm2::Button7Click() {
    const TFileChoice choice{"色設定を保存"_sjis,
                             FolderWithSlash(Fields.ColorSettingsFile),
                             StoredFileName(Fields.ColorSettingsFile),
                             QtFilterOf("色設定ファイル(*.col)|*.col"),
                             "col",
                             true};
    const std::vector<std::string> chosen = Choose(choice);
    if (chosen.empty() || UpperCaseExtension(chosen.front()) != ".COL") return;
    // A failed write leaves the chosen file as it was.
    if (WriteFileAtomically(chosen.front(), ColorSettingsText(PenTableOfGrid())))
        Fields.ColorSettingsFile = chosen.front();
}

void TForm2::Button8Click() {
    const TFileChoice choice{"色設定を開く"_sjis, FolderWithSlash(Fields.ColorSettingsFile),
                             StoredFileName(Fields.ColorSettingsFile),
                             QtFilterOf("色設定ファイル(*.col)|*.col"), "col"};
    const std::vector<std::string> chosen = Choose(choice);
    if (chosen.empty() || UpperCaseExtension(chosen.front()) != ".COL") return;
    TPenFileTable pens;
    // The file is read into a table of its own first, so a failed read leaves the grid and the
    // remembered name untouched.
    if (!ReadColorSettings(chosen.front(), pens)) return;
    const QSignalBlocker blocker(SG01);
    for (int32_t i = 0; i < kPenRows; ++i) {
        const TPenFileEntry& pen = pens[static_cast<size_t>(i)];
        // Each value is optional: what the file does not give keeps its cell.
        if (pen.Color) SetCell(SG01, i + 1, 1, std::to_string(*pen.Color));
        if (pen.Width) SetCell(SG01, i + 1, 3, Number(*pen.Width));
        if (pen.PointSize) SetCell(SG01, i + 1, 4, Number(*pen.PointSize));
    }
    Fields.ColorSettingsFile = chosen.front();
    SG01->viewport()->update();
}

// ---- Line-type page ----

void TForm2::Button12Click() {
    // There is nothing to reset without the shared attributes. Since the reset is made on them
    // directly, Cancel does not take it back.
    if (!GraAttribute) return;
    // The built-in line types take effect at once: the grid shows them and OK stores them again.
    GraAttribute->ResetLineTypes();
    ShowLineTypes(*GraAttribute);
}

// Fills the line-type grid from the open JWW document, with the pattern lengths scaled by a unit
// worked out from Edit5. That edit is checked first, and a bad value turns to its page and imports
// nothing.
void TForm2::ImportLineTypes(bool printerSet) {
    if (!CanImportFromJww(Fields.JwwDoc)) return;
    const double typed = EditFloat(Edit5);
    if (!(typed > 0 && typed <= 500)) return Refuse(3, Edit5);
    const double unit = JwwLineTypeUnit(*Fields.JwwDoc, CheckBox5->isChecked() ? 1 : 0, typed);
    const auto rows = JwwLineTypeRows(*Fields.JwwDoc, printerSet, unit);
    for (int32_t i = 0; i < kLineTypeRows; ++i) {
        if (rows[static_cast<size_t>(i)]) {
            ShowLineTypeRow(i + 1, *rows[static_cast<size_t>(i)]);
        } else {
            // A line type the document does not give is emptied, from the amplitude in column 1 to
            // the last pattern cell. This differs from ImportPens, which leaves such rows alone.
            for (int c = 1; c < kPatternCells + 3; ++c)
                SetCell(SG02, i + 1, c, {});
        }
    }
}

void TForm2::Button13Click() {
    ImportLineTypes(false);
}

void TForm2::Button14Click() {
    ImportLineTypes(true);
}

// The unit from Edit5 is saved with the table, so that Button16Click can restore both together. As
// with the colours, the name is kept only after a successful write.
void TForm2::Button15Click() {
    const TFileChoice choice{"線種設定を保存"_sjis,
                             FolderWithSlash(Fields.LineTypeSettingsFile),
                             StoredFileName(Fields.LineTypeSettingsFile),
                             QtFilterOf("線種設定ファイル(*.ltp)|*.ltp"),
                             "ltp",
                             true};
    const std::vector<std::string> chosen = Choose(choice);
    if (chosen.empty() || UpperCaseExtension(chosen.front()) != ".LTP") return;
    if (WriteFileAtomically(chosen.front(), LineTypeSettingsText(EditFloat(Edit5), LineTypeTableOfGrid())))
        Fields.LineTypeSettingsFile = chosen.front();
}

void TForm2::Button16Click() {
    const TFileChoice choice{"線種設定を開く"_sjis, FolderWithSlash(Fields.LineTypeSettingsFile),
                             StoredFileName(Fields.LineTypeSettingsFile),
                             QtFilterOf("線種設定ファイル(*.ltp)|*.ltp"), "ltp"};
    const std::vector<std::string> chosen = Choose(choice);
    if (chosen.empty() || UpperCaseExtension(chosen.front()) != ".LTP") return;
    TLineTypeFile file;
    // Nothing on the page changes unless the whole file could be read.
    if (!ReadLineTypeSettings(chosen.front(), file)) return;
    if (file.UnitText) SetEditText(Edit5, *file.UnitText);
    for (int32_t i = 0; i < kLineTypeRows; ++i) {
        const TLineTypeFileEntry& type = file.Types[static_cast<size_t>(i)];
        SetCell(SG02, i + 1, 1, Number(type.Amplitude));
        SetCell(SG02, i + 1, 2, std::to_string(type.Count));
        for (int32_t m = 0; m < kPatternCells; ++m) {
            // A segment the file lacks blanks its cell, so the old pattern does not show through
            // behind a shorter one.
            const std::optional<double>& value = type.Segments[static_cast<size_t>(m)];
            SetCell(SG02, i + 1, m + 3, value ? Number(*value) : std::string());
        }
    }
    Fields.LineTypeSettingsFile = chosen.front();
}

// ---- Other buttons ----

void TForm2::Button18Click() {
    const std::string current = EditPath(Edit13);
    const TFileChoice choice{"起動JWWの指定"_sjis, FolderWithSlash(current), StoredFileName(current),
                             QtFilterOf("JW_WIN(*.exe)|*.exe"), "exe"};
    const std::vector<std::string> chosen = Choose(choice);
    if (chosen.empty()) return;
    // A file that is not an .exe empties the edit, which CheckControls accepts as no program.
    // Cancelling has already returned above and keeps the old path.
    SetEditPath(Edit13, UpperCaseExtension(chosen.front()) == ".EXE" ? chosen.front() : std::string());
}

// Writes the standard values into the grid alone; the shared text kinds follow with OK. Width
// serves for the height as well, so kind 10 gets 10.0 by 10.0, spacing 1.0 and pen 5.
void TForm2::Button20Click() {
    if (!AskYesNo("文字種設定をJw_cad標準値でセットします。よろしいですか？"_sjis)) return;
    for (int k = 1; k <= kTextKinds; ++k) {
        const TJwkKindTexts& kind = kJwCadTextKinds[k - 1];
        SetCell(SG03, k, 1, kind.Width);
        SetCell(SG03, k, 2, kind.Width);
        SetCell(SG03, k, 3, kind.Spacing);
        SetCell(SG03, k, 4, kind.Pen);
    }
}

} // namespace karvo
