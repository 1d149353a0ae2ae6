#include "platform/FileBuffer.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace karvo {
namespace {

TEST(FileBuffer, ReadsARegularFileWithinItsLimit) {
    test::ScratchFolder folder;
    const std::string path = folder.Path() + "a.jww";
    test::WriteBytes(path, "JwwData.");
    FileBuffer buffer;
    ASSERT_TRUE(buffer.Read(path, 8));
    EXPECT_EQ(buffer.Bytes(), "JwwData.");
    EXPECT_FALSE(buffer.Read(path, 7));
    EXPECT_TRUE(buffer.Bytes().empty());
}

// A named pipe given as a drawing must be refused at once: a blocking open would wait for a writer
// that never comes and freeze the program.
TEST(FileBuffer, RefusesANamedPipeWithoutWaiting) {
    test::ScratchFolder folder;
    const std::string path = folder.Path() + "pipe.jww";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    FileBuffer buffer;
    EXPECT_FALSE(buffer.Read(path, 1 << 20));
}

TEST(FileBuffer, RefusesAFolderAndAMissingFile) {
    test::ScratchFolder folder;
    FileBuffer buffer;
    EXPECT_FALSE(buffer.Read(folder.Path(), 1 << 20));
    EXPECT_FALSE(buffer.Read(folder.Path() + "missing.jww", 1 << 20));
}

} // namespace
} // namespace karvo
