/*
 * Runs CopyFileBlocks and CopyFileKeepDate against real files and checks the result, the target's
 * bytes, and what remains after a failure. Each test gets its own temporary folder, whose path the
 * helpers put in front of short names, so tests share no files. Sources are written with plain
 * system calls, not with the copy code under test. The failure cases cover missing paths, aliases
 * of one file, folders, pipes and a write cut short by a size limit.
 */
#include "foundation/UFCopy.h"

#include "platform/Cp932.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo {
namespace {

using namespace literals;

class CopyFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array, and dir_
        // can take the name only after the call.
        char pattern[] = "/tmp/karvo-ufcopy-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

    // An ASSERT macro needs a void function and leaves only this helper, so a test goes on after a
    // failed write, though it is marked as failed.
    static void Write(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(WriteBytes(path, bytes)) << path;
    }
    static bool WriteBytes(const std::string& path, const std::string& bytes) {
        const int fd = ::open(ToFsPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        // close comes first in the condition so that the descriptor is released even after a short
        // write.
        return ::close(fd) == 0 && ok;
    }
    static std::string Read(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(path, bytes, 1 << 24)) << path;
        return bytes;
    }

    // Several 2048-byte blocks and a partial one, with every byte value.
    static std::string Content(size_t size) {
        std::string bytes(size, '\0');
        // The i / 256 term makes blocks differ. With i * 7 alone the bytes repeat every 256, but
        // here byte 0 is 0 and byte 2048 is (14336 + 8) & 0xFF = 8, so a swapped or repeated block
        // shows.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
        return bytes;
    }

    std::string dir_;
};

TEST_F(CopyFileTest, CopiesTheWholeFileUnderAShiftJisName) {
    const std::string source = PathOf("元図面.bmp"_sjis);
    const std::string target = PathOf("写し.bmp"_sjis);
    Write(source, Content(5000));
    ASSERT_TRUE(CopyFileBlocks(source, target));
    EXPECT_EQ(Read(target), Content(5000));
    // The name on disk is UTF-8.
    struct stat st {};
    ASSERT_EQ(::stat((dir_ + "/写し.bmp").c_str(), &st), 0);
    // The mask can be read only by setting it, hence the change to 0 and back. A mask of 022 gives
    // an expected mode of 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(CopyFileTest, ReplacesALongerTargetAndCopiesAnEmptyFile) {
    Write(PathOf("a"), "short");
    Write(PathOf("b"), Content(9000));
    ASSERT_TRUE(CopyFileBlocks(PathOf("a"), PathOf("b")));
    EXPECT_EQ(Read(PathOf("b")), "short");

    Write(PathOf("empty"), "");
    ASSERT_TRUE(CopyFileBlocks(PathOf("empty"), PathOf("b")));
    EXPECT_EQ(Read(PathOf("b")), "");
}

TEST_F(CopyFileTest, AMissingSourceLeavesTheTargetAlone) {
    Write(PathOf("b"), "keep");
    EXPECT_FALSE(CopyFileBlocks(PathOf("missing"), PathOf("b")));
    EXPECT_EQ(Read(PathOf("b")), "keep");
    EXPECT_FALSE(CopyFileBlocks(PathOf("missing"), PathOf("c")));
    EXPECT_FALSE(FileExists(PathOf("c")));
}

TEST_F(CopyFileTest, FailsIntoAMissingFolder) {
    Write(PathOf("a"), "data");
    EXPECT_FALSE(CopyFileBlocks(PathOf("a"), PathOf("no/such/b")));
}

TEST_F(CopyFileTest, RefusesToCopyAFileOntoItself) {
    Write(PathOf("a"), "precious");
    // A hard link shares the inode and a symbolic link resolves to it, so comparing path strings
    // would not reveal these aliases.
    ASSERT_EQ(::link(PathOf("a").c_str(), PathOf("hard").c_str()), 0);
    ASSERT_EQ(::symlink(PathOf("a").c_str(), PathOf("soft").c_str()), 0);
    for (const char* name : {"a", "./a", "hard", "soft"}) {
        EXPECT_FALSE(CopyFileBlocks(PathOf("a"), PathOf(name))) << name;
        EXPECT_EQ(Read(PathOf("a")), "precious") << name; // neither emptied nor removed
    }
    EXPECT_FALSE(CopyFileBlocks(PathOf("soft"), PathOf("hard")));
    EXPECT_EQ(Read(PathOf("a")), "precious");
}

TEST_F(CopyFileTest, RefusesWhatIsNotARegularFile) {
    ASSERT_EQ(::mkdir(PathOf("folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0644), 0);
    Write(PathOf("a"), "data");
    EXPECT_FALSE(CopyFileBlocks(PathOf("folder"), PathOf("b")));
    EXPECT_FALSE(CopyFileBlocks(PathOf("pipe"), PathOf("b"))); // returns at once, no writer needed
    EXPECT_FALSE(FileExists(PathOf("b")));
    EXPECT_FALSE(CopyFileBlocks(PathOf("a"), PathOf("folder")));
    EXPECT_FALSE(CopyFileBlocks(PathOf("a"), PathOf("pipe"))); // no reader: refused, not blocked
    EXPECT_TRUE(DirectoryExists(PathOf("folder")));
}

TEST_F(CopyFileTest, AShortWriteFailsAndRemovesTheTarget) {
    Write(PathOf("a"), Content(5000));
    // A file-size limit of 3000 bytes makes the second block a short write, as a full disk does.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. When ignored, the write past the limit returns to the
    // caller instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowering just the soft limit lets an unprivileged process raise it again.
    small.rlim_cur = 3000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because a fatal assertion here would leave the limit
    // and the signal handler changed for later tests.
    const bool copied = CopyFileBlocks(PathOf("a"), PathOf("b"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(FileExists(PathOf("b")));
    EXPECT_EQ(Read(PathOf("a")), Content(5000));
}

TEST_F(CopyFileTest, KeepDateSetsTheModificationTimeToTheNanosecond) {
    Write(PathOf("a"), Content(100));
    // utimensat takes the access time first and the modification time second. The two differ, so a
    // mix-up would show.
    const struct timespec times[2] = {{1000000000, 0}, {1234567890, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, PathOf("a").c_str(), times, 0), 0);
    ASSERT_TRUE(CopyFileKeepDate(PathOf("a"), PathOf("b")));
    struct stat st {};
    ASSERT_EQ(::stat(PathOf("b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(Read(PathOf("b")), Content(100));

    EXPECT_FALSE(CopyFileKeepDate(PathOf("missing"), PathOf("c")));
    EXPECT_FALSE(FileExists(PathOf("c")));
}

} // namespace
} // namespace karvo
