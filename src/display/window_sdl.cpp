// The window thread on SDL2: the only file that talks to SDL.
//
// One thread makes every SDL call: it creates the window, copies the band of
// changed rows of the shown page into the window surface about every 10 ms,
// turns SDL's events into key codes and mouse state, and destroys the window
// when the screen closes. It holds screenLock only while it copies rows and
// applies events, never while the window system works.
#include "display/window_sdl.h"

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

#include "display/cp437.h"
#include "display/input.h"
#include "display/keys.h"
#include "display/screen_state.h"
#include "display/window.h"

namespace {
// Set by StartWindowThread; it is joined there when the start fails, and otherwise by
// StopWindowThread.
std::thread windowThread;
// Read once per cycle by the window loop, so a stop takes effect after at most one cycle and its
// 10 ms sleep. It is reset before each start so that an earlier stop cannot end a new thread at
// once.
std::atomic<bool> stopRequested{false};

// Both Return and keypad Enter give enter. Any other key gives none, so KeyCodeForKeyDown goes on
// to its Ctrl-letter check.
NamedKey NamedKeyFor(SDL_Keycode key)
{
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return NamedKey::enter;
    case SDLK_BACKSPACE: return NamedKey::backspace;
    case SDLK_TAB: return NamedKey::tab;
    case SDLK_ESCAPE: return NamedKey::escape;
    case SDLK_UP: return NamedKey::up;
    case SDLK_DOWN: return NamedKey::down;
    case SDLK_LEFT: return NamedKey::left;
    case SDLK_RIGHT: return NamedKey::right;
    case SDLK_HOME: return NamedKey::home;
    case SDLK_END: return NamedKey::end;
    case SDLK_PAGEUP: return NamedKey::pageUp;
    case SDLK_PAGEDOWN: return NamedKey::pageDown;
    case SDLK_INSERT: return NamedKey::insert;
    case SDLK_DELETE: return NamedKey::del;
    case SDLK_F1: return NamedKey::f1;
    case SDLK_F2: return NamedKey::f2;
    case SDLK_F3: return NamedKey::f3;
    case SDLK_F4: return NamedKey::f4;
    case SDLK_F5: return NamedKey::f5;
    case SDLK_F6: return NamedKey::f6;
    case SDLK_F7: return NamedKey::f7;
    case SDLK_F8: return NamedKey::f8;
    case SDLK_F9: return NamedKey::f9;
    case SDLK_F10: return NamedKey::f10;
    case SDLK_F11: return NamedKey::f11;
    case SDLK_F12: return NamedKey::f12;
    default: return NamedKey::none;
    }
}

// Each button has its own bit, so PressButton and ReleaseButton can keep several held buttons in
// one mask: left and right held together give 3. Buttons not listed give 0, and ApplyEvent ignores
// them.
int ButtonBit(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    case SDL_BUTTON_X1: return 8;
    case SDL_BUTTON_X2: return 16;
    default: return 0;
    }
}

// State of the window thread alone.
struct WindowThreadState {
    SDL_Window* window = nullptr;
    // Null until the first cycle. It is fetched again whenever repaintAll is set, because SDL may
    // hand out a new surface after the window changes.
    SDL_Surface* surface = nullptr;
    bool altHeld = false;  // left Alt, from the last key event: its text is a shortcut, not typing
    // Minimised and focus are kept apart so that a restore reports focus only if the keyboard
    // focus was never lost, and a focus gain while minimised reports none.
    bool minimised = false;
    bool keyboardFocus = true;
    // True at the start, so the first cycle fetches the surface and copies the whole page.
    bool repaintAll = true;
};

// Called with true once the window is up, then by RunCycle only when the shared focus flag
// changes. On Linux, PRIO_PROCESS with a thread id sets the niceness of that one thread: -2 while
// focused, 0 otherwise.
void SetWindowThreadPriority(bool raised)
{
    // Above normal while the learner works in the window; failure (no right
    // to raise it) just leaves the normal priority.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), raised ? -2 : 0);
}

