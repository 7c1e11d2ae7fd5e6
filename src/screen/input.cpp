// The window thread's reports turned into key queue and mouse state.
// Callers hold screenLock.
#include "screen/input.h"

#include "screen/screen_state.h"

namespace {
void NoteInput()
{
    // Every reported change bumps the serial and wakes all waiters on inputChanged, so a wait for
    // input can end early.
    ++inputSerial;
    inputChanged.notify_all();
}
}  // namespace

void QueueKeyCode(std::int32_t code, bool repeated)
{
    keyQueue[keyWriteIndex] = code;
    keyRepeatQueue[keyWriteIndex] = repeated;
    // A ring buffer: when the write index catches up with the read index, the oldest key is
    // dropped. So at most keyQueueSlots - 1 keys wait, and equal indices always mean empty.
    keyWriteIndex = (keyWriteIndex + 1) % keyQueueSlots;
    if (keyWriteIndex == keyReadIndex) keyReadIndex = (keyReadIndex + 1) % keyQueueSlots;
    keyArrived = true;
    NoteInput();
}

void MovePointer(int x, int y)
{
    mouseX = x;
    mouseY = y;
    // Positions are page pixels, and the side page's columns count as outside.
    SetPointerInside(x >= 0 && x < pageWidth && y >= 0 && y < pageHeight);
}

void SetPointerInside(bool inside)
{
    if (inside == pointerInside) return;
    pointerInside = inside;
    NoteInput();
}

void PressButton(int buttonBit, bool fine)
{
    if (buttonBit == 1) pressFine = fine;
    if (buttonsPressedSinceRead == 0) {
        pressX = mouseX;
        pressY = mouseY;
    }
    if (buttonBit == 1 && sideShown && mouseX >= pageWidth && mouseX < pageWidth + sidePageWidth && mouseY >= 0 &&
        mouseY < pageHeight) {
        sideClickWaiting = true;
        sideClickX = mouseX - pageWidth;
        sideClickY = mouseY;
    }
    mouseButtons |= buttonBit;
    buttonsPressedSinceRead |= buttonBit;
    NoteInput();
}

void ReleaseButton(int buttonBit)
{
    // A press since the last read is latched with its start position, so a tap released before
    // ReadMouse still shows once.
    if (buttonsPressedSinceRead & buttonBit) {
        if (latchedButtons == 0) {
            latchedX = pressX;
            latchedY = pressY;
        }
        latchedButtons |= buttonBit;
        buttonsPressedSinceRead &= ~buttonBit;
    }
    mouseButtons &= ~buttonBit;
    NoteInput();
}

void TurnWheel(int steps)
{
    // Unlike the other reports, this wakes no waiter.
    mouseWheel += steps;
}

void SetFocused(bool active)
{
    focused = active;
    mouseButtons = 0;
    buttonsPressedSinceRead = 0;
    latchedButtons = 0;
    changedRows.fill(true);
    NoteInput();
}
