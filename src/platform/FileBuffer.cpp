#include "platform/FileBuffer.h"

#include "platform/FileDescriptor.h"
#include "platform/Files.h"
#include "platform/HugePages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo {

namespace {

// Below this a buffer is not worth a mapping of its own.
constexpr size_t kHugeBufferBytes = size_t{4} << 20;

} // namespace

FileBuffer::~FileBuffer() {
    Release();
}

void FileBuffer::Release() {
    if (data_ != nullptr) {
        if (capacity_ >= kHugeBufferBytes)
            UnmapHugePageBlock(data_, capacity_);
        else
            delete[] data_;
    }
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

bool FileBuffer::Read(const std::string& path, uint64_t maxBytes) {
    Release();
    // Without O_NONBLOCK a named pipe would block the open until something writes to it.
    const FileDescriptor fd(::open(ToFsPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return false;
    // One byte more than the size, so that a file that grew while it is read is seen to be larger.
    const size_t wanted = static_cast<size_t>(st.st_size) + 1;
    if (wanted >= kHugeBufferBytes) {
        data_ = static_cast<char*>(MapHugePageBlock(wanted));
        if (data_ == nullptr) return false;
        capacity_ = wanted;
    } else {
        data_ = new char[wanted];
        capacity_ = wanted;
    }
    const ssize_t got = ReadUpTo(fd.Get(), data_, wanted);
    if (got < 0) {
        Release();
        return false;
    }
    const auto done = static_cast<size_t>(got);
    // A file that grew past its size while being read is taken as it was when read began.
    size_ = done < wanted ? done : wanted - 1;
    return true;
}

} // namespace karvo
