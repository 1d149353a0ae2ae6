#pragma once
// What the settings, printing, thumbnail and batch dialogs may ask of the main window. The main
// window implements it and hands itself to each dialog; nothing in this folder includes a
// main-window header.
//
// Each issue that builds a dialog adds the routines its dialog calls (the save and conversion
// workers of the batch run, the clipboard copy of the thumbnail browser ...).

#include <cstdint>
#include <string>

namespace karvo {

// What became of a file the main window was asked to open.
enum class TOpenOutcome {
    Refused,    // not opened: unknown extension, missing, or not a drawing of its kind
    ReadInPart, // opened with what could be read (the notice was shown)
    Read,       // opened whole
};

class TMainWindowServices {
public:
    virtual ~TMainWindowServices() = default;

    // Opens the file by its extension exactly as File > Open does. Afterwards CurrentDrawingFile
    // equals `path` only when the file was opened (or was the open drawing already).
    virtual void OpenDrawingFile(const std::string& path) = 0;
    // The same, telling what became of the file. A refused file leaves the previous drawing open
    // (and CurrentDrawingFile may still equal `path`, when that was the open drawing).
    virtual TOpenOutcome OpenDrawing(const std::string& path) = 0;
    // The open drawing's path; empty when none is open.
    virtual const std::string& CurrentDrawingFile() const = 0;
    // A Shift-JIS text in the main window's status panel 1, painted at once (the dialogs show
    // progress there during long work).
    virtual void ShowStatusMessage(const std::string& text) = 0;
    // [File] IMGBP: the pixel format of a BMP export, 0 device, 1 ... 5 4, 8, 16, 24, 32 bits.
    virtual int32_t BmpColorMode() const = 0;
};

} // namespace karvo
