/*
 * Stands in for the main window so that a test can drive a dialog and then check what it asked
 * for. Opens and workers add their line to Calls before Outcome or Result is asked for the answer,
 * so refused and failing calls are listed as well. The workers share one path through Work. A test
 * sets the answers first and reads the lists afterwards.
 */
#pragma once
// A main window for the dialog tests: its open routine answers as the test says (a file is read
// by default) and its workers record their calls ("SaveAsV420 /out/x.jww") and succeed unless the
// test says otherwise. Nothing is opened or written.

#include "dialogs/MainWindowServices.h"

#include <functional>
#include <string>
#include <vector>

namespace karvo::test {

class FakeMainWindowServices : public TMainWindowServices {
public:
    // In order of the calls: the worker, what it takes besides the path, then the path, as in
    // "SaveBitmapFile 2 /out/x.bmp" or "ConvertBmpToGif /a.bmp /b.gif".
    std::vector<std::string> Calls;
    std::function<TOpenOutcome(const std::string& path)> Outcome;
    // Gets the worker's name and its path, which is the target for a conversion; the source or
    // number shows in Calls alone.
    std::function<bool(const std::string& worker, const std::string& path)> Result;
    int32_t BmpMode = 0;
    std::string Current;
    std::vector<std::string> StatusTexts;

    // Recorded as "Open" too, so Calls does not tell the two open routines apart; the outcome is
    // dropped.
    void OpenDrawingFile(const std::string& path) override { OpenDrawing(path); }
    TOpenOutcome OpenDrawing(const std::string& path) override {
        Calls.push_back("Open " + path);
        const TOpenOutcome outcome = Outcome ? Outcome(path) : TOpenOutcome::Read;
        // A refused open leaves the earlier drawing current; any other outcome moves on to the new
        // path.
        if (outcome != TOpenOutcome::Refused) Current = path;
        return outcome;
    }
    const std::string& CurrentDrawingFile() const override { return Current; }
    void ShowStatusMessage(const std::string& text) override { StatusTexts.push_back(text); }
    int32_t BmpColorMode() const override { return BmpMode; }
    // Takes no path, so the current drawing's is recorded; with none, the entry is the name and a
    // blank.
    bool CopyToJwwClipboard() override { return Work("CopyToJwwClipboard", Current); }

    bool SaveAsV420(const std::string& path) override { return Work("SaveAsV420", path); }
    bool SaveZahyoCsv(const std::string& path) override { return Work("SaveZahyoCsv", path); }
    bool SaveZahyoTxt(const std::string& path) override { return Work("SaveZahyoTxt", path); }
    bool SaveWithRelativeImagePaths(const std::string& path) override {
        return Work("SaveWithRelativeImagePaths", path);
    }
    bool SaveJwwAsJws(const std::string& path) override { return Work("SaveJwwAsJws", path); }
    bool SaveJwcAsJww(const std::string& path) override { return Work("SaveJwcAsJww", path); }
    bool SaveJwkAsJws(const std::string& path) override { return Work("SaveJwkAsJws", path); }
    bool SaveJwcAsJws(const std::string& path) override { return Work("SaveJwcAsJws", path); }
    bool SaveBitmapFile(int32_t format, const std::string& path) override {
        return Work("SaveBitmapFile", path, std::to_string(format) + " ");
    }
    bool SaveMetafile(int32_t kind, const std::string& path) override {
        return Work("SaveMetafile", path, std::to_string(kind) + " ");
    }
    bool ConvertBmpToGif(const std::string& source, const std::string& target) override {
        return Work("ConvertBmpToGif", target, source + " ");
    }
    bool ConvertBmpToPng(const std::string& source, const std::string& target) override {
        return Work("ConvertBmpToPng", target, source + " ");
    }
    bool ConvertBmpToJpeg(const std::string& source, const std::string& target) override {
        return Work("ConvertBmpToJpeg", target, source + " ");
    }
    bool ConvertBmpToTiff(const std::string& source, const std::string& target) override {
        return Work("ConvertBmpToTiff", target, source + " ");
    }
    bool ConvertBmpToFpx(const std::string& source, const std::string& target) override {
        return Work("ConvertBmpToFpx", target, source + " ");
    }
    bool ConvertBmpToPcx(const std::string& source, const std::string& target) override {
        return Work("ConvertBmpToPcx", target, source + " ");
    }

private:
    // `arguments` goes directly before the path, so a caller that passes any ends it with a blank.
    bool Work(const std::string& worker, const std::string& path, const std::string& arguments = {}) {
        Calls.push_back(worker + " " + arguments + path);
        return Result ? Result(worker, path) : true;
    }
};

} // namespace karvo::test
