#include "foundation/UnitGval.h"

#include "platform/EscapeKey.h"
#include "platform/MessagePump.h"

#include <algorithm>

namespace karvo {

bool CheckDrawAbort() {
    if (IsEscapeDown()) return true;
    // The only place where a drawing pass lets user input in: a wheel turn handled now sets
    // DrawCancel. DrawBusy keeps every other handler out while this runs.
    if (WheelCancelsDraw != 0 && DrawBusy != 0) {
        ProcessPendingMessages();
        return DrawCancel != 0;
    }
    return false;
}

int32_t FindNameIndex(const std::string& name) {
    // The count never reaches past the entries that exist.
    const auto count = std::min<int64_t>(NameTallyCount, static_cast<int64_t>(NameTally.size()));
    for (int64_t i = 0; i < count; ++i)
        if (NameTally[static_cast<size_t>(i)].Name == name) return static_cast<int32_t>(i);
    return -1;
}

void ResetViewToOrigin(int32_t width, int32_t height) {
    ViewWidth = width;
    ViewHeight = height;
    ViewScale = 1.0;
    ViewLeft = -width / 2.0 / ViewScale;
    ViewBottom = -height / 2.0 / ViewScale;
    ViewRight = width / 2.0 / ViewScale;
    ViewTop = height / 2.0 / ViewScale;
}

} // namespace karvo
