#pragma once
// Whether the Escape key is down at this moment: the key's state now, not queued key events.
// Drawing passes poll it to let the user stop them.

#include <cstdint>
#include <functional>

namespace karvo {

// True while Escape is held down. The real source asks the X server; without an X11 display (the
// offscreen platform, no application object) it answers false.
bool IsEscapeDown();

// Replaces the source that IsEscapeDown asks; an empty function restores the real source.
void SetEscapeKeySource(std::function<bool()> source);

// Asks `query` at most once per `intervalMs` of `clock` and answers its last answer in between. The
// real Escape source is a round trip to the X server and the abort check polls it every few
// elements, so it goes through one of these.
class TThrottledQuery {
public:
    TThrottledQuery(std::function<bool()> query, std::function<uint64_t()> clock, uint64_t intervalMs);
    bool operator()();

private:
    std::function<bool()> FQuery;
    std::function<uint64_t()> FClock;
    uint64_t FIntervalMs;
    bool FAsked = false;
    uint64_t FLastAskedAt = 0;
    bool FLastAnswer = false;
};

} // namespace karvo
