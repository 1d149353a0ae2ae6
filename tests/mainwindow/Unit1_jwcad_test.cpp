// View > "JWW起動＆表示": the configured program is started in its own folder with the open JWC or
// JWW drawing as its one argument, whatever the path holds, and a start that fails says so. The
// program started is a small recorder built with the tests.
#include "mainwindow/Unit1.h"

#include "platform/Cp932.h"
#include "platform/Files.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <cstdlib>
#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Holds one decoded record: the first field is the folder the program ran in, the rest are its
// arguments. Both stay empty when no record appeared.
struct Started {
    std::string Folder;
    std::vector<std::string> Arguments;
};

class JwCadStartTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The blank in the folder name makes a start that splits the program path at blanks fail.
        programFolder_ = DrawingPath("jw cad/");
        ASSERT_TRUE(CreateFolder(programFolder_));
        program_ = programFolder_ + "jw_win";
        std::filesystem::copy_file(KARVO_ARGUMENT_RECORDER, program_);
        record_ = DrawingPath("record");
        // Set in the test process, because a started program inherits its environment from there.
        setenv("KARVO_RECORD_FILE", record_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KARVO_RECORD_FILE");
        MainWindowTest::TearDown();
    }

    // Runs the command and waits for the recorder's record.
    Started Run(TForm1& w) {
        // A record left by an earlier run would end the wait below at once and be read as this
        // run's result.
        RemoveFile(record_);
        w.MnuViewJWWClick();
        Started started;
        if (!WaitUntil([&] { return FileExists(record_); }, 20000)) {
            // The gtest ASSERT macros need a void function, so the failure is added by hand and an
            // empty result returned.
            ADD_FAILURE() << "the program did not start";
            return started;
        }
        const std::string bytes = ReadTestFile(record_);
        std::vector<std::string> parts;
        // Fields end in a NUL byte, so blanks and quotes stay inside their field. With the 7 bytes
        // "/a", NUL, "x y", NUL, the first pass finds the end at 2 and goes on from 3, the second
        // finds 6 and goes on from 7, which stops the loop.
        for (size_t begin = 0; begin < bytes.size();) {
            const size_t end = bytes.find('\0', begin);
            parts.push_back(bytes.substr(begin, end - begin));
            begin = end + 1;
        }
        started.Folder = parts.empty() ? std::string() : parts.front();
        // An empty record has no folder to skip, and begin() + 1 would then lie past the end of
        // the vector.
        started.Arguments.assign(parts.begin() + (parts.empty() ? 0 : 1), parts.end());
        return started;
    }

    std::string programFolder_;
    std::string program_;
    std::string record_;
};

TEST_F(JwCadStartTest, AJwwDrawingWithBlanksAndAQuoteArrivesAsOneArgumentInTheProgramsFolder) {
    TForm1& w = Start();
    const std::string path = CopyTestData("Test1.jww", "my \"big\" drawing.jww");
    w.OpenDrawingFile(path);
    ASSERT_EQ(w.CurrentFile, path);
    w.Settings.JwCadProgram = program_;
    const Started started = Run(w);
    EXPECT_EQ(started.Arguments, std::vector<std::string>{path});
    // canonical resolves symbolic links, so a test folder reached through a link still matches a
    // folder reported in resolved form.
    EXPECT_EQ(std::filesystem::path(started.Folder),
              std::filesystem::canonical(std::filesystem::path(programFolder_)));
    EXPECT_EQ(w.StatusText(1), "");
    EXPECT_TRUE(w.Timer1Running());
}

TEST_F(JwCadStartTest, OnlyJwcAndJwwDrawingsAreHandedOn) {
    TForm1& w = Start();
    w.Settings.JwCadProgram = program_;
    // The command reads only the open file's extension.
    const std::pair<std::string, bool> cases[] = {
        {"/drawings/OLD.JWC", true},  {"/drawings/plan.qdx", false}, {"/drawings/part.jws", false},
        {"/drawings/sym.jwk", false}, {"/drawings/clip.1", false},   {"", false},
    };
    for (const auto& [file, handedOn] : cases) {
        SCOPED_TRACE(file);
        w.CurrentFile = file;
        const Started started = Run(w);
        // The program is started in the refused cases too: Run still waits for a record, and only
        // the argument list is empty. OLD.JWC shows that the extension is matched without regard
        // to case.
        EXPECT_EQ(started.Arguments, handedOn ? std::vector<std::string>{file} : std::vector<std::string>{});
    }
}

TEST_F(JwCadStartTest, AProgramThatCannotStartSaysSo) {
    TForm1& w = Start();
    const std::string notExecutable = DrawingPath("plain.txt");
    WriteTestFile(notExecutable, "not a program");
    for (const std::string& program :
         {std::string(), DrawingPath("missing/jw_win"), notExecutable, std::string("C:\\JWW\\Jw_win.exe")}) {
        SCOPED_TRACE(program);
        // Clears the message and stops the timer, so that the checks below see what this start did
        // and not what the previous program in the list left behind.
        w.SetStatusText(1, {});
        w.StopTimer1();
        w.Settings.JwCadProgram = program;
        w.MnuViewJWWClick();
        EXPECT_EQ(w.StatusText(1), "Jw_cadを起動出来ませんでした。"_sjis);
        EXPECT_TRUE(w.Timer1Running());
    }
    // The recorder itself is not in the list, so a record here would mean that some other program
    // than the configured one was started.
    EXPECT_FALSE(FileExists(record_));
}

} // namespace
