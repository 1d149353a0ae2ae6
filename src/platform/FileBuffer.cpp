#include "platform/FileBuffer.h"

#include "platform/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo {

namespace {

// Below this a buffer is not worth a mapping of its own.
constexpr size_t kHugeBufferBytes = size_t{4} << 20;
constexpr size_t kHugePage = size_t{2} << 20;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileBuffer::~FileBuffer() {
    Release();
}

void FileBuffer::Release() {
    if (data_ != nullptr) {
        if (capacity_ >= kHugeBufferBytes)
            ::munmap(data_, capacity_);
        else
            delete[] data_;
    }
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

bool FileBuffer::Read(const std::string& path, uint64_t maxBytes) {
    Release();
    const Descriptor fd(::open(ToFsPath(path).c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return false;
    // One byte more than the size, so that a file that grew while it is read is seen to be larger.
    const size_t wanted = static_cast<size_t>(st.st_size) + 1;
    if (wanted >= kHugeBufferBytes) {
        const size_t capacity = (wanted + kHugePage - 1) / kHugePage * kHugePage;
        void* p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return false;
        ::madvise(p, capacity, MADV_HUGEPAGE); // a hint: without huge pages the buffer works the same
        data_ = static_cast<char*>(p);
        capacity_ = capacity;
    } else {
        data_ = new char[wanted];
        capacity_ = wanted;
    }
    size_t done = 0;
    while (done < wanted) {
        const ssize_t n = ::read(fd.Get(), data_ + done, wanted - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Release();
            return false;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    // A file that grew past its size while being read is taken as it was when read began.
    size_ = done < wanted ? done : wanted - 1;
    return true;
}

} // namespace karvo
