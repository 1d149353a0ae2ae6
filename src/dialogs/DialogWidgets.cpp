/*
 * Builds the labels, buttons, edits and grids of the dialogs and moves their texts between Qt's
 * strings and the program's Shift-JIS. Numbers are read through the same Shift-JIS text as
 * EditText gives, while paths go through the file-system conversions instead. Grid cells are read
 * and written through items that NewGrid creates up front.
 */
#include "dialogs/DialogWidgets.h"

#include "foundation/Func_.h"
#include "platform/Cp932.h"
#include "platform/Files.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace karvo {

QLabel* NewLabel(const char* utf8, QWidget* parent) {
    return new QLabel(Utf8(utf8), parent);
}

QPushButton* NewButton(const char* utf8, QWidget* parent) {
    auto* button = new QPushButton(Utf8(utf8), parent);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter in an edit
    // would then click it.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* NewEdit(QWidget* parent, int width, int maxLength) {
    auto* edit = new QLineEdit(parent);
    // A width of 0 or less leaves the width to the layout.
    if (width > 0) edit->setFixedWidth(width);
    edit->setMaxLength(maxLength);
    return edit;
}

QTableWidget* NewGrid(int rows, int columns, std::initializer_list<int> widths, bool withHeadings,
                      QWidget* parent) {
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    int column = 0;
    int last = 0;
    // The last width given serves for the remaining columns: 4 columns with {60, 40} become 60,
    // 40, 40, 40.
    for (const int width : widths) {
        grid->setColumnWidth(column++, width);
        last = width;
    }
    for (; column < columns; ++column)
        grid->setColumnWidth(column, last);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A new QTableWidget has no items, and SetCell skips a cell without one, so every cell
            // gets its item here; the grid owns them.
            auto* item = new QTableWidgetItem;
            if (withHeadings && (r == 0 || c == 0)) {
                // Enabled alone, without the selectable and editable flags, keeps a heading from
                // being selected or typed over, while SetCell can still change its text.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(grid->palette().button());
            }
            grid->setItem(r, c, item);
        }
    }
    return grid;
}

void SetCell(QTableWidget* grid, int row, int column, const std::string& sjis) {
    if (QTableWidgetItem* item = grid->item(row, column)) item->setText(Cp932ToQString(sjis));
}

std::string CellText(const QTableWidget* grid, int row, int column) {
    // The item is null for a cell outside the grid, which then reads as an empty text.
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? QStringToCp932(item->text()) : std::string();
}

std::string EditText(const QLineEdit* edit) {
    return QStringToCp932(edit->text());
}

int32_t EditInt(const QLineEdit* edit) {
    return StrToIntZero(EditText(edit));
}

double EditFloat(const QLineEdit* edit) {
    return StrToFloatZero(EditText(edit));
}

void SetEditText(QLineEdit* edit, const std::string& sjis) {
    edit->setText(Cp932ToQString(sjis));
}

std::string EditPath(const QLineEdit* edit) {
    return FromFsPath(edit->text().toStdString());
}

void SetEditPath(QLineEdit* edit, const std::string& path) {
    edit->setText(ToShownText(path));
}

} // namespace karvo
