#include "jww/JwwBasePoint.h"

#include "jww/jwwunit.h"

namespace karvo {

namespace {

constexpr std::string_view kTempImagePrefix = "^@BM%temp%";
constexpr std::string_view kImagePrefix = "^@BM";

} // namespace

int32_t BasePointSaveVersion(int32_t requested) {
    if (requested <= 230) return 230;
    if (requested == 300) return 351;
    return requested;
}

std::string BasePointTextToWrite(std::string_view text, bool dimensionText) {
    if (!dimensionText && text.starts_with(kTempImagePrefix))
        return std::string(kImagePrefix) + std::string(text.substr(kTempImagePrefix.size()));
    return std::string(text);
}

JwwBodyWriteOptions BasePointBodyWriteOptions(int32_t version, int32_t modelVersion) {
    JwwBodyWriteOptions options;
    options.Version = version;
    options.ModelVersion = modelVersion;
    options.DefaultLineType = DefaultJwwLineType;
    options.DefaultColor = DefaultJwwColor;
    options.TextToWrite = BasePointTextToWrite;
    return options;
}

} // namespace karvo
