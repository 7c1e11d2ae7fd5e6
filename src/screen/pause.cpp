// Timed waits of the simulation thread. The lock is held only for the checks,
// never while sleeping.
#include "screen/screen_state.h"
#include "screen/window_port.h"

namespace {
bool TakeKeyArrived()
{
    std::lock_guard lock(screenLock);
    const bool arrived = keyArrived;
    keyArrived = false;
    return arrived;
}
}  // namespace

void Pause(int milliseconds)
{
    if (milliseconds == -1) {
        while (!TakeKeyArrived()) SleepMilliseconds(50);
        return;
    }
    if (milliseconds <= 0) return;
    if (milliseconds < 100) {
        SleepMilliseconds(milliseconds);
        return;
    }
    int remaining = milliseconds;
    while (remaining > 50) {
        if (TakeKeyArrived()) return;
        SleepMilliseconds(50);
        remaining -= 50;
    }
    SleepMilliseconds(remaining);
}

void WaitForInput(int milliseconds)
{
    SleepUntilInput(milliseconds);
}
