#pragma once
// gzip members made with zlib's own writer, for the tests of everything that unpacks them.

#include <stdexcept>
#include <string>
#include <zlib.h>

namespace karvo::test {

// One gzip member of `data`; the header stores `name` (when not empty) and `mtime` (seconds).
inline std::string MakeGzipMember(const std::string& data, const std::string& name = {}, uint32_t mtime = 0) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string nameBuffer = name;
    gz_header header{};
    header.time = mtime;
    header.os = 3;
    header.name = name.empty() ? Z_NULL : reinterpret_cast<Bytef*>(nameBuffer.data());
    deflateSetHeader(&z, &header);
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + name.size() + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int ret = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (ret != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

// Bytes that compress well but are not all alike, so that a damaged archive shows.
inline std::string SampleImageBytes(size_t size) {
    std::string s(size, '\0');
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        s[i] = static_cast<char>((i % 64 < 48) ? 'A' + (i % 7) : (x >> 24));
    }
    return s;
}

} // namespace karvo::test
