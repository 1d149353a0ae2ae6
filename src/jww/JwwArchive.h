#pragma once
// The byte forms of the JWW family's archives (JWW, QDX, JWS and ".1" files): little-endian numbers,
// the length-prefixed string (CString), the count and the class reference.
//
// The reader works on the whole file in memory. Every read is checked against the bytes left; a
// read past the end, a length or count that cannot fit into the bytes left, or a negative one,
// throws JwwEndOfData, which the loaders catch: what was read before stays.

#include "platform/AtomicFile.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace karvo {

class JwwEndOfData : public std::runtime_error {
public:
    JwwEndOfData() : std::runtime_error("the data ends early") {}
};

class JwwWriteError : public std::runtime_error {
public:
    JwwWriteError() : std::runtime_error("the file could not be written") {}
};

class JwwArchiveReader {
public:
    explicit JwwArchiveReader(std::string_view data) : data_(data) {}

    size_t Position() const { return pos_; }
    size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }

    // The next n bytes, checked; the position moves past them.
    const char* Take(size_t n) {
        if (n > Remaining()) throw JwwEndOfData();
        const char* p = data_.data() + pos_;
        pos_ += n;
        return p;
    }
    void Skip(size_t n) { Take(n); }
    std::string_view ReadBytes(size_t n) { return {Take(n), n}; }

    uint8_t ReadU8() { return static_cast<uint8_t>(*Take(1)); }
    uint16_t ReadU16() { return GetU16(Take(2)); }
    int32_t ReadI32() { return GetI32(Take(4)); }
    uint32_t ReadU32() { return GetU32(Take(4)); }
    double ReadDouble() { return GetDouble(Take(8)); }

    // A 16-bit count, or 0xFFFF and a 32-bit count. A negative 32-bit count is an end of data.
    int32_t ReadCount();

    // A CString as stored: a length byte below 0xFF and the bytes, or 0xFF, a 16-bit length and the
    // bytes. The Unicode form that current Jw_cad releases write (0xFF, the marker 0xFFFE, then a
    // length in code units as a byte, or 0xFF and 16 bits, or 0xFF, 0xFFFF and 32 bits, then
    // UTF-16LE text) is converted to Shift-JIS; a character that has no Shift-JIS form becomes "?"
    // and CharactersReplaced() turns true.
    std::string ReadCString();
    // ReadCString with the control characters removed (names, fonts and texts).
    std::string ReadCleanCString();

    bool CharactersReplaced() const { return charactersReplaced_; }

    static uint16_t GetU16(const char* p) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    static int32_t GetI32(const char* p) {
        int32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    static uint32_t GetU32(const char* p) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    static double GetDouble(const char* p) {
        double v;
        std::memcpy(&v, p, 8);
        return v;
    }

private:
    std::string ReadUnicodeCString();

    std::string_view data_;
    size_t pos_ = 0;
    bool charactersReplaced_ = false;
};

// A buffered writer of the same forms. A failure of the sink throws JwwWriteError.
class JwwArchiveWriter {
public:
    explicit JwwArchiveWriter(ByteSink& sink) : sink_(sink) { buffer_.reserve(kBufferSize + 4096); }
    ~JwwArchiveWriter() = default;
    JwwArchiveWriter(const JwwArchiveWriter&) = delete;
    JwwArchiveWriter& operator=(const JwwArchiveWriter&) = delete;

    void WriteBytes(const char* data, size_t size) {
        if (buffer_.size() + size > kBufferSize) {
            Flush();
            if (size > kBufferSize) {
                if (!sink_.Write(data, size)) throw JwwWriteError();
                return;
            }
        }
        buffer_.append(data, size);
    }
    void WriteBytes(std::string_view bytes) { WriteBytes(bytes.data(), bytes.size()); }
    void WriteU8(uint8_t v) { WriteRaw(v); }
    void WriteU16(uint16_t v) { WriteRaw(v); }
    void WriteI32(int32_t v) { WriteRaw(v); }
    void WriteU32(uint32_t v) { WriteRaw(v); }
    void WriteDouble(double v) { WriteRaw(v); }
    void WriteZeros(size_t n) {
        for (size_t i = 0; i < n; ++i)
            WriteU8(0);
    }

    // Lengths up to 254 in the short form, longer ones as 0xFF and a 16-bit length. The writer stores
    // at most 65533 bytes (0xFFFE and 0xFFFF have other meanings as lengths); a longer string is cut
    // there on a character boundary.
    void WriteCString(std::string_view s);
    // Below 0xFFFF as 16 bits, else 0xFFFF and 32 bits.
    void WriteCount(int64_t count);
    // Below 0x7FFF as 0x8000 + index, else 0x7FFF and 0x80000000 + index.
    void WriteClassRef(int32_t index);

    // Hands the buffered bytes to the sink.
    void Flush();

private:
    static constexpr size_t kBufferSize = 1 << 16;

    template <typename T> void WriteRaw(T v) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        WriteBytes(bytes, sizeof(T));
    }

    ByteSink& sink_;
    std::string buffer_;
};

// Copies a whole file into the archive after its 32-bit size, 2048 bytes at a time; the file must
// keep that size while it is read. A file that cannot be read, or of more than 2 GiB, throws
// JwwWriteError.
void WriteFileWithSize(JwwArchiveWriter& out, const std::string& path);

} // namespace karvo
