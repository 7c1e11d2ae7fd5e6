// The browser's window layer: the shown page on a canvas, keys and pointer
// from the page's events. The browser has no threads for us, so nothing runs
// beside the simulation: the page is presented, and its events are taken,
// whenever the program yields (in Pause, in the idle wait, and every ~16 ms
// inside the polling calls). Built with emscripten and ASYNCIFY.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>

#include "screen/cp437.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "platform/window.h"

namespace {
// Rows as the canvas takes them: red, green, blue, opaque.
std::array<std::uint8_t, pageWidth * pageHeight * 4> canvasRows;
double lastYield = 0;

// clang-format off
EM_JS(int, WebOpenCanvas, (), {
    return typeof spektrolinOpen === "function" ? spektrolinOpen() : 0;
});

EM_JS(void, WebPutRows, (const std::uint8_t* rows, int top, int count), {
    spektrolinPutRows(HEAPU8.subarray(rows, rows + count * 2560), top, count);
});

EM_JS(void, WebShowEnd, (), {
    spektrolinShowEnd();
});
// clang-format on

void Present()
{
    int top = -1;
    int bottom = -1;
    {
        std::lock_guard lock(screenLock);
        for (int y = 0; y < pageHeight; ++y) {
            if (!changedRows[y]) continue;
            if (top < 0) top = y;
            bottom = y;
        }
        if (top < 0) return;
        for (int y = top; y <= bottom; ++y) {
            const Colour* source = PageRow(shownPage, y);
            std::uint8_t* target = canvasRows.data() + static_cast<std::size_t>(y) * pageWidth * 4;
            for (int x = 0; x < pageWidth; ++x) {
                target[4 * x] = static_cast<std::uint8_t>(source[x] >> 16);
                target[4 * x + 1] = static_cast<std::uint8_t>(source[x] >> 8);
                target[4 * x + 2] = static_cast<std::uint8_t>(source[x]);
                target[4 * x + 3] = 0xFF;
            }
        }
        changedRows.fill(false);
    }
    WebPutRows(canvasRows.data() + static_cast<std::size_t>(top) * pageWidth * 4, top, bottom - top + 1);
}

void Yield(int milliseconds)
{
    Present();
    emscripten_sleep(static_cast<unsigned>(milliseconds));
    lastYield = emscripten_get_now();
}
}  // namespace

// Called by the page's event handlers. Each returns whether the key was the
// program's, so that the page can keep the browser from acting on it too.
extern "C" {
EMSCRIPTEN_KEEPALIVE int WebNamedKey(int key, int shift, int ctrl, int alt)
{
    if (alt) return 0;
    const std::int32_t code = KeyCodeForNamedKey(static_cast<NamedKey>(key), shift != 0, ctrl != 0);
    if (code == 0) return key == static_cast<int>(NamedKey::f10) ? 1 : 0;
    std::lock_guard lock(screenLock);
    QueueKeyCode(code);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int WebCharacter(int codePoint, int ctrl)
{
    const int byte = ctrl ? KeyCodeForCtrlLetter(static_cast<char32_t>(codePoint))
                          : Cp437FromCodePoint(static_cast<char32_t>(codePoint));
    if (byte <= 0) return 0;
    std::lock_guard lock(screenLock);
    QueueKeyCode(byte);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void WebPointer(int x, int y)
{
    std::lock_guard lock(screenLock);
    MovePointer(x, y);
}

EMSCRIPTEN_KEEPALIVE void WebPointerGone()
{
    std::lock_guard lock(screenLock);
    SetPointerInside(false);
}

EMSCRIPTEN_KEEPALIVE void WebButton(int bit, int down)
{
    std::lock_guard lock(screenLock);
    if (down)
        PressButton(bit);
    else
        ReleaseButton(bit);
}

EMSCRIPTEN_KEEPALIVE void WebWheel(int steps)
{
    std::lock_guard lock(screenLock);
    TurnWheel(steps);
}

EMSCRIPTEN_KEEPALIVE void WebFocus(int active)
{
    std::lock_guard lock(screenLock);
    SetFocused(active != 0);
}
}

bool StartWindowThread(const std::string& /*title*/, std::string& failureReason)
{
    if (!WebOpenCanvas()) {
        failureReason = "the page has no canvas to draw on";
        return false;
    }
    lastYield = emscripten_get_now();
    return true;
}

void StopWindowThread()
{
    Present();
    WebShowEnd();
}

void SleepMilliseconds(int milliseconds)
{
    Yield(milliseconds);
}

void RequestPresent()
{
    // Presented when the program next yields.
}

void SleepUntilInput(int milliseconds)
{
    const double until = milliseconds < 0 ? 1e300 : emscripten_get_now() + milliseconds;
    Present();
    while (emscripten_get_now() < until) {
        {
            std::lock_guard lock(screenLock);
            if (inputSerial != inputSerialSeen) break;
        }
        Yield(8);
    }
    std::lock_guard lock(screenLock);
    inputSerialSeen = inputSerial;
}

void PollWindowSystem()
{
    if (emscripten_get_now() - lastYield >= 16) Yield(0);
}

std::string ProgramFilePath()
{
    return "spektrolin";
}
