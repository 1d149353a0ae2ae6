#pragma once
// A POSIX file descriptor closed when it goes out of scope, and the read loop the file readers share.

#include <cerrno>
#include <cstddef>
#include <sys/types.h>
#include <unistd.h>

namespace karvo {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now and tells whether closing worked (a written file's last data can fail here).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Bytes read up to `size`, fewer at the end of the file; -1 on an error. An interrupted read is retried.
inline ssize_t ReadUpTo(int fd, char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

} // namespace karvo
