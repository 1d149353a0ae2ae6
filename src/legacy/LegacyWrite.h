#pragma once
// The output the JWC and JWK writers share (bytes handed to the sink in large pieces) and their save
// into a temporary file that replaces the target only when complete.

#include "platform/AtomicFile.h"
#include "platform/BufferedOutput.h"

#include <string>

namespace karvo {

class LegacyOutput : public BufferedOutput {
public:
    using BufferedOutput::BufferedOutput;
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
