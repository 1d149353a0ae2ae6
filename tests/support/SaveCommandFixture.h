#pragma once
// The main window under test for the writing commands: the save dialog answered from a list of
// paths (none left: cancelled) with every setup it was given recorded, and every text the status
// panel 1 showed.

#include "mainwindow/Unit1.h"
#include "support/MainWindowFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace karvo::test {

class SaveCommandTest : public MainWindowTest {
protected:
    // Starts the window with the hooks in place and opens `path` (which must open).
    TForm1& StartAndOpen(const std::string& path) {
        TForm1& w = Start();
        w.SaveDialogAnswer = [this](const TSaveDialogSetup& setup) -> std::optional<std::string> {
            setups_.push_back(setup);
            if (answers_.empty()) return std::nullopt;
            std::string chosen = answers_.front();
            answers_.erase(answers_.begin());
            return chosen;
        };
        w.StatusTextShown = [this](int panel, const std::string& text) {
            if (panel == 1) statuses_.push_back(text);
        };
        w.OpenDrawingFile(path);
        EXPECT_EQ(w.CurrentFile, path);
        statuses_.clear();
        return w;
    }
    // True when status panel 1 showed `text` at some time.
    bool Showed(const std::string& text) const {
        for (const std::string& shown : statuses_)
            if (shown == text) return true;
        return false;
    }

    std::vector<std::string> answers_;
    std::vector<TSaveDialogSetup> setups_;
    std::vector<std::string> statuses_;
};

} // namespace karvo::test
