#pragma once
// The save dialog of every writing command: one non-native QFileDialog in save mode, set up anew by
// each command. Qt's own overwrite question is off: the commands ask it themselves, after their
// other checks, so that a refused target is never asked about.

#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace karvo {

// What a command sets before it shows the dialog. Texts are Shift-JIS; paths native.
struct TSaveDialogSetup {
    // Pairs of caption and patterns, all separated by "|", patterns by ";":
    // "CSV File(*.csv)|*.csv|TXT File(*.txt)|*.txt".
    std::string Filter;
    // Added to a chosen name that has no extension of its own; without its dot.
    std::string DefaultExt;
    // The folder shown first; empty keeps the folder the dialog shows.
    std::string InitialFolder;
    // The proposed file name.
    std::string FileName;
    // The filter selected first, counted from 1.
    int FilterIndex = 1;
    // The window title; empty keeps Qt's.
    std::string Title;
};

// The dialog, not yet set up: save mode, non-native, no overwrite question, filter captions shown
// as the commands write them.
QFileDialog* NewSaveDialog(QWidget* parent);

// Applies `setup` to the dialog; each filter becomes "caption (patterns)", as the open dialog has
// them ("CSV File(*.csv) (*.csv)").
void SetUpSaveDialog(QFileDialog& dialog, const TSaveDialogSetup& setup);

// Shows the dialog modally; the chosen path, or nothing when it was cancelled.
std::optional<std::string> RunSaveDialog(QFileDialog& dialog);

} // namespace karvo
