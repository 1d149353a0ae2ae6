#pragma once
// The file-list editor of the batch print and batch processing windows: the numbered table of
// drawing files with its buttons (add, insert, delete, up, down, choose files, clear, save and load
// a ".flist"). Its folders are the windows' BatchInputFolder and BatchListFolder.

#include "dialogs/BatchFileList.h"
#include "dialogs/DialogChoosers.h"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTableView;

namespace karvo {

class TBatchListModel;

class TBatchListEditor : public QWidget {
public:
    explicit TBatchListEditor(QWidget* parent);

    TBatchFileList& List() { return list_; }
    const TBatchFileList& List() const { return list_; }
    // The table shows the list as it is now and marks its current row.
    void Refresh();

    void StringGrid1DblClick(); // also "ファイル"
    void Button1Click();        // add
    void Button2Click();        // insert
    void Button3Click();        // delete
    void Button4Click();        // up
    void Button5Click();        // down
    void Button10Click();       // clear all
    void Button11Click();       // save
    void Button12Click();       // load
    // Makes a row current and shows it (the runs walk the rows).
    void SelectRow(int32_t row);
    // A run disables every button, loading and saving too: the run reads the list row by row.
    void SetButtonsEnabled(bool enabled);

    std::string BatchInputFolder;
    std::string BatchListFolder;
    // The drawing-file chooser's filter (Qt's form, UTF-8).
    std::string FileFilter;
    TFileChooser FileChooser;
    // Where a failed save or load says so: the window's status bar.
    std::function<void(const std::string&)> ShowStatus;

    QLabel* Panel1;
    QTableView* StringGrid1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button10;
    QPushButton* Button11;
    QPushButton* Button12;

private:
    void TakeCurrentRow();
    std::vector<std::string> Choose(const TFileChoice& choice);
    // The chosen ".flist" path, ".flist" added when it has no extension; empty for another one.
    std::string FileListPath(const std::string& chosen);

    TBatchFileList list_;
    TBatchListModel* model_;
};

} // namespace karvo
