#pragma once
// Small builders the settings and batch dialogs share: widgets with UTF-8 captions, and string
// grids whose first row and column are fixed, read-only headings (row r, column c of the grid is
// cell (r, c) of the original string grid). Cell texts are Shift-JIS.

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace karvo {

inline QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}
QLabel* NewLabel(const char* utf8, QWidget* parent);
// A button that Enter in an edit does not press.
QPushButton* NewButton(const char* utf8, QWidget* parent);
QLineEdit* NewEdit(QWidget* parent, int width, int maxLength = 32767);

// rows x columns cells with these column widths; `withHeadings` makes row 0 and column 0 fixed.
QTableWidget* NewGrid(int rows, int columns, std::initializer_list<int> widths, bool withHeadings,
                      QWidget* parent);
void SetCell(QTableWidget* grid, int row, int column, const std::string& sjis);
std::string CellText(const QTableWidget* grid, int row, int column);

// An edit's text as Shift-JIS, and a number or text shown in it.
std::string EditText(const QLineEdit* edit);
int32_t EditInt(const QLineEdit* edit);
double EditFloat(const QLineEdit* edit);
void SetEditText(QLineEdit* edit, const std::string& sjis);
// An edit holding a path: the program's path and back (file names convert at the system boundary).
std::string EditPath(const QLineEdit* edit);
void SetEditPath(QLineEdit* edit, const std::string& path);

} // namespace karvo
