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
    std::vector<std::string> Calls;
    std::function<TOpenOutcome(const std::string& path)> Outcome;
    std::function<bool(const std::string& worker, const std::string& path)> Result;
    int32_t BmpMode = 0;
    std::string Current;
    std::vector<std::string> StatusTexts;

    void OpenDrawingFile(const std::string& path) override { OpenDrawing(path); }
    TOpenOutcome OpenDrawing(const std::string& path) override {
        Calls.push_back("Open " + path);
        const TOpenOutcome outcome = Outcome ? Outcome(path) : TOpenOutcome::Read;
        if (outcome != TOpenOutcome::Refused) Current = path;
        return outcome;
    }
    const std::string& CurrentDrawingFile() const override { return Current; }
    void ShowStatusMessage(const std::string& text) override { StatusTexts.push_back(text); }
    int32_t BmpColorMode() const override { return BmpMode; }

private:
    bool Work(const std::string& worker, const std::string& path, const std::string& arguments = {}) {
        Calls.push_back(worker + " " + arguments + path);
        return Result ? Result(worker, path) : true;
    }
};

} // namespace karvo::test
