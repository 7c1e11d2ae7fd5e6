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
#include "pictures/paper_picture.h"
#include "screen/screen_state.h"
#include "screen/spoken.h"
#include "platform/page_input.h"
#include "platform/present.h"
#include "scaling/view.h"
#include "screen/window_port.h"
#include "screen/locale_port.h"
#include "screen/spoken_port.h"

namespace {
// The picture on the canvas, in device pixels; set by the page on resize.
View view;
// The canvas was cleared (a new size): the next presentation draws it all.
bool wholePictureNeeded = true;
// Scaled rows on their way to the canvas, a group of page rows at a time:
// 4 MB, enough for several rows of the widest canvas taken (16384 pixels).
constexpr std::size_t bandPixels = 1 << 20;
std::vector<Colour> band(bandPixels);
double lastYield = 0;
// While the page has the program draw between its frames, nothing yields.
bool yieldsHeld = false;

// clang-format off
EM_JS(int, WebOpenCanvas, (), {
    return typeof spektrolinOpen === "function" ? spektrolinOpen() : 0;
});

EM_JS(void, WebPutRows, (const std::uint8_t* rows, int left, int top, int width, int count), {
    spektrolinPutRows(HEAPU8.subarray(rows, rows + width * count * 4), left, top, width, count);
});

EM_JS(void, WebShowPicture, (const std::uint8_t* rgba, int width, int height, int factor), {
    spektrolinTakePicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, factor);
});

EM_JS(void, WebSetNamedKey, (const char* name, int number), {
    spektrolinSetNamedKey(UTF8ToString(name), number);
});

EM_JS(void, WebShowSettingsNote, (const char* text), {
    spektrolinShowSettingsNote(UTF8ToString(text));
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
    await new Promise(spektrolinWaitForWake);
});
// clang-format on

