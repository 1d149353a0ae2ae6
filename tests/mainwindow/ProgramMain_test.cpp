// The program started without a display: one line on stderr that says what it needs, and exit
// status 1 rather than Qt's abort.
#include "support/CaseName.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace karvo {
namespace {

using test::ScratchFolder;

// Each case forks the program with the runner's display variables removed and its own put in their
// place, collects stderr through a pipe until the program ends, and then compares the exit status
// and the whole text.
struct DisplayCase {
    std::string label;
    std::vector<std::pair<const char*, const char*>> environment; // set over a start without any display
};

class NoDisplay : public testing::TestWithParam<DisplayCase> {};

// Runs the program with the case's display variables; returns its exit status and what it wrote to
// stderr.
std::pair<int, std::string> RunProgram(const DisplayCase& c, const std::string& home) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {-1, "pipe"};
    const pid_t child = ::fork();
    // The child sends stderr into the pipe and ties stdin and stdout to /dev/null. If execl fails,
    // _exit(127) leaves without running the test process's exit handlers, and 127 fails the status
    // check.
    if (child == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::close(pipeFds[0]);
        // Removed before the case's own values are set, so that a DISPLAY given by the case
        // survives.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
            ::unsetenv(name);
        for (const auto& [name, value] : c.environment)
            ::setenv(name, value, 1);
        ::setenv("KARVO_HOME", home.c_str(), 1);
        ::execl(KARVO_EXECUTABLE, KARVO_EXECUTABLE, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent's write end is closed above, else read would never report end of file. Reading
    // comes before waitpid because a child blocked on a full pipe would never exit.
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Death by a signal is told apart from a plain exit: an abort, signal 6, gives 134 and cannot
    // pass for the expected 1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

TEST_P(NoDisplay, SaysWhatItNeedsInOneLineAndExitsWithStatusOne) {
    ScratchFolder home;
    const auto [status, output] = RunProgram(GetParam(), home.Path());
    EXPECT_EQ(status, 1) << output;
    EXPECT_EQ(output, "karvo: a graphical display is needed: set DISPLAY or WAYLAND_DISPLAY, or "
                      "QT_QPA_PLATFORM=offscreen\n");
}

INSTANTIATE_TEST_SUITE_P(Table, NoDisplay,
                         testing::Values(DisplayCase{"nothing_set", {}},
                                         DisplayCase{"display_without_server", {{"DISPLAY", ":4917"}}},
                                         DisplayCase{"xcb_without_display", {{"QT_QPA_PLATFORM", "xcb"}}},
                                         DisplayCase{"wayland_without_compositor",
                                                     {{"QT_QPA_PLATFORM", "wayland"},
                                                      {"WAYLAND_DISPLAY", "nowhere"}}}),
                         [](const auto& info) { return info.param.label; });

} // namespace
} // namespace karvo
