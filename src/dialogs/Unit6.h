#pragma once
// The batch processing window: one of six jobs (version-420 save, image files, coordinate files,
// JWC/JWK to JWW/JWS, JWC/JWW/QDX to JWS, relative image paths) over a list of drawing files. Each
// file is opened in the main window and written by the main window's own workers, beside its
// source or into one chosen folder, with one result line per file in the status bar.

#include "dialogs/DialogChoosers.h"
#include "dialogs/Form6Fields.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace karvo {

class TBatchListEditor;
class TMainWindowServices;

// A file name with its extension replaced by `extension` (with the dot), or added when it has none.
std::string WithExtension(const std::string& path, const std::string& extension);
// The work bitmap of the converted image formats: "tmp.bmp" in this program's own scratch folder,
// so two programs running batches never share it.
std::string WorkBitmapPath();

class TForm6 : public QDialog {
public:
    explicit TForm6(QWidget* parent = nullptr);

    TForm6Fields Fields;
    // The main window, which opens and writes each listed file.
    TMainWindowServices* Services = nullptr;
    // The output-folder chooser; tests replace it.
    TFileChooser FolderChooser;
    // The result line of every row the last run processed, in row order.
    std::vector<std::string> ResultLines;

    // Shows the window modally with these fields and hands the edited ones back into them.
    void ShowModal(TForm6Fields& fields);

    void FormShow();
    void FormClose();
    void Button7Click(); // start
    void Button8Click(); // output folder
    void Button9Click(); // close

    TBatchListEditor* List;
    QLabel* StatusBar1;
    QRadioButton* RadioButton1; // beside each source
    QRadioButton* RadioButton2; // into the chosen folder
    QPushButton* Button8;
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QPushButton* Button7;
    QPushButton* Button9;

private:
    bool CheckStart();
    // The chosen folder, ending in "/".
    std::string OutputFolder() const;
    void SetStatus(const std::string& text);
    void SetButtonsEnabled(bool enabled);
};

// The window the main window creates at start.
inline TForm6* Form6 = nullptr;

} // namespace karvo