// Applies one event to the shared state; the caller holds screenLock.
void ApplyEvent(const SDL_Event& event, WindowThreadState& state)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Set on key up as well as key down, so releasing Alt clears it before the next text
        // event. Only left Alt counts here, while KeyCodeForKeyDown gives nothing for either Alt.
        state.altHeld = (event.key.keysym.mod & KMOD_LALT) != 0;
        // Only key downs make codes. Ordinary typed characters give 0 here and arrive as
        // SDL_TEXTINPUT bytes instead.
        if (event.type == SDL_KEYDOWN)
            if (const std::int32_t code = KeyCodeForKeyDown(event.key.keysym.sym, event.key.keysym.mod)) QueueKeyCode(code);
        break;
    case SDL_TEXTINPUT:
        // While left Alt is held the list is empty, so the text becomes no key codes.
        for (const std::uint8_t byte : KeyCodesForText(event.text.text, state.altHeld)) QueueKeyCode(byte);
        break;
    case SDL_MOUSEMOTION: MovePointer(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
        // The pointer moves to the press position first, so the press lands where it happened even
        // when no motion event came before it.
        MovePointer(event.button.x, event.button.y);
        if (const int bit = ButtonBit(event.button.button)) PressButton(bit);
        break;
    case SDL_MOUSEBUTTONUP:
        if (const int bit = ButtonBit(event.button.button)) ReleaseButton(bit);
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel is negated, so one physical direction always gives the same sign: y = 1
        // flipped becomes -1.
        const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        TurnWheel(steps);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        // Closing the window only queues a code; whatever reads the key queue decides what happens
        // next.
        case SDL_WINDOWEVENT_CLOSE: QueueKeyCode(closeRequestCode); break;
        case SDL_WINDOWEVENT_LEAVE: SetPointerInside(false); break;
        // Focus is reported only when the window is not minimised as well.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            state.keyboardFocus = true;
            SetFocused(!state.minimised);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            state.keyboardFocus = false;
            SetFocused(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            state.minimised = true;
            SetFocused(false);
            break;
        // A restore reports the keyboard focus as it was last set and forces a full repaint.
        case SDL_WINDOWEVENT_RESTORED:
            state.minimised = false;
            SetFocused(state.keyboardFocus);
            state.repaintAll = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            state.repaintAll = true;  // the surface may be new; fetch it again
            break;
        default: break;
        }
        break;
    default: break;
    }
}

// Copies rows top..bottom of the shown page into the window surface.
void CopyRowsToSurface(SDL_Surface* surface, int top, int bottom)
{
    // Page rows are read as one contiguous run starting at row top, pageWidth colours per row.
    // This is the layout that both branches below assume.
    const Colour* source = PageRow(shownPage, top);
    auto* target = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(top) * surface->pitch;
    const int rows = bottom - top + 1;
    const Uint32 format = surface->format->format;
    // Both formats store a 32-bit pixel with the same byte layout as the page's ARGB8888 colours
    // (RGB888 ignores the top byte), so rows copy directly. Any other format is converted for the
    // whole band in one call.
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        for (int y = 0; y < rows; ++y)
            std::memcpy(target + static_cast<std::ptrdiff_t>(y) * surface->pitch, source + y * pageWidth,
                        pageWidth * sizeof(Colour));
    } else {
        SDL_ConvertPixels(pageWidth, rows, SDL_PIXELFORMAT_ARGB8888, source, pageWidth * sizeof(Colour), format, target,
                          surface->pitch);
    }
}

// One presentation cycle: the band of changed rows out, the events in.
void RunCycle(WindowThreadState& state)
{
    std::array<SDL_Event, 64> events;
    // Pumping happens before screenLock is taken, so the window system's work never runs under the
    // lock.
    SDL_PumpEvents();
    int top = -1;
    int bottom = -1;
    bool focusWas = false;
    bool focusIs = false;
    {
        std::lock_guard lock(screenLock);
        // Read under the same lock as the event handling, so the comparison at the end sees any
        // focus change made in this cycle.
        focusWas = focused;
        // After a repaint request, or while there is no surface, every row is marked as changed.
        // If SDL_GetWindowSurface returns null, the next cycle tries again.
        if (state.repaintAll || !state.surface) {
            state.surface = SDL_GetWindowSurface(state.window);
            changedRows.fill(true);
            state.repaintAll = false;
        }
        // The band runs from the first changed row to the last and includes unchanged rows in
        // between. If rows 10 and 200 changed, 191 rows are copied.
        for (int y = 0; y < pageHeight; ++y) {
            if (!changedRows[y]) continue;
            if (top < 0) top = y;
            bottom = y;
        }
        if (top >= 0 && state.surface) {
            if (SDL_MUSTLOCK(state.surface)) SDL_LockSurface(state.surface);
            CopyRowsToSurface(state.surface, top, bottom);
            if (SDL_MUSTLOCK(state.surface)) SDL_UnlockSurface(state.surface);
        }
        // Cleared even when nothing could be copied: a missing surface makes the next cycle mark
        // every row again.
        changedRows.fill(false);
        int count = 0;
        // Drains SDL's queue in batches of 64 until it is empty. A negative result, which is an
        // error, also ends the loop.
        while ((count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT, SDL_FIRSTEVENT,
                                       SDL_LASTEVENT)) > 0)
            for (int i = 0; i < count; ++i) ApplyEvent(events[i], state);
        focusIs = focused;
    }
    // The window is updated outside screenLock, for the band rows only.
    if (top >= 0 && state.surface) {
        const SDL_Rect band{0, top, pageWidth, bottom - top + 1};
        SDL_UpdateWindowSurfaceRects(state.window, &band, 1);
    }
    if (focusIs != focusWas) SetWindowThreadPriority(focusIs);
}

