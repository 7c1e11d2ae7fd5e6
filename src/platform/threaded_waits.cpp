// Waits on platforms whose window thread runs beside the simulation: plain
// sleeps, and a condition that the window thread signals on input.
#include <chrono>
#include <thread>

#include "screen/screen_state.h"
#include "screen/window_port.h"

void SleepMilliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SleepUntilInput(int milliseconds)
{
    std::unique_lock lock(screenLock);
    const auto inputCame = [] { return inputSerial != inputSerialSeen; };
    if (milliseconds < 0)
        inputChanged.wait(lock, inputCame);
    else
        inputChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), inputCame);
    inputSerialSeen = inputSerial;
}

void PollWindowSystem()
{
    // The window thread presents and takes events on its own.
}
