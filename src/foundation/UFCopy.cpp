#include "foundation/UFCopy.h"

#include "foundation/BackupName.h"

#include "platform/AtomicFile.h"
#include "platform/FileDescriptor.h"
#include "platform/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo {

namespace {

constexpr size_t kBlockSize = 2048;

ssize_t ReadSome(int fd, char* buffer, size_t size) {
    ssize_t n;
    do
        n = ::read(fd, buffer, size);
    while (n < 0 && errno == EINTR);
    return n;
}

ssize_t WriteSome(int fd, const char* buffer, size_t size) {
    ssize_t n;
    do
        n = ::write(fd, buffer, size);
    while (n < 0 && errno == EINTR);
    return n;
}

// Copies every byte; false on a read error or a write that took fewer bytes than given (a full disk).
bool CopyBytes(int from, int to) {
    char buffer[kBlockSize];
    for (;;) {
        const ssize_t got = ReadSome(from, buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) return true;
        if (WriteSome(to, buffer, static_cast<size_t>(got)) != got) return false;
    }
}

// Copies a regular file into a temporary file beside `target` that takes its place only when
// complete.
bool CopyIntoPlace(const std::string& source, const std::string& target) {
    FileDescriptor in(::open(ToFsPath(source).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat sourceInfo {};
    if (in.Get() < 0 || ::fstat(in.Get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode)) return false;
    AtomicFile out(target);
    if (!out.Open()) return false;
    char buffer[kBlockSize];
    for (;;) {
        const ssize_t got = ReadSome(in.Get(), buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) return out.Commit();
        if (!out.Write(buffer, static_cast<size_t>(got))) return false;
    }
}

} // namespace

bool CopyFileBlocks(const std::string& source, const std::string& target) {
    const std::string sourcePath = ToFsPath(source);
    const std::string targetPath = ToFsPath(target);
    // Regular files only: O_NONBLOCK keeps a pipe or device from blocking the open, and it is
    // refused after it.
    FileDescriptor in(::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat sourceInfo {};
    if (in.Get() < 0 || ::fstat(in.Get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode)) return false;

    // The target is opened without truncating, so that a target that is the source itself (the
    // same name, a link to it) is recognised before it would be emptied.
    FileDescriptor out(::open(targetPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666));
    if (out.Get() < 0) return false;
    struct stat targetInfo {};
    if (::fstat(out.Get(), &targetInfo) != 0 || !S_ISREG(targetInfo.st_mode)) return false;
    if (targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino) return false;

    const bool copied = ::ftruncate(out.Get(), 0) == 0 && CopyBytes(in.Get(), out.Get());
    // A failed close can be a write the system reported late; it fails the copy too.
    if (!out.Close() || !copied) {
        ::unlink(targetPath.c_str());
        return false;
    }
    // The file keeps the mode it was created with (0666 less the umask).
    return true;
}

bool CopyFileKeepDate(const std::string& source, const std::string& target) {
    if (!CopyFileBlocks(source, target)) return false;
    struct stat sourceInfo {};
    if (::stat(ToFsPath(source).c_str(), &sourceInfo) == 0) {
        // Only the modification time; the access time stays as the copy left it.
        const struct timespec times[2] = {{0, UTIME_OMIT}, sourceInfo.st_mtim};
        ::utimensat(AT_FDCWD, ToFsPath(target).c_str(), times, 0);
    }
    return true;
}

bool CopyBesideDrawing(const std::string& source, const std::string& copy) {
    if (!PathExists(copy)) return CopyFileBlocks(source, copy);
    if (FilesHaveSameContent(source, copy)) return true;
    // Whatever is there is kept under its backup name, moved there only once the copy is complete;
    // a folder of that name is not moved.
    const std::string backup = BackupPathFor(copy);
    if (DirectoryExists(copy) || backup.empty()) return false;
    const BackupOnCommit keep(copy, backup, BackupOnCommit::IfNotMoved::Refuse);
    return CopyIntoPlace(source, copy);
}

} // namespace karvo
