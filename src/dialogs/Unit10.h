#pragma once
// The thumbnail print "サムネイル表示印刷": the drawing files of one folder printed as index sheets,
// each page a grid of 4..20 x 4..20 framed thumbnails labelled with their file names, chosen by
// folder, kind and name mask. A preview draws the first sheet into a small picture. It hands nothing
// back to the main window.

#include "dialogs/FolderChooser.h"
#include "dialogs/Form10Fields.h"
#include "dialogs/ThumbnailRender.h"

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace karvo {

// Where the thumbnails of a sheet lie, in printer pixels.
struct TIndexSheetLayout {
    int32_t Gap = 0;        // G, between neighbouring cells
    int32_t NameHeight = 0; // N, the labels' character height, even and at least 8
    int32_t CellWidth = 0;
    int32_t CellHeight = 0;
    bool operator==(const TIndexSheetLayout&) const = default;
};

// A page of pageWidthPx x pageHeightPx pixels, pageWidthMm wide, the name height and the gap in
// millimetres as typed (held to 1..20 and 0..20), columns x rows cells.
TIndexSheetLayout IndexSheetLayoutOf(int32_t pageWidthPx, int32_t pageHeightPx, double pageWidthMm,
                                     double nameHeightMm, double gapMm, int32_t columns, int32_t rows);
// The top-left corner of the cell in column i and row j (both from 0).
TPixelPoint IndexCellCorner(const TIndexSheetLayout& layout, int32_t i, int32_t j);

class TForm10 : public QDialog {
public:
    explicit TForm10(QWidget* parent = nullptr);
    ~TForm10() override;

    TForm10Fields Fields;
    // The file names (without folder) to print (ListBox1).
    std::vector<std::string> Files;

    void ShowModal(TForm10Fields& fields);

    void FormShow();
    void FormClose();
    void ListDrawingFiles(int32_t kind, const std::string& folder);
    void ShowPrinterInfo();
    void Button1Click();   // printer set-up
    void Button2Click();   // print
    void Button4Click();   // preview
    void Button5Click();   // folder
    void ComboBox3Click(); // relist

    // The folder listed (Edit1), ending in "/"; empty for the process's current folder.
    const std::string& Folder() const { return folder_; }
    void SetFolder(const std::string& folder);
    // The preview picture Image1 shows.
    const QImage& PreviewImage() const { return preview_; }

    // The folder chooser; tests put a fake in its place. Empty when the user cancels.
    std::function<std::optional<TFolderChoice>(const std::string& folder, int32_t kind)> ChooseFolder;

    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QLabel* LabelA1;
    QLabel* LabelA2;
    QLabel* LabelA3;
    QLabel* LabelA4;
    QComboBox* ComboBox1; // columns, 4..20
    QComboBox* ComboBox2; // rows, 4..20
    QComboBox* ComboBox3; // kind 1..9
    QLineEdit* Edit1;     // folder, read-only
    QLineEdit* Edit2;     // name mask
    QLineEdit* Edit3;     // name height, mm
    QLineEdit* Edit4;     // gap, mm
    QCheckBox* CheckBox1; // sort by name
    QCheckBox* CheckBox2; // all sheets in one document
    QCheckBox* CheckBox3; // detailed display
    QLabel* Label8;
    QLabel* Label9;
    QScrollArea* ScrollBox1;
    QLabel* Image1;

private:
    int32_t Columns() const;
    int32_t Rows() const;
    std::string Mask() const;
    void SetButtonsEnabled(bool enabled);
    void ShowNote();
    void ClearPreview();
    // The thumbnail of file `name` on a picture of width x height, filled with the background first.
    QImage Thumbnail(const std::string& name, int32_t width, int32_t height, uint8_t drawMode);

    std::string folder_;
    QImage preview_;
    std::unique_ptr<TThumbnailDocuments> docs_;
};

// The dialog the main window creates at start.
inline TForm10* Form10 = nullptr;

} // namespace karvo
