#pragma once
// The system's default message sound, which a dialog gives when it refuses an input.

#include <functional>

namespace karvo {

void Beep();

// Replaces the sound by `sink` (tests count the beeps); an empty function brings the sound back.
void SetBeepSink(std::function<void()> sink);

} // namespace karvo
