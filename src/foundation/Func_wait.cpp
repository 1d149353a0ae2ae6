/*
 * Waits by polling a millisecond clock, with or without processing messages meanwhile.
 */
#include "foundation/Func_.h"

#include "platform/MessagePump.h"
#include "platform/SteadyClock.h"

namespace karvo {

void WaitProcessingMessages(unsigned milliseconds) {
    const uint64_t start = SteadyMilliseconds();
    // The test comes last, so pending messages are processed once even for 0 milliseconds.
    do {
        ProcessPendingMessages();
    } while (SteadyMilliseconds() - start <= milliseconds);
}

void WaitBusy(unsigned milliseconds) {
    const uint64_t start = SteadyMilliseconds();
    while (SteadyMilliseconds() - start <= milliseconds) {
    }
}

} // namespace karvo
