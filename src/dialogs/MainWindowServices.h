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

    // Batch workers: each writes what the open drawing makes at `path` and returns true when the
    // file was written; a failed write leaves what was at `path` as it was.
    // Version 420 by the path's extension (JWW, JWS, ".1"; false for any other).
    virtual bool SaveAsV420(const std::string& path) = 0;
    // The open drawing's coordinate text, comma- or tab-separated.
    virtual bool SaveZahyoCsv(const std::string& path) = 0;
    virtual bool SaveZahyoTxt(const std::string& path) = 0;
    // The open JWW drawing with its images copied beside `path` and referred to relatively.
    virtual bool SaveWithRelativeImagePaths(const std::string& path) = 0;
    // The open JWW or QDX drawing as a JWS symbol.
    virtual bool SaveJwwAsJws(const std::string& path) = 0;
    // The open JWC drawing converted into a JWW drawing or a JWS symbol, the open JWK symbol into a
    // JWS symbol.
    virtual bool SaveJwcAsJww(const std::string& path) = 0;
    virtual bool SaveJwkAsJws(const std::string& path) = 0;
    virtual bool SaveJwcAsJws(const std::string& path) = 0;
    // The image job: the open drawing as a BMP of a pixel format, converted from a BMP, or as a
    // metafile (kind 0 WMF, 1 EMF).
    virtual bool SaveBitmapFile(int32_t formatIndex, const std::string& path) = 0;
    virtual bool ConvertBmpToGif(const std::string& source, const std::string& target) = 0;
    virtual bool ConvertBmpToPng(const std::string& source, const std::string& target) = 0;
    virtual bool ConvertBmpToJpeg(const std::string& source, const std::string& target) = 0;
    virtual bool ConvertBmpToTiff(const std::string& source, const std::string& target) = 0;
    virtual bool ConvertBmpToFpx(const std::string& source, const std::string& target) = 0;
    virtual bool ConvertBmpToPcx(const std::string& source, const std::string& target) = 0;
    virtual bool SaveMetafile(int32_t kind, const std::string& path) = 0;
    // Copies the open drawing onto the clipboard in the JWW clipboard format, as Edit > Copy does;
    // false when nothing was copied.
    virtual bool CopyToJwwClipboard() = 0;
};

} // namespace karvo
