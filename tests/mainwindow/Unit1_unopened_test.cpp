// A file that cannot be opened at all, named on the command line or chosen to open: status panel 1
// says why and nothing else changes.
#include "mainwindow/Unit1.h"

#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "support/MainWindowFixture.h"

#include <filesystem>
#include <sys/stat.h>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

struct UnopenedCase {
    std::string label;
    std::string name;
    std::function<void(const std::string&)> make; // makes what the name names; nothing when empty
    std::string status;                           // UTF-8
};

const std::string kNotFound = "ファイルが見つかりません。";
const std::string kNotADrawing = "図面ファイルではありません。";

std::vector<UnopenedCase> Cases() {
    return {
        {"missing", "missing.jww", {}, kNotFound},
        {"missing_of_no_known_kind", "missing.txt", {}, kNotFound},
        {"folder", "folder.jww", [](const std::string& p) { std::filesystem::create_directory(p); },
         kNotADrawing},
        {"fifo", "pipe.jww", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, kNotADrawing},
        {"empty", "empty.jww", [](const std::string& p) { WriteBytes(p, ""); }, kNotADrawing},
        {"no_known_kind", "notes.txt", [](const std::string& p) { WriteBytes(p, "JwwData."); }, kNotADrawing},
        {"wrong_signature", "fake.jww", [](const std::string& p) { WriteBytes(p, "NotAJww.and more"); },
         kNotADrawing},
    };
}

class UnopenedTest : public MainWindowTest, public testing::WithParamInterface<UnopenedCase> {
protected:
    std::string Make() {
        const std::string path = DrawingPath(GetParam().name);
        if (GetParam().make) GetParam().make(path);
        return path;
    }
};

TEST_P(UnopenedTest, OnTheCommandLineTheStatusPanelSaysWhy) {
    TForm1& w = StartBeforeEvents({Make()});
    // A file that passes the first look is tried at the first tick.
    if (w.Timer1Running()) w.Timer1Timer();
    EXPECT_EQ(w.StatusText(1), Utf8ToCp932(GetParam().status));
    EXPECT_TRUE(w.CurrentFile.empty());
    EXPECT_EQ(w.Caption(), "KARVO");
    EXPECT_TRUE(notices_.empty());
}

TEST_P(UnopenedTest, ChosenToOpenItLeavesTheOpenDrawingAsItWas) {
    const std::string open = CopyTestData("Test1.jww", "open.jww");
    TForm1& w = Start();
    w.OpenDrawingFile(open);
    const std::string caption = w.Caption();
    const int64_t lines = w.JwwDoc->LineCount;
    w.OpenDrawingFile(Make());
    EXPECT_EQ(w.StatusText(1), Utf8ToCp932(GetParam().status));
    EXPECT_EQ(w.CurrentFile, open);
    EXPECT_EQ(w.Caption(), caption);
    EXPECT_EQ(w.JwwDoc->LineCount, lines);
    EXPECT_TRUE(notices_.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, UnopenedTest, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.label; });

} // namespace
