// A file that cannot be opened at all, named on the command line or chosen to open: status panel 1
// says why and nothing else changes.
#include "mainwindow/Unit1.h"

#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "support/ClipFixture.h"
#include "support/FileAccessAsUser.h"
#include "support/JwcFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <algorithm>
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
        std::string path = DrawingPath(GetParam().name);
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

// A sound drawing of each kind that the user may not read (mode 000): the panel says it cannot be
// read, not that it is no drawing; once readable it opens.
struct UnreadableCase {
    std::string name;
    std::function<std::string()> bytes;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Sample(const std::string& name) {
    return std::string(KARVO_TEST_DATA) + "/" + name;
}

std::vector<UnreadableCase> UnreadableCases() {
    return {
        {"plan.jww", [] { return ReadTestFile(Sample("Test1.jww")); }},
        {"plan.jws", [] { return JwsFramedDrawing(Sample("2blocks.jww"), JwsHeaderOf(600)); }},
        {"plan.1", [] { return ClipFramedDrawing(Sample("2blocks.jww"), ClipHeadOf()); }},
        {"plan.qdx", OneLineQdxBytes},
        {"plan.jwc",
         [] {
             JwcFixture f;
             f.Lines.push_back({0, 0, 200, 0});
             return f.Bytes();
         }},
        {"part.jwk",
         [] {
             JwkFixture s;
             s.Lines.push_back({0, 0, 50, 50});
             return s.Bytes();
         }},
    };
}

class UnreadableTest : public MainWindowTest, public testing::WithParamInterface<UnreadableCase> {
protected:
    std::string MakeUnreadable() {
        std::string path = DrawingPath(GetParam().name);
        WriteBytes(path, GetParam().bytes());
        EXPECT_EQ(::chmod(path.c_str(), 0), 0);
        return path;
    }
    // The superuser reads past permissions; the test drops that while the window works.
    FileAccessAsUser asUser_;
};

const std::string kCannotRead = "ファイルを読み込めません。";

TEST_P(UnreadableTest, ChosenToOpenThePanelSaysItCannotBeReadAndItOpensOnceReadable) {
    const std::string open = CopyTestData("Test1.jww", "open.jww");
    TForm1& w = Start();
    w.OpenDrawingFile(open);
    const std::string path = MakeUnreadable();
    w.OpenDrawingFile(path);
    EXPECT_EQ(w.StatusText(1), Utf8ToCp932(kCannotRead));
    EXPECT_EQ(w.CurrentFile, open);
    EXPECT_TRUE(notices_.empty());

    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    w.OpenDrawingFile(path);
    EXPECT_EQ(w.CurrentFile, path);
}

TEST_P(UnreadableTest, OnTheCommandLineThePanelSaysItCannotBeRead) {
    TForm1& w = StartBeforeEvents({MakeUnreadable()});
    if (w.Timer1Running()) w.Timer1Timer();
    EXPECT_EQ(w.StatusText(1), Utf8ToCp932(kCannotRead));
    EXPECT_TRUE(w.CurrentFile.empty());
    EXPECT_TRUE(notices_.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnreadableTest, testing::ValuesIn(UnreadableCases()),
                         [](const auto& info) {
                             std::string label = info.param.name;
                             std::replace(label.begin(), label.end(), '.', '_');
                             return label;
                         });

TEST(UnreadableFile, AFileOfNoKnownKindIsNoDrawingReadableOrNot) {
    const ScratchFolder folder;
    const std::string path = folder.Path() + "notes.txt";
    WriteBytes(path, "JwwData.");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const FileAccessAsUser asUser;
    EXPECT_EQ(WhyNotOpened(path), Utf8ToCp932(kNotADrawing));
}

} // namespace
