#include "foundation/UnitIni.h"

#include "platform/ProfileReader.h"

namespace karvo {

bool ReadIniString(const std::string& section, const std::string& key, std::string& value,
                   const std::string& path, int bufferSize) {
    const size_t size = bufferSize > 0 ? static_cast<size_t>(bufferSize) : 0;
    ReadProfileString(path, section, key, value, size);
    // A key whose value is empty counts as missing: the caller keeps its default.
    return !value.empty();
}

} // namespace karvo
