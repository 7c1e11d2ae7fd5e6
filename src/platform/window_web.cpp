// The browser's window layer: the shown page on a canvas of device pixels,
// scaled by the shared scaler to fill the page; keys and pointer from the
// page's events; the words for screen readers handed to the page. The
// browser has no threads for us, so nothing runs beside the simulation: the
// page is presented, and its events are taken, whenever the program yields
// (in Pause, in the idle wait, and every ~16 ms inside the polling calls).
// While the program waits for input it awaits a promise that only the page's
// events resolve: no timer and no animation frame runs while nothing happens.
// Built with emscripten and ASYNCIFY.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/input.h"
#include "screen/screen_state.h"
#include "screen/spoken.h"
#include "platform/page_input.h"
#include "platform/view.h"
#include "platform/window.h"

namespace {
// The picture on the canvas, in device pixels; set by the page on resize.
View view;
// Scaled rows on their way to the canvas, a group of page rows at a time:
// 4 MB, enough for several rows of the widest screens.
constexpr std::size_t bandPixels = 1 << 20;
std::vector<Colour> band(bandPixels);
double lastYield = 0;

// clang-format off
EM_JS(int, WebOpenCanvas, (), {
    return typeof spektrolinOpen === "function" ? spektrolinOpen() : 0;
});

EM_JS(void, WebPutRows, (const std::uint8_t* rows, int left, int top, int width, int count), {
    spektrolinPutRows(HEAPU8.subarray(rows, rows + width * count * 4), left, top, width, count);
});

EM_JS(void, WebSetNamedKey, (const char* name, int number), {
    spektrolinSetNamedKey(UTF8ToString(name), number);
});

EM_JS(void, WebShowEnd, (), {
    spektrolinShowEnd();
});

EM_JS(void, WebSetButton, (int index, int x, int y, int width, int height, const char* name), {
    spektrolinSetButton(index, x, y, width, height, UTF8ToString(name));
});

EM_JS(void, WebSetStatus, (const char* text), {
    spektrolinSetStatus(UTF8ToString(text));
});

EM_JS(void, WebSetPanel, (const char* text), {
    spektrolinSetPanel(UTF8ToString(text));
});

// Resolved by the page's next event (input, focus, a new size).
EM_ASYNC_JS(void, WebWaitForEvent, (), {
    await new Promise(function (resolve) { spektrolinWakeProgram = resolve; });
});
// clang-format on

// Page rows top..bottom, scaled, out to the canvas in groups that fit the band.
void PutScaledRows(int top, int bottom)
{
    const int targetRowsPerPageRow = (view.height + pageHeight - 1) / pageHeight;
    const int rowsInBand = static_cast<int>(bandPixels / static_cast<std::size_t>(view.width));
    const int pageRowsPerGroup = std::max(1, rowsInBand / targetRowsPerPageRow - 2);
    for (int groupTop = top; groupTop <= bottom; groupTop += pageRowsPerGroup) {
        const int groupBottom = std::min(bottom, groupTop + pageRowsPerGroup - 1);
        int first = 0, last = 0;
        TargetRowsOf(view, groupTop, groupBottom, first, last);
        const View intoBand{view.width, view.height, 0, -first};
        ScalePageRows(pages[shownPage], groupTop, groupBottom, intoBand, reinterpret_cast<std::uint8_t*>(band.data()),
                      view.width * 4);
        // 0xAARRGGBB to the canvas's red, green, blue, opaque.
        const std::size_t count = static_cast<std::size_t>(last - first + 1) * view.width;
        for (std::size_t i = 0; i < count; ++i) {
            const Colour pixel = band[i];
            band[i] = 0xFF000000u | (pixel & 0x0000FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
        }
        WebPutRows(reinterpret_cast<const std::uint8_t*>(band.data()), view.left, view.top + first, view.width,
                   last - first + 1);
    }
}

void Present()
{
    int top = -1;
    int bottom = -1;
    {
        std::lock_guard lock(screenLock);
        if (!ChangedBand(top, bottom)) return;
        changedRows.fill(false);
    }
    PutScaledRows(top, bottom);
}

void Yield(int milliseconds)
{
    Present();
    emscripten_sleep(static_cast<unsigned>(milliseconds));
    lastYield = emscripten_get_now();
}
}  // namespace

// Called by the page's event handlers; every value is checked at the border
// (platform/page_input.h). The key routines return whether the program took
// the key.
extern "C" {
EMSCRIPTEN_KEEPALIVE int WebNamedKey(int key, int shift, int ctrl, int alt)
{
    return TakePageNamedKey(key, shift, ctrl, alt);
}

EMSCRIPTEN_KEEPALIVE int WebCharacter(int codePoint, int ctrl)
{
    return TakePageCharacter(codePoint, ctrl);
}

// A pointer at canvas pixel (x, y).
EMSCRIPTEN_KEEPALIVE void WebPointer(int x, int y)
{
    int pageX = 0, pageY = 0;
    PagePointOf(view, x, y, pageX, pageY);
    TakePagePointer(pageX, pageY);
}

// A pointer at page pixel (x, y): the page's own buttons click through here.
EMSCRIPTEN_KEEPALIVE void WebPagePointer(int x, int y)
{
    TakePagePointer(x, y);
}

// The canvas has a new size in device pixels: fit the picture and show it
// anew. A size no canvas can have is ignored.
EMSCRIPTEN_KEEPALIVE void WebSetCanvasSize(int width, int height)
{
    if (!PageCanvasSizeIsValid(width, height)) return;
    view = FittedView(width, height);
    std::lock_guard lock(screenLock);
    changedRows.fill(true);
}

// Where the picture lies on the canvas: for the page's buttons.
EMSCRIPTEN_KEEPALIVE int WebViewLeft() { return view.left; }
EMSCRIPTEN_KEEPALIVE int WebViewTop() { return view.top; }
EMSCRIPTEN_KEEPALIVE int WebViewWidth() { return view.width; }
EMSCRIPTEN_KEEPALIVE int WebViewHeight() { return view.height; }

EMSCRIPTEN_KEEPALIVE void WebPointerGone()
{
    std::lock_guard lock(screenLock);
    SetPointerInside(false);
}

EMSCRIPTEN_KEEPALIVE void WebButton(int bit, int down)
{
    TakePageButton(bit, down);
}

EMSCRIPTEN_KEEPALIVE void WebWheel(int steps)
{
    TakePageWheel(steps);
}

EMSCRIPTEN_KEEPALIVE void WebFocus(int active)
{
    std::lock_guard lock(screenLock);
    SetFocused(active != 0);
}
}

bool StartWindowThread(const std::string& /*title*/, std::string& failureReason)
{
    for (int key = 1; const char* name = PageNameOfKey(key); ++key) WebSetNamedKey(name, key);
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
    const auto inputCame = [] {
        std::lock_guard lock(screenLock);
        return inputSerial != inputSerialSeen;
    };
    if (milliseconds < 0) {
        // However long it takes: asleep until the page has an event.
        for (;;) {
            Present();
            if (inputCame()) break;
            WebWaitForEvent();
        }
    } else {
        const double until = emscripten_get_now() + milliseconds;
        Present();
        while (emscripten_get_now() < until && !inputCame()) Yield(8);
    }
    lastYield = emscripten_get_now();
    std::lock_guard lock(screenLock);
    inputSerialSeen = inputSerial;
}

void PublishSpokenButtons()
{
    for (std::size_t i = 0; i < spokenButtons.size(); ++i) {
        const SpokenButton& button = spokenButtons[i];
        WebSetButton(static_cast<int>(i), button.x, button.y, button.width, button.height, button.name.c_str());
    }
}

void PublishSpokenStatus()
{
    WebSetStatus(spokenStatus.c_str());
}

void PublishSpokenPanel()
{
    WebSetPanel(spokenPanel.c_str());
}

void PollWindowSystem()
{
    if (emscripten_get_now() - lastYield >= 16) Yield(0);
}

std::string ProgramFilePath()
{
    return "spektrolin";
}
