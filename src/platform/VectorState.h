#pragma once
// Some library routines (Qt's fills among them) return with the upper halves of the processor's
// AVX registers still in use. Until they are cleared, every SSE instruction of this program's code
// waits on them: a pass over a large drawing then takes two to three times as long. Long
// computations clear them as they begin, and the canvas after each painter call.

namespace karvo {

// Clears the upper halves of the AVX registers; does nothing on a processor without AVX.
void ClearUpperVectorState();

// Clears them when it goes out of scope: after the library calls of a function, whichever way it
// returns.
struct UpperVectorStateClearer {
    UpperVectorStateClearer() = default;
    UpperVectorStateClearer(const UpperVectorStateClearer&) = delete;
    UpperVectorStateClearer& operator=(const UpperVectorStateClearer&) = delete;
    ~UpperVectorStateClearer() { ClearUpperVectorState(); }
};

} // namespace karvo
