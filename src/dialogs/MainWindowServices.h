#pragma once
// What the settings, printing, thumbnail and batch dialogs may ask of the main window. The main
// window implements it and hands itself to each dialog; nothing in this folder includes a
// main-window header.
//
// Each issue that builds a dialog adds the routines its dialog calls (the save and conversion
// workers of the batch run, the clipboard copy of the thumbnail browser ...).

#include <string>

namespace karvo {

class TMainWindowServices {
public:
    virtual ~TMainWindowServices() = default;

    // Opens the file by its extension exactly as File > Open does. Afterwards CurrentDrawingFile
    // equals `path` only when the file was opened (or was the open drawing already).
    virtual void OpenDrawingFile(const std::string& path) = 0;
    // The open drawing's path; empty when none is open.
    virtual const std::string& CurrentDrawingFile() const = 0;
    // A Shift-JIS text in the main window's status panel 1, painted at once (the dialogs show
    // progress there during long work).
    virtual void ShowStatusMessage(const std::string& text) = 0;
};

} // namespace karvo