// Page rows top..bottom, columns left..right of each, scaled into the band
// and put on the canvas as one rectangle. The band is scratch memory, so
// every pixel of the rectangle is drawn: the run's rows all take its columns.
void PutRun(int top, int bottom, int left, int right)
{
    static PageSpans run;
    SpanWholeRows(run, top, bottom);
    for (int y = top; y <= bottom; ++y) {
        run.left[y] = static_cast<std::int16_t>(left);
        run.right[y] = static_cast<std::int16_t>(right);
    }
    int first = 0, last = 0;
    TargetRowsOf(view, top, bottom, first, last);
    const View intoBand{view.width, view.height, 0, -first};
    TargetRect drawn;
    ScalePageSpans(PresentedPage(), run, top, bottom, intoBand, reinterpret_cast<std::uint8_t*>(band.data()),
                   view.width * 4, drawn);
    if (drawn.width == 0) return;
    // Packed into whole rows of the rectangle's width, 0xAARRGGBB turned into
    // the canvas's red, green, blue, opaque. Reading runs ahead of writing,
    // so packing in place is safe.
    Colour* packed = band.data();
    for (int y = 0; y < drawn.height; ++y) {
        const Colour* row = band.data() + static_cast<std::ptrdiff_t>(drawn.y - first + y) * view.width + drawn.x;
        for (int x = 0; x < drawn.width; ++x) {
            const Colour pixel = row[x];
            *packed++ = 0xFF000000u | (pixel & 0x0000FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
        }
    }
    WebPutRows(reinterpret_cast<const std::uint8_t*>(band.data()), view.left + drawn.x, view.top + drawn.y,
               drawn.width, drawn.height);
}

// The taken changes out to the canvas, in runs of changed page rows: a run
// grows while its rectangle stays not much larger than the spans it holds
// (a slanted ray is many narrow runs, not one wide box) and fits the band.
void PutTakenChanges()
{
    const PageSpans& spans = PresentedSpans();
    // A run of n page rows shows at most n * rowsPerPageRow target rows plus
    // one blended row at either end: keep room for those two.
    const int rowsPerPageRow = (view.height + pageHeight - 1) / pageHeight;
    const int rowsInBand = static_cast<int>(bandPixels / static_cast<std::size_t>(view.width));
    const int blendedEnds = 2;
    const int longestRun = std::max(1, rowsInBand / rowsPerPageRow - blendedEnds);
    const int slackPixels = 256;  // small boxes are worth one call more than a few pixels
    for (int y = spans.top; y >= 0 && y <= spans.bottom;) {
        if (spans.left[y] > spans.right[y]) {
            ++y;
            continue;
        }
        const int top = y;
        int left = spans.left[y];
        int right = spans.right[y];
        int spanned = right - left + 1;
        for (++y; y <= spans.bottom && y - top < longestRun && spans.left[y] <= spans.right[y]; ++y) {
            const int wider = std::max<int>(right, spans.right[y]) - std::min<int>(left, spans.left[y]) + 1;
            const int more = spanned + spans.right[y] - spans.left[y] + 1;
            if (wider * (y - top + 1) > 2 * more + slackPixels) break;
            left = std::min<int>(left, spans.left[y]);
            right = std::max<int>(right, spans.right[y]);
            spanned = more;
        }
        PutRun(top, y - 1, left, right);
    }
}

void Present()
{
    {
        std::lock_guard lock(screenLock);
        if (!TakeShownChanges(wholePictureNeeded)) return;
        wholePictureNeeded = false;
    }
    PutTakenChanges();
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
EMSCRIPTEN_KEEPALIVE int WebNamedKey(int key, int shift, int ctrl, int alt, int repeat)
{
    return TakePageNamedKey(key, shift, ctrl, alt, repeat);
}

EMSCRIPTEN_KEEPALIVE int WebCharacter(int codePoint, int ctrl, int repeat)
{
    return TakePageCharacter(codePoint, ctrl, repeat);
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
    view = ShownView(width, height, true, 1);
    wholePictureNeeded = true;
}

// Which scaler kernel draws the picture: the page's tests check that every
// engine runs the vector one.
EMSCRIPTEN_KEEPALIVE const char* WebScalerKernel() { return ScalerKernelName(); }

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

// A request of the page's series controls: 1 removes the last row, 2 clears
// the series; anything else is ignored. Queued as the program's own keys.
EMSCRIPTEN_KEEPALIVE void WebSeriesRequest(int request)
{
    TakePageSeriesRequest(request);
}

// The aperture's controls: what (0 D, 1 shape, 2 holes, 3 lens) and the
// value (cm, the shape's number, the count, f or 0); others are ignored.
EMSCRIPTEN_KEEPALIVE void WebApertureRequest(int what, int value)
{
    TakePageApertureRequest(what, value);
}

// The picture for paper, its own pixels, for the page to print and save.
// The page asks while the program waits, perhaps within a frame: drawing
// it yields nowhere (that frame's stack is suspended), and it draws on its
// own, so the frame goes on as it was.
EMSCRIPTEN_KEEPALIVE void WebTakePicture()
{
    static std::array<std::uint8_t, paperWidth * paperHeight * 4> rgba;
    yieldsHeld = true;
    const std::vector<Colour> paper = PaperPicture();
    yieldsHeld = false;
    for (std::size_t i = 0; i < paper.size(); ++i) {
        rgba[i * 4] = static_cast<std::uint8_t>(paper[i] >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(paper[i] >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(paper[i]);
        rgba[i * 4 + 3] = 255;
    }
    WebShowPicture(rgba.data(), paperWidth, paperHeight, savedPictureFactor);
}

// The prediction field's value, 0 to 9999 cm, checked; others are ignored.
EMSCRIPTEN_KEEPALIVE void WebPredict(int value)
{
    TakePagePrediction(value);
}

// The language switch: 0 German, 1 English; anything else is ignored.
EMSCRIPTEN_KEEPALIVE void WebChooseLanguage(int language)
{
    TakePageLanguageRequest(language);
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

// The page shows its own panels beside the picture.
bool WindowShowsSidePage()
{
    return false;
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
    if (!yieldsHeld && emscripten_get_now() - lastYield >= 16) Yield(0);
}

std::string ProgramFilePath()
{
    return "spektrolin";
}

void ShowSettingsNote(const std::string& text)
{
    WebShowSettingsNote(text.c_str());
}

std::string UserLocaleName()
{
    return "";
}

