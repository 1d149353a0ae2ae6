#pragma once
// The output the JWC and JWK writers share: bytes collected in memory and handed to the sink in
// large pieces; the first failed write makes every later one a no-op.

#include "platform/AtomicFile.h"

#include <string>

namespace karvo {

class LegacyOutput {
public:
    explicit LegacyOutput(ByteSink& sink) : sink_(sink) { bytes_.reserve(kFlushSize + 4096); }

    std::string& Bytes() { return bytes_; }
    // Hands the bytes over once they have grown large.
    void Step() {
        if (bytes_.size() >= kFlushSize) Flush();
    }
    bool Flush() {
        if (!failed_ && !bytes_.empty() && !sink_.Write(bytes_.data(), bytes_.size())) failed_ = true;
        bytes_.clear();
        return !failed_;
    }

private:
    static constexpr size_t kFlushSize = 1 << 20;
    ByteSink& sink_;
    std::string bytes_;
    bool failed_ = false;
};

// Writes through `write` into a temporary file beside `path` and puts it in place only when every
// byte was written.
template <typename Write> bool SaveLegacyFile(const std::string& path, Write&& write) {
    AtomicFile file(path);
    if (!file.Open()) return false;
    LegacyOutput out(file);
    if (!write(out) || !out.Flush()) return false;
    return file.Commit();
}

} // namespace karvo