// Runs after SDL_Init. It returns true with a reason when SDL has no driver, or has fallen back to
// an invisible driver that SDL_VIDEODRIVER did not name.
bool DisplayIsMissing(std::string& reason)
{
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) {
        reason = "no video driver is available";
        return true;
    }
    // SDL falls back to invisible drivers; only a test asks for them by name.
    const bool invisible = SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted. If the variable is unset and SDL
    // falls back to offscreen, the start fails.
    if (invisible && !(requested && SDL_strcasecmp(requested, driver) == 0)) {
        reason = "no display is available (DISPLAY is not set or cannot be reached)";
        return true;
    }
    return false;
}

void WindowThreadMain(std::string title, std::promise<std::string> started)
{
    // Hints must be set before SDL_Init to apply. Closing the last window must not produce a quit,
    // so that a close reaches ApplyEvent as a window event.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // If SDL_Init fails, the reason goes back through the promise and the thread returns without
    // calling SDL_Quit.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        started.set_value(std::string("the video system could not start: ") + SDL_GetError());
        return;
    }
    std::string reason;
    WindowThreadState state;
    if (!DisplayIsMissing(reason)) {
        // The window is exactly page-sized, so page row y is surface row y, which
        // CopyRowsToSurface relies on.
        state.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pageWidth,
                                        pageHeight, SDL_WINDOW_SHOWN);
        if (!state.window) reason = std::string("the window could not be created: ") + SDL_GetError();
    }
    // Every failure reason here has a fixed prefix and so is non-empty. StartWindowThread uses an
    // empty string to mean success.
    if (!state.window) {
        SDL_Quit();
        started.set_value(reason);
        return;
    }
    SDL_RaiseWindow(state.window);
    SDL_StartTextInput();
    SetWindowThreadPriority(true);
    // Success is reported only once the window exists and text input is on.
    started.set_value("");

    while (!stopRequested.load()) {
        RunCycle(state);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reached only after StopWindowThread has set the flag; the window is destroyed on the thread
    // that created it.
    SDL_DestroyWindow(state.window);
    SDL_Quit();
}
}  // namespace

std::int32_t KeyCodeForKeyDown(SDL_Keycode key, Uint16 modifiers)
{
    // Any held Alt gives no code, so Alt shortcuts never reach the key queue as keys.
    if (modifiers & KMOD_ALT) return 0;
    const bool shift = modifiers & KMOD_SHIFT;
    const bool ctrl = modifiers & KMOD_CTRL;
    if (const NamedKey named = NamedKeyFor(key); named != NamedKey::none) return KeyCodeForNamedKey(named, shift, ctrl);
    // SDL letter keycodes are the lowercase ASCII values, so Ctrl+C passes 'c' here.
    if (ctrl && key >= SDLK_a && key <= SDLK_z) return KeyCodeForCtrlLetter(static_cast<char32_t>(key));
    return 0;
}

std::vector<std::uint8_t> KeyCodesForText(const char* utf8, bool altHeld)
{
    std::vector<std::uint8_t> bytes;
    if (!altHeld && utf8) AppendCp437FromUtf8(utf8, bytes);
    return bytes;
}

// Blocks until the new thread reports. It returns true with the thread still running, or false
// with the thread joined and failureReason set.
bool StartWindowThread(const std::string& title, std::string& failureReason)
{
    // Without any display SDL would pick an invisible driver (and libwayland
    // complains on the way): say so plainly instead, unless a driver is named.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        failureReason = "no display is available (DISPLAY is not set)";
        return false;
    }
    stopRequested = false;
    std::promise<std::string> started;
    std::future<std::string> result = started.get_future();
    // The thread gets its own copy of title and owns the promise.
    windowThread = std::thread(WindowThreadMain, title, std::move(started));
    failureReason = result.get();
    if (failureReason.empty()) return true;
    // On failure the thread has already returned, so this join does not wait on a cycle loop.
    windowThread.join();
    return false;
}

void StopWindowThread()
{
    stopRequested = true;
    if (windowThread.joinable()) windowThread.join();
}

// Falls back to the program's fixed name when /proc/self/exe cannot be read.
std::string ProgramFilePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("spektrolin") : path.string();
}
