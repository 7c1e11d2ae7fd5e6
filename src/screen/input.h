// What the window thread reports to the screen: keys, pointer, buttons,
// wheel and focus. Platform-neutral; every routine expects the caller to
// hold screenLock, as the window thread does for a whole batch of events.
#pragma once

#include <cstdint>

// Two-byte keys are queued as second byte * 256 + 0xFF.
inline constexpr std::int32_t closeRequestCode = 0x6BFF;

void QueueKeyCode(std::int32_t code);
void MovePointer(int x, int y);
void SetPointerInside(bool inside);
void PressButton(int buttonBit);
void ReleaseButton(int buttonBit);
void TurnWheel(int steps);
void SetFocused(bool active);
