#pragma once
// Bytes collected in memory and handed to a sink in large pieces, for writers that build their
// output a record or a line at a time. The first failed write makes every later one a no-op.

#include "platform/AtomicFile.h"

#include <cstddef>
#include <string>

namespace karvo {

class BufferedOutput {
public:
    explicit BufferedOutput(ByteSink& sink) : sink_(sink) { bytes_.reserve(kFlushSize + 4096); }

    // What is not handed over yet; a writer appends to it.
    std::string& Bytes() { return bytes_; }
    bool Failed() const { return failed_; }
    // Hands the bytes over once they have grown large.
    void Step() {
        if (bytes_.size() >= kFlushSize) Flush();
    }
    // Hands every byte over; false once any write failed.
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

} // namespace karvo
