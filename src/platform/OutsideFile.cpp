#include "platform/OutsideFile.h"

#include "platform/FileDescriptor.h"
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace karvo {
namespace {

std::optional<TFileStamp> StampOf(const struct stat& st, uint64_t maxBytes) {
    if (!S_ISREG(st.st_mode) || st.st_size < 0 || static_cast<uint64_t>(st.st_size) >= maxBytes)
        return std::nullopt;
    TFileStamp stamp;
    stamp.Device = static_cast<uint64_t>(st.st_dev);
    stamp.Inode = static_cast<uint64_t>(st.st_ino);
    stamp.Size = static_cast<int64_t>(st.st_size);
    stamp.ModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return stamp;
}

} // namespace

std::optional<TFileStamp> StatOutsideFile(const std::string& path, uint64_t maxBytes) {
    struct stat st {};
    if (path.empty() || ::stat(ToFsPath(path).c_str(), &st) != 0) return std::nullopt;
    return StampOf(st, maxBytes);
}

bool ReadOutsideFile(const std::string& path, uint64_t maxBytes, std::string& bytes, TFileStamp& stamp) {
    bytes.clear();
    const std::optional<TFileStamp> before = StatOutsideFile(path, maxBytes);
    if (!before) return false;
    // O_NONBLOCK: should a FIFO have taken the file's place since the stat, the open does not wait
    // for a writer; the fstat below then refuses it.
    FileDescriptor fd(::open(ToFsPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0) return false;
    const std::optional<TFileStamp> opened = StampOf(st, maxBytes);
    if (!opened || opened->Device != before->Device || opened->Inode != before->Inode) return false;
    // The file may change while it is read: read to its end, never up to the limit.
    std::string data(static_cast<size_t>(opened->Size), '\0');
    const ssize_t got = ReadUpTo(fd.Get(), data.data(), data.size());
    if (got < 0) return false;
    data.resize(static_cast<size_t>(got));
    char more[4096];
    for (;;) {
        const ssize_t n = ReadUpTo(fd.Get(), more, sizeof more);
        if (n < 0) return false;
        if (n == 0) break;
        if (data.size() + static_cast<uint64_t>(n) >= maxBytes) return false;
        data.append(more, static_cast<size_t>(n));
    }
    bytes = std::move(data);
    stamp = *opened;
    return true;
}

} // namespace karvo
