/*
 * Tests how the work folder is chosen and made, and how each running program keeps a folder of its
 * own below TEMP there. The environment tests point HOME, KARVO_HOME and XDG_DATA_HOME into a
 * scratch folder through ScopedEnv. The temp folder tests let several ProcessTempFolder objects on
 * one work folder stand for several programs, and plant leftovers by hand or through a forked
 * child. A lock decides what is stale: a program's folder stays while its lock is held, and goes
 * when the lock is free or was never made.
 */
#include "platform/WorkFolder.h"

#include "platform/Files.h"
#include "support/CaseName.h"
#include "support/FileNameCases.h"
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace karvo {
namespace {

using test::NumberedBy;
using test::ReadBytes;
using test::ScratchFolder;
using test::Words;
using test::WriteBytes;

// Sets or clears environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    void Set(const char* name, std::optional<std::string> value) {
        // Only the first Set of a name saves the old value. A test that sets KARVO_HOME three
        // times in a loop still gets back what was there before it began, not its own second
        // value.
        if (saved_.find(name) == saved_.end()) {
            const char* old = std::getenv(name);
            // nullopt records that the variable was not set, so the destructor can tell that from
            // an empty value. The text is copied because the pointer from getenv may not survive
            // the setenv below.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// The permission bits without the file type, so that a private folder compares as 0700. A failing
// stat marks the test as failed but does not end it.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// In a row, nullopt leaves the variable unset and "" sets it to nothing; the table expects both to
// fall through to the next variable.
struct EnvCase {
    std::optional<std::string> karvoHome; // relative to the scratch folder
    std::optional<std::string> xdgDataHome;
    std::string expected; // relative to the scratch folder; "~" is HOME
};

class WorkFolderEnv : public testing::TestWithParam<EnvCase> {};

TEST_P(WorkFolderEnv, TakesTheFirstVariableThatIsSet) {
    ScratchFolder dir;
    ScopedEnv env;
    const EnvCase& c = GetParam();
    // Puts a value below the scratch folder. Unset and empty values pass unchanged, and so does
    // one that starts with a dot, which keeps "./relative" relative.
    auto inDir = [&](const std::optional<std::string>& v) {
        return v && !v->empty() && v->front() != '.' ? std::optional<std::string>(dir.Path() + *v) : v;
    };
    env.Set("HOME", dir.Path() + "home");
    env.Set("KARVO_HOME", inDir(c.karvoHome));
    env.Set("XDG_DATA_HOME", inDir(c.xdgDataHome));
    EXPECT_EQ(WorkFolderPath(), dir.Path() + c.expected);
}

// KARVO_HOME names the work folder itself, while karvo/ is added below XDG_DATA_HOME and
// .local/share/karvo/ below HOME. "own" and "own/" both give "own/", so the result ends in one
// slash either way.
INSTANTIATE_TEST_SUITE_P(Table, WorkFolderEnv,
                         testing::Values(EnvCase{"own", "data", "own/"},
                                         EnvCase{"own/", std::nullopt, "own/"},
                                         EnvCase{std::nullopt, "data", "data/karvo/"},
                                         EnvCase{"", "data/", "data/karvo/"},
                                         EnvCase{std::nullopt, std::nullopt, "home/.local/share/karvo/"},
                                         EnvCase{std::nullopt, "", "home/.local/share/karvo/"},
                                         // A relative XDG_DATA_HOME is not valid and is ignored.
                                         EnvCase{std::nullopt, "./relative", "home/.local/share/karvo/"}),
                         NumberedBy([](const EnvCase& c) {
                             // An empty variable adds no word, so the row of "" and "data/" is
                             // named "3_data".
                             return Words(c.karvoHome.value_or("unset"), c.xdgDataHome.value_or("unset"));
                         }));

// The test does not make home, so each level below it has to be created. The parents are checked
// too, because a usual umask would leave them at 0755.
TEST(WorkFolder, CreatedWithItsParentsPrivate) {
    ScratchFolder dir;
    ScopedEnv env;
    env.Set("KARVO_HOME", std::nullopt);
    env.Set("XDG_DATA_HOME", std::nullopt);
    env.Set("HOME", dir.Path() + "home");
    const std::string work = CreateWorkFolder();
    ASSERT_EQ(work, dir.Path() + "home/.local/share/karvo/");
    EXPECT_EQ(ModeOf(work), 0700u);
    EXPECT_EQ(ModeOf(dir.Path() + "home/.local"), 0700u);
    EXPECT_EQ(ModeOf(dir.Path() + "home/.local/share"), 0700u);
}

// Every variable may name a folder that Shift-JIS cannot hold: the folder made is the one named,
// and the program's own folder below it is made there too.
TEST(WorkFolder, FoldersOfAnyNameAreTakenAsNamed) {
    for (const test::FileNameCase& c : test::FileNameCases()) {
        ScratchFolder dir;
        ScopedEnv env;
        const std::string named = dir.Path() + c.name;
        const std::pair<std::optional<std::string>, std::string> variables[] = {
            {named + "-home", named + "-home/"},
            {std::nullopt, named + "-data/karvo/"},
            {std::nullopt, named + "/.local/share/karvo/"},
        };
        // Row 0 sets KARVO_HOME. Row 1 leaves it unset, so XDG_DATA_HOME, set for k == 1 alone,
        // decides. Row 2 leaves both unset, so HOME decides.
        for (size_t k = 0; k < std::size(variables); ++k) {
            env.Set("KARVO_HOME", variables[k].first);
            env.Set("XDG_DATA_HOME", k == 1 ? std::optional<std::string>(named + "-data") : std::nullopt);
            env.Set("HOME", named);
            const std::string work = CreateWorkFolder();
            // The expected path is in the file system's form, so the program's path is converted
            // before the two are compared.
            EXPECT_EQ(ToFsPath(work), variables[k].second) << c.label << " " << k;
            EXPECT_TRUE(std::filesystem::is_directory(variables[k].second)) << c.label << " " << k;
            ProcessTempFolder temp;
            ASSERT_TRUE(temp.Create(work)) << c.label << " " << k;
            EXPECT_TRUE(std::filesystem::is_directory(ToFsPath(temp.QdxImagePath()))) << c.label << " " << k;
        }
    }
}

// Both objects live in one process, so their locks have to exclude each other within a process
// too; locks owned by the process as a whole would look free to the third start.
TEST(ProcessTempFolder, EachProgramHasItsOwnLockedFolder) {
    ScratchFolder work;
    ProcessTempFolder first;
    ProcessTempFolder second;
    ASSERT_TRUE(first.Create(work.Path()));
    ASSERT_TRUE(second.Create(work.Path()));
    EXPECT_NE(first.Path(), second.Path());
    for (const ProcessTempFolder* folder : {&first, &second}) {
        const std::string path = folder->Path();
        // Searching backwards from position 0 can match only at the front, so this is a test for
        // the prefix.
        EXPECT_EQ(path.rfind(work.Path() + "TEMP/", 0), 0u) << path;
        EXPECT_EQ(path.back(), '/');
        EXPECT_EQ(ModeOf(path), 0700u);
        EXPECT_TRUE(DirectoryExists(folder->QdxImagePath()));
    }
    EXPECT_EQ(ModeOf(work.Path() + "TEMP"), 0700u);
    WriteBytes(first.Path() + "image.png", "first's");

    // A third start and an explicit scan find both locks held and leave the folders alone.
    ProcessTempFolder third;
    ASSERT_TRUE(third.Create(work.Path()));
    EXPECT_EQ(RemoveStaleTempFolders(work.Path()), 0);
    EXPECT_EQ(ReadBytes(first.Path() + "image.png"), "first's");
    EXPECT_TRUE(DirectoryExists(second.Path()));
}

TEST(ProcessTempFolder, StaleFoldersAreRemovedWithoutFollowingLinks) {
    ScratchFolder work;
    ScratchFolder outside;
    WriteBytes(outside / "precious.txt", "mine");
    const std::string temp = work.Path() + "TEMP/";
    std::filesystem::create_directories(temp + "karvo-Crash1/qdx");
    WriteBytes(temp + "karvo-Crash1/a.png", "left over");
    WriteBytes(temp + "karvo-Crash1.lock", ""); // its lock file, no longer held
    // A removal that followed this link would empty the outside folder; the link alone may go.
    std::filesystem::create_symlink(outside.Path(), temp + "karvo-Crash1/qdx/link");
    std::filesystem::create_symlink(outside / "precious.txt", temp + "karvo-Crash1/b.png");
    std::filesystem::create_directories(temp + "karvo-Crash2"); // crashed before its lock was made
    std::filesystem::create_directories(temp + "someone-else");

    ProcessTempFolder live;
    // Create clears the stale folders itself, so no explicit scan is needed here.
    ASSERT_TRUE(live.Create(work.Path()));
    EXPECT_FALSE(PathExists(temp + "karvo-Crash1"));
    EXPECT_FALSE(PathExists(temp + "karvo-Crash1.lock"));
    EXPECT_FALSE(PathExists(temp + "karvo-Crash2"));
    EXPECT_TRUE(DirectoryExists(temp + "someone-else")); // not a program's folder
    EXPECT_EQ(ReadBytes(outside / "precious.txt"), "mine");
    EXPECT_TRUE(DirectoryExists(live.Path()));
}

TEST(ProcessTempFolder, TheFolderOfAProgramThatDiedIsStale) {
    ScratchFolder work;
    // The pipe brings the child's folder path to the parent, which cannot know the name
    // beforehand.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it neither runs on into the other tests nor destroys its
    // copies of the parent's objects, such as work.
    if (child == 0) {
        // The child takes a folder and ends without removing it, as a crash would.
        ::close(pipeFds[0]);
        auto* folder = new ProcessTempFolder;
        // If Create fails, the path is empty and nothing is written, which the parent sees as a
        // read of 0 bytes.
        const std::string path = folder->Create(work.Path()) ? folder->Path() : std::string();
        [[maybe_unused]] ssize_t n = ::write(pipeFds[1], path.data(), path.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    // The parent's own write end is closed by now, so a child that wrote nothing gives end of file
    // instead of a read that waits forever.
    const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
    ::close(pipeFds[0]);
    // The wait has to come before the scan, since the child may hold its lock until it has ended.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(got, 0);
    const std::string childPath(buffer, static_cast<size_t>(got));
    ASSERT_TRUE(DirectoryExists(childPath));

    EXPECT_EQ(RemoveStaleTempFolders(work.Path()), 1);
    EXPECT_FALSE(PathExists(childPath));
}

TEST(ProcessTempFolder, RemoveTakesTheOwnFolderThenTheEmptyTempFolder) {
    ScratchFolder work;
    ProcessTempFolder first;
    ProcessTempFolder second;
    ASSERT_TRUE(first.Create(work.Path()));
    ASSERT_TRUE(second.Create(work.Path()));
    // Kept because Remove empties Path().
    const std::string firstPath = first.Path();
    WriteBytes(firstPath + "qdx/x.bmp", "x");
    WriteBytes(second.Path() + "y.bmp", "y");

    first.Remove();
    EXPECT_TRUE(first.Path().empty());
    EXPECT_FALSE(PathExists(firstPath));
    // The lock file lies beside the folder, not in it: without its last slash, "TEMP/karvo-X/"
    // gives "TEMP/karvo-X.lock".
    EXPECT_FALSE(PathExists(firstPath.substr(0, firstPath.size() - 1) + ".lock"));
    EXPECT_EQ(ReadBytes(second.Path() + "y.bmp"), "y"); // the other program's files stay
    EXPECT_TRUE(DirectoryExists(work.Path() + "TEMP"));

    // With the last program's folder gone, TEMP is empty and goes too, but the work folder stays.
    second.Remove();
    EXPECT_FALSE(PathExists(work.Path() + "TEMP"));
    EXPECT_TRUE(DirectoryExists(work.Path()));
}

// Create does not make the work folder itself: a missing one and an empty path both fail and leave
// Path() empty.
TEST(ProcessTempFolder, FailsWithoutAWorkFolder) {
    ScratchFolder dir;
    ProcessTempFolder folder;
    EXPECT_FALSE(folder.Create(dir.Path() + "missing/"));
    EXPECT_FALSE(folder.Create(""));
    EXPECT_TRUE(folder.Path().empty());
}

} // namespace
} // namespace karvo
