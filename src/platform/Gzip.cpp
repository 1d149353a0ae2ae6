/*
 * Unpacks gzip data from memory or from a file through one shared loop. Each entry point hands
 * Inflate a read and a write callback; Inflate pulls compressed chunks, passes on the unpacked
 * ones, accepts several members in a row and stops once the output limit is passed. Failure leaves
 * no partial result: the buffer variant clears its output, and the file variant writes a temporary
 * file that takes the target's name only after everything, closing included, has worked.
 */
#include "platform/Gzip.h"

#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace karvo {
namespace {

constexpr size_t kChunk = 65536;

// Owns an inflate stream set up for gzip data only.
class GzipStream {
public:
    // Adding 16 to the window bits makes zlib expect the gzip wrapper and reject zlib or raw
    // deflate data.
    GzipStream() { ok_ = inflateInit2(&z_, 16 + MAX_WBITS) == Z_OK; }
    ~GzipStream() {
        if (ok_) inflateEnd(&z_);
    }
    // A copy would make two destructors end the same zlib state.
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;
    bool ok() const { return ok_; }
    z_stream& z() { return z_; }

private:
    z_stream z_{};
    bool ok_ = false;
};

// read(buffer, size) gives the bytes read, 0 at the end, -1 on failure; write(data, size) gives
// false on failure.
template <class Read, class Write>
GunzipResult Inflate(Read read, Write write, uint64_t maxOutput, TGzipHeader& header) {
    header = TGzipHeader{};
    GzipStream stream;
    if (!stream.ok()) return GunzipResult::Damaged;
    z_stream& z = stream.z();

    // The header of the first member is kept; after inflateReset the later headers are skipped.
    std::vector<Bytef> name(1024, 0);
    // zlib keeps a pointer to this struct and fills it during inflate, so it and the name buffer
    // must live as long as the loop.
    gz_header gz{};
    gz.name = name.data();
    gz.name_max = static_cast<uInt>(name.size());
    if (inflateGetHeader(&z, &gz) != Z_OK) return GunzipResult::Damaged;

    std::vector<Bytef> in(kChunk);
    std::vector<Bytef> out(kChunk);
    uint64_t total = 0;
    bool sawInput = false;
    bool firstMember = true;
    bool memberEnded = false;
    bool outputFull = false; // the last call filled the output: zlib may hold more without new input
    for (;;) {
        if (z.avail_in == 0 && !outputFull) {
            const long got = read(reinterpret_cast<char*>(in.data()), in.size());
            if (got < 0) return GunzipResult::ReadFailed;
            if (got == 0) {
                // Input may end only between members; an end inside one is Truncated, and input
                // with no bytes at all is Damaged.
                if (memberEnded) return GunzipResult::Ok;
                return sawInput ? GunzipResult::Truncated : GunzipResult::Damaged;
            }
            sawInput = true;
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(got);
        }
        // The reset waits for real input, so a file that ends right after a member reaches the Ok
        // return above.
        if (memberEnded && z.avail_in > 0) {
            // More bytes after a member: they must be another whole member.
            if (inflateReset(&z) != Z_OK) return GunzipResult::Damaged;
            memberEnded = false;
        }
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        const int ret = inflate(&z, Z_NO_FLUSH);
        const size_t produced = out.size() - z.avail_out;
        outputFull = z.avail_out == 0;
        if (produced > 0) {
            total += produced;
            // Checked before the write, so the callback is not handed bytes past the limit; output
            // of exactly maxOutput bytes passes.
            if (total > maxOutput) return GunzipResult::TooLarge;
            if (!write(reinterpret_cast<const char*>(out.data()), produced)) return GunzipResult::WriteFailed;
        }
        if (ret == Z_STREAM_END) {
            if (firstMember) {
                // zlib sets the pointer to null when the member has no name, and leaves out the
                // closing zero when the name fills the buffer, hence strnlen.
                if (gz.done == 1 && gz.name != Z_NULL)
                    header.Name.assign(reinterpret_cast<const char*>(name.data()),
                                       strnlen(reinterpret_cast<const char*>(name.data()), name.size()));
                header.ModTime = static_cast<uint32_t>(gz.time);
                firstMember = false;
            }
            memberEnded = true;
            outputFull = false;
            continue;
        }
        if (ret == Z_OK) continue;
        // No progress was possible: the last call filled the output exactly and nothing was left
        // over, so the loop goes back to reading.
        if (ret == Z_BUF_ERROR && z.avail_in == 0) {
            outputFull = false; // nothing more without input
            continue;
        }
        return GunzipResult::Damaged;
    }
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A short write is normal, and the loop goes on with the rest.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

GunzipResult GunzipBuffer(std::string_view input, uint64_t maxOutput, std::string& output,
                          TGzipHeader& header) {
    output.clear();
    size_t pos = 0;
    auto read = [&](char* buffer, size_t size) -> long {
        // At the end of the input this gives 0, which Inflate takes as the end.
        const size_t n = std::min(size, input.size() - pos);
        std::memcpy(buffer, input.data() + pos, n);
        pos += n;
        return static_cast<long>(n);
    };
    auto write = [&](const char* data, size_t size) {
        output.append(data, size);
        return true;
    };
    const GunzipResult result = Inflate(read, write, maxOutput, header);
    if (result != GunzipResult::Ok) output.clear();
    return result;
}

GunzipResult GunzipFile(const std::string& source, const std::string& target, uint64_t maxOutput,
                        TGzipHeader& header) {
    // Cleared here too, because the early returns below do not reach Inflate.
    header = TGzipHeader{};
    // O_NONBLOCK: a pipe or device must not block the open; it is refused just after.
    const int in = ::open(ToFsPath(source).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return GunzipResult::ReadFailed;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return GunzipResult::ReadFailed;
    }
    // mkstemp creates the name exclusively (O_EXCL), so it never opens an existing file or link.
    const std::string fsTarget = ToFsPath(target);
    // Placed beside the target so that the rename stays within one file system and replaces the
    // target in one step.
    std::string temporary = fsTarget + ".XXXXXX";
    const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0) {
        ::close(in);
        return GunzipResult::WriteFailed;
    }
    auto read = [&](char* buffer, size_t size) -> long {
        for (;;) {
            const ssize_t n = ::read(in, buffer, size);
            if (n < 0 && errno == EINTR) continue;
            return static_cast<long>(n);
        }
    };
    auto write = [&](const char* data, size_t size) { return WriteAll(out, data, size); };
    GunzipResult result = Inflate(read, write, maxOutput, header);
    ::close(in);
    // Closing can report a late write error, but an earlier failure keeps its own result.
    if (::close(out) != 0 && result == GunzipResult::Ok) result = GunzipResult::WriteFailed;
    if (result == GunzipResult::Ok && ::rename(temporary.c_str(), fsTarget.c_str()) != 0)
        result = GunzipResult::WriteFailed;
    if (result != GunzipResult::Ok) ::unlink(temporary.c_str());
    return result;
}

} // namespace karvo
