#pragma once
// A whole file read into memory for a reader that parses it in place. Large buffers are asked for
// in huge pages, which spares the kernel most of the work of handing out memory for a big drawing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace karvo {

class FileBuffer {
public:
    FileBuffer() = default;
    ~FileBuffer();
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    // Reads the regular file at `path` (a program path) of at most maxBytes bytes. False when it is
    // missing, not a regular file, larger than maxBytes, or cannot be read; the buffer is then empty.
    // A file that changes while it is read gives what was read up to its end at that moment.
    bool Read(const std::string& path, uint64_t maxBytes);

    std::string_view Bytes() const { return {data_, size_}; }

private:
    void Release();

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

} // namespace karvo
