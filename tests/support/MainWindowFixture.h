#pragma once
// The main window under test: a QApplication on the offscreen platform, a work folder of its own
// (KARVO_HOME), the memo window, message boxes recorded and answered instead of shown, Escape up, and a
// folder for the drawings a test opens. Each test starts its own window; the program-wide state is the
// window's to set up.

#include "foundation/ViewMath.h"
#include "mainwindow/Unit1.h"
#include "mainwindow/UnitMemo.h"
#include "platform/Messages.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace karvo::test {

// Creates the widget application object on first use; later calls do nothing.
void EnsureWidgetApp();

// Handles pending events until `done` holds or `ms` milliseconds have passed; returns `done()`.
bool WaitUntil(const std::function<bool()>& done, int ms);

// The view window is `expected`: every edge and the scale agree to a few units in the last place.
void ExpectWindow(const TViewWindow& expected, const char* what);

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the window with these command-line arguments and shows it (the start-up runs), then lets
    // the pending events in.
    TForm1& Start(std::vector<std::string> arguments = {});
    // The same without letting any event in: no timer has fired yet, however long the start took on a
    // busy machine.
    TForm1& StartBeforeEvents(std::vector<std::string> arguments = {});
    // Asks the window to close, as the user would; true when it closed.
    bool Close();
    TForm1& Window() { return *window_; }

    // The work folder, ending in "/".
    const std::string& Home() const { return home_.Path(); }
    // A file of tests/data copied into the drawings folder under `name`; returns its path.
    std::string CopyTestData(const std::string& source, const std::string& name);
    std::string DrawingPath(const std::string& name) const { return drawings_.Path() + name; }

    // The states of the seven save and convert items, in the order of FileItemStatesFor.
    std::array<bool, 7> FileItemStates();

    // The lines of the report file "tempo.txt" of the work folder, without their CR LF.
    std::vector<std::string> ReportLines() const;

    // Pixels of the paint box that differ from its background colour.
    int64_t PaintedPixels() const;

    // The texts of every message box, and each box's kind and text; questions get `answer_`.
    std::vector<std::string> notices_;
    std::vector<std::pair<TMessageKind, std::string>> messages_;
    TMessageAnswer answer_ = TMessageAnswer::No;

private:
    ScratchFolder home_;
    ScratchFolder drawings_;
    std::unique_ptr<TFmMemo> memo_;
    std::unique_ptr<TForm1> window_;
};

} // namespace karvo::test
