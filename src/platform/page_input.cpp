/*
 * Checks each number the page's script passes and turns the accepted ones into the program's
 * input, under screenLock. Named keys and typed characters become key codes through
 * KeyCodeForKeyDown or Cp437FromCodePoint. Pointer, button and wheel values go to MovePointer,
 * PressButton, ReleaseButton and TurnWheel. Requests from the page's aperture, prediction,
 * language and series controls are queued as the program's own key codes, so the simulation reads
 * them exactly as it reads keys. Each function validates before it takes the lock, and does
 * nothing when a value is out of range.
 */
#include "platform/page_input.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "model/aperture.h"
#include "screen/cp437.h"
#include "screen/input.h"
#include "screen/screen_state.h"

namespace {
// Indexed by NamedKey: the names of KeyboardEvent.key.
constexpr const char* pageKeyNames[] = {
    nullptr,   "Enter",    "Backspace", "Tab",    "Escape", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
    "Home",    "End",      "PageUp",    "PageDown", "Insert", "Delete", "F1",     "F2",        "F3",
    "F4",      "F5",       "F6",        "F7",     "F8",     "F9",      "F10",       "F11",       "F12",
};
// Keeps the table at one entry per NamedKey up to f12, so indexing by the key's number in
// PageNameOfKey stays inside it.
static_assert(std::size(pageKeyNames) == static_cast<std::size_t>(NamedKey::f12) + 1);
}  // namespace

const char* PageNameOfKey(int key)
{
    if (key <= static_cast<int>(NamedKey::none) || key > static_cast<int>(NamedKey::f12)) return nullptr;
    return pageKeyNames[key];
}

int TakePageNamedKey(int key, int shift, int ctrl, int alt, int repeat)
{
    if (!PageNameOfKey(key)) return 0;
    // A zero means this key and modifier combination has no code, so nothing is queued.
    const std::int32_t code = KeyCodeForKeyDown(static_cast<NamedKey>(key), 0, shift != 0, ctrl != 0, alt != 0);
    if (code == 0) return 0;
    std::lock_guard lock(screenLock);
    QueueKeyCode(code, repeat != 0);
    return 1;
}

int TakePageCharacter(int codePoint, int ctrl, int repeat)
{
    if (codePoint < 0 || codePoint > 0x10FFFF) return 0;
    const char32_t character = static_cast<char32_t>(codePoint);
    // With Ctrl, the character goes through KeyCodeForKeyDown as a Ctrl chord; otherwise its CP437
    // byte is queued. A result of 0 or less means no code.
    const int byte = ctrl ? KeyCodeForKeyDown(NamedKey::none, character, false, true, false)
                          : Cp437FromCodePoint(character);
    if (byte <= 0) return 0;
    std::lock_guard lock(screenLock);
    QueueKeyCode(byte, repeat != 0);
    return 1;
}

void TakePagePointer(int x, int y)
{
    // Far off the page is as good as just off it; keeps later sums in range.
    std::lock_guard lock(screenLock);
    // For example, x = -5000 becomes -1, one pixel left of the page, and y = 99999 becomes
    // pageHeight.
    MovePointer(std::clamp(x, -1, pageWidth), std::clamp(y, -1, pageHeight));
}

void TakePageButton(int bit, int down)
{
    if (bit != 1 && bit != 2 && bit != 4 && bit != 8 && bit != 16) return;
    std::lock_guard lock(screenLock);
    // A `down` of 2 presses with the fine-step flag; a `down` of 1 presses without it.
    if (down)
        PressButton(bit, down == 2);
    else
        ReleaseButton(bit);
}

void TakePageWheel(int steps)
{
    if (steps == 0) return;
    std::lock_guard lock(screenLock);
    // For example, steps = 3 still turns the wheel by one step of +1.
    TurnWheel(steps > 0 ? 1 : -1);
}

bool PageCanvasSizeIsValid(int width, int height)
{
    return width >= 1 && height >= 1 && width <= largestCanvasSide && height <= largestCanvasSide;
}

void TakePageApertureRequest(int what, int value)
{
    if (what < 0 || what >= static_cast<int>(apertureChoices.size())) return;
    // The number of holes is counted from 1, so it is shifted to an index from 0; for example,
    // what 2 with value 3 gives index 2.
    const int index = what == 2 ? value - 1 : value;
    if (index < 0 || index >= apertureChoices[what]) return;
    int first = 0;  // where this control's codes begin
    // The codes of all controls lie one after another. With n choices for control 0, the request
    // what 1, value 2 gives (n + 2) * 256 above apertureRequestFirstCode.
    for (int control = 0; control < what; ++control) first += apertureChoices[control];
    std::lock_guard lock(screenLock);
    QueueKeyCode(apertureRequestFirstCode + (first + index) * 256);
}

void TakePagePrediction(int value)
{
    if (value < 0 || value > 9999) return;
    const std::string digits = std::to_string(value);
    static_assert(keyQueueSlots >= 6, "a start, four digits and the check");
    std::lock_guard lock(screenLock);
    QueueKeyCode(predictionStartCode);
    // For example, 42 queues the start code, digit codes for 4 and 2 (each d at
    // predictionDigitFirstCode + d * 256), and then the check code.
    for (const char digit : digits) QueueKeyCode(predictionDigitFirstCode + (digit - '0') * 256);
    QueueKeyCode(predictionCheckCode);
}

void TakePageLanguageRequest(int language)
{
    if (language != 0 && language != 1) return;
    std::lock_guard lock(screenLock);
    QueueKeyCode(language == 0 ? germanPictureCode : englishPictureCode);
}

void TakePageSeriesRequest(int request)
{
    if (request < 1 || request > 3) return;
    std::lock_guard lock(screenLock);
    QueueKeyCode(request == 1 ? removeLastMeasurementCode : request == 2 ? clearMeasurementsCode : newLessonCode);
}
