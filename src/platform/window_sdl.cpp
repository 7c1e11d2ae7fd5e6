// The window thread on SDL2: the only file that talks to SDL.
//
// One thread makes every SDL call: it creates the window, turns SDL's events
// into key codes and mouse state, copies the band of changed rows of the shown
// page into the window surface, and destroys the window when the screen
// closes. It sleeps in SDL_WaitEvent until the window system has an event or
// the simulation changes the shown page (RequestPresent pushes an event), and
// then presents at once: nothing wakes while nothing happens. It holds
// screenLock only while it applies events and copies rows, never while the
// window system works. On large desktops the window opens enlarged by a whole
// factor, and F11 shows the picture on the whole screen; pointer positions are
// mapped back to the 640 x 480 page. If the connection to the display breaks,
// the program says so and ends with status 1.
#include "platform/window_sdl.h"

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include "screen/cp437.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "platform/present.h"
#include "scaling/view.h"
#include "screen/window_port.h"
#include "screen/locale_port.h"

namespace {
std::thread windowThread;
std::atomic<bool> stopRequested{false};
// Set while the window thread waits for events, so that RequestPresent and
// StopWindowThread know whom to wake.
std::atomic<bool> windowThreadRunning{false};

void WakeWindowThread()
{
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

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
    std::string title;  // as the window opened, before any note
    SDL_Surface* surface = nullptr;
    bool altHeld = false;  // left Alt, from the last key event: its text is a shortcut, not typing
    bool keyRepeating = false;  // the last key down was a held key's repeat: so is the text it types
    bool minimised = false;
    bool keyboardFocus = true;
    bool repaintAll = true;
    int windowScale = 1;      // the factor the window opened at
    bool fullScreen = false;  // F11 shows the picture on the whole screen
    bool toggleFullScreen = false;
    bool side = false;  // the side page is shown beside the picture (the window is wider)
    int placeAgain = 0;  // cycles left in which a full-screen window is put back at the origin
    View view;
    bool updateWholeWindow = true;      // the black around the picture is new too
    std::vector<Colour> scaledPicture;  // for surfaces of another format, or smaller than the picture
};

void SetWindowThreadPriority(bool raised)
{
    // Above normal while the learner works in the window; failure (no right
    // to raise it) just leaves the normal priority.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), raised ? -2 : 0);
}

void MovePointerInView(const View& view, int windowX, int windowY)
{
    int x, y;
    PagePointOf(view, windowX, windowY, x, y);
    MovePointer(x, y);
}

// Applies one event to the shared state; the caller holds screenLock.
void ApplyEvent(const SDL_Event& event, WindowThreadState& state)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        state.altHeld = (event.key.keysym.mod & KMOD_LALT) != 0;
        state.keyRepeating = event.type == SDL_KEYDOWN && event.key.repeat != 0;
        if (event.type == SDL_KEYDOWN) {
            const std::int32_t code = KeyCodeForKeyDown(event.key.keysym.sym, event.key.keysym.mod);
            if (code) QueueKeyCode(code, state.keyRepeating);
            // F11 also switches the view; the program sees its code as ever.
            if (event.key.keysym.sym == SDLK_F11 && code && !event.key.repeat) state.toggleFullScreen = true;
        }
        break;
    case SDL_TEXTINPUT:
        for (const std::uint8_t byte : KeyCodesForText(event.text.text, state.altHeld))
            QueueKeyCode(byte, state.keyRepeating);
        break;
    case SDL_MOUSEMOTION: MovePointerInView(state.view, event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
        MovePointerInView(state.view, event.button.x, event.button.y);
        if (const int bit = ButtonBit(event.button.button)) PressButton(bit, (SDL_GetModState() & KMOD_SHIFT) != 0);
        break;
    case SDL_MOUSEBUTTONUP:
        if (const int bit = ButtonBit(event.button.button)) ReleaseButton(bit);
        break;
    case SDL_MOUSEWHEEL: {
        const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        TurnWheel(steps);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: QueueKeyCode(closeRequestCode); break;
        case SDL_WINDOWEVENT_LEAVE: SetPointerInside(false); break;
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

// Draws the taken changes into the window surface, as the view scales them;
// gives the part of the picture drawn. Runs without screenLock: the changes
// are the window thread's own copy.
void DrawChangesOnSurface(WindowThreadState& state, TargetRect& drawn)
{
    SDL_Surface* surface = state.surface;
    const View& view = state.view;
    const Uint32 format = surface->format->format;
    const bool sameFormat = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    if (sameFormat && PictureFits(view, surface->w, surface->h)) {
        ScaleTaken(view, static_cast<std::uint8_t*>(surface->pixels), surface->pitch, drawn);
        return;
    }
    // Another format, or a window smaller than the picture (a window manager
    // may force that): scale into our own picture, then let SDL convert the
    // drawn part that lies on the surface.
    const View own{view.width, view.height, 0, 0};
    ScaleTaken(own, reinterpret_cast<std::uint8_t*>(state.scaledPicture.data()), view.width * 4, drawn);
    const int left = std::max(drawn.x, -view.left);
    const int right = std::min(drawn.x + drawn.width, surface->w - view.left);
    const int upper = std::max(drawn.y, -view.top);
    const int lower = std::min(drawn.y + drawn.height - 1, surface->h - view.top - 1);
    if (left >= right || upper > lower) return;
    auto* targetRow = static_cast<std::uint8_t*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(view.top + upper) * surface->pitch +
                      (view.left + left) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(right - left, lower - upper + 1, SDL_PIXELFORMAT_ARGB8888,
                      state.scaledPicture.data() + static_cast<std::ptrdiff_t>(upper) * view.width + left,
                      view.width * 4, format, targetRow, surface->pitch);
}

// The side page beside the picture, at its scale, where it lies on the
// surface (the window has room for it unless a window manager keeps it small).
void DrawSideOnSurface(WindowThreadState& state)
{
    SDL_Surface* surface = state.surface;
    const View side = SideViewOf(state.view);
    int first = 0, last = 0;
    TargetColumnsOf(side, 0, sidePageWidth - 1, first, last);
    const Uint32 format = surface->format->format;
    const bool sameFormat = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    if (!sameFormat || side.left < 0 || side.top < 0 || side.left + last >= surface->w ||
        side.top + side.height > surface->h)
        return;
    TargetRect drawn;
    ScalePageSpans(PresentedSide(), PresentedSideSpans(), 0, pageHeight - 1, side,
                   static_cast<std::uint8_t*>(surface->pixels), surface->pitch, drawn);
}

// Takes the (possibly new) window surface and fits the view to it: a window
// shows a whole factor, the whole screen as much as it can hold.
void FitViewToSurface(WindowThreadState& state)
{
    state.surface = SDL_GetWindowSurface(state.window);
    if (!state.surface) return;
    const int width = state.surface->w;
    const int height = state.surface->h;
    state.view = ShownViewBeside(width, height, state.fullScreen, state.windowScale, state.side ? sidePageWidth : 0);
    const Uint32 format = state.surface->format->format;
    const bool direct = (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
                        PictureFits(state.view, width, height);
    state.scaledPicture.assign(direct ? 0 : static_cast<std::size_t>(state.view.width) * state.view.height, 0);
    SDL_FillRect(state.surface, nullptr, SDL_MapRGB(state.surface->format, 0, 0, 0));  // black around the picture
    state.updateWholeWindow = true;
}

// The window's width at its whole factor: the picture, and the side page
// beside it while it is shown.
int WindowWidth(const WindowThreadState& state)
{
    return (pageWidth + (state.side ? sidePageWidth : 0)) * state.windowScale;
}

// The whole screen is a borderless window over the whole display rather than
// a mode of the window system's: it behaves the same with any window manager
// or none, and the window's size is always the size we draw for.
void ToggleFullScreen(WindowThreadState& state)
{
    state.fullScreen = !state.fullScreen;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(state.window));
    SDL_Rect bounds{0, 0, pageWidth, pageHeight};
    SDL_GetDisplayBounds(display, &bounds);
    if (state.fullScreen) {
        SDL_SetWindowBordered(state.window, SDL_FALSE);
        SDL_SetWindowSize(state.window, bounds.w, bounds.h);
        SDL_SetWindowPosition(state.window, bounds.x, bounds.y);
        SDL_SetWindowAlwaysOnTop(state.window, SDL_TRUE);
        // A window manager may still be taking the frame away: place it again
        // once that is done.
        state.placeAgain = 10;
    } else {
        state.placeAgain = 0;
        SDL_SetWindowAlwaysOnTop(state.window, SDL_FALSE);
        SDL_SetWindowBordered(state.window, SDL_TRUE);
        SDL_SetWindowSize(state.window, WindowWidth(state), pageHeight * state.windowScale);
        SDL_SetWindowPosition(state.window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    SDL_RaiseWindow(state.window);
    state.repaintAll = true;
}

// The side page came or went: a window grows to the right or shrinks back
// (its left edge stays); a full screen only fits both anew.
void FollowSidePage(WindowThreadState& state, bool side)
{
    state.side = side;
    state.repaintAll = true;
    if (state.fullScreen) return;
    SDL_SetWindowSize(state.window, WindowWidth(state), pageHeight * state.windowScale);
    // Grown past the display's right edge (a 1024 x 768 projector): moved
    // left as far as it needs to be seen whole.
    SDL_Rect usable{0, 0, pageWidth, pageHeight};
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(state.window)), &usable);
    int x = 0, y = 0;
    SDL_GetWindowPosition(state.window, &x, &y);
    const int right = usable.x + usable.w;
    if (x + WindowWidth(state) > right) SDL_SetWindowPosition(state.window, std::max(usable.x, right - WindowWidth(state)), y);
}

// Puts a full-screen window back at the display's origin while a window
// manager may still be moving it.
void PlaceFullScreenAgain(WindowThreadState& state)
{
    --state.placeAgain;
    SDL_Rect bounds{0, 0, pageWidth, pageHeight};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(state.window)), &bounds);
    int x = 0, y = 0;
    SDL_GetWindowPosition(state.window, &x, &y);
    if (x != bounds.x || y != bounds.y) SDL_SetWindowPosition(state.window, bounds.x, bounds.y);
}

// One cycle, after a wake-up: the events in (the one that woke us first),
// then what changed on the shown page out. screenLock is held only while the
// events are applied and the changes copied; fitting, scaling and presenting
// run without it.
void RunCycle(WindowThreadState& state, const SDL_Event* wakingEvent)
{
    std::array<SDL_Event, 64> events;
    SDL_PumpEvents();
    bool focusWas = false;
    bool focusIs = false;
    bool side = state.side;
    {
        std::lock_guard lock(screenLock);
        focusWas = focused;
        side = sideShown;
        if (wakingEvent) ApplyEvent(*wakingEvent, state);
        int count = 0;
        while ((count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT, SDL_FIRSTEVENT,
                                       SDL_LASTEVENT)) > 0)
            for (int i = 0; i < count; ++i) ApplyEvent(events[i], state);
        focusIs = focused;
    }
    if (side != state.side) FollowSidePage(state, side);
    const bool wholePicture = state.repaintAll || !state.surface;
    if (wholePicture) {
        FitViewToSurface(state);
        state.repaintAll = false;
    }
    bool changed = false;
    bool sideChangedNow = false;
    std::string clipboard, title;
    bool copy = false, retitle = false;
    {
        std::lock_guard lock(screenLock);
        retitle = TakeTitleNote(title);
        // Rows changed from here on are not in this cycle's changes: they must
        // wake us again. Cleared under screenLock, as RequestPresent runs.
        ClearPresentRequest();
        changed = TakeShownChanges(wholePicture);
        sideChangedNow = state.side && TakeSideChanges(wholePicture);
        copy = TakeClipboardText(clipboard);
    }
    if (copy) SDL_SetClipboardText(clipboard.c_str());
    if (retitle) SDL_SetWindowTitle(state.window, TitleWithNote(state.title, title).c_str());
    if ((changed || sideChangedNow) && state.surface) {
        TargetRect drawn;
        if (SDL_MUSTLOCK(state.surface)) SDL_LockSurface(state.surface);
        if (changed) DrawChangesOnSurface(state, drawn);
        if (sideChangedNow) DrawSideOnSurface(state);
        if (SDL_MUSTLOCK(state.surface)) SDL_UnlockSurface(state.surface);
        const View& view = state.view;
        if (state.updateWholeWindow || sideChangedNow) {
            SDL_UpdateWindowSurface(state.window);
            state.updateWholeWindow = false;
        } else if (drawn.width > 0) {
            SDL_Rect band{view.left + drawn.x, view.top + drawn.y, drawn.width, drawn.height};
            const SDL_Rect whole{0, 0, state.surface->w, state.surface->h};
            if (SDL_IntersectRect(&band, &whole, &band)) SDL_UpdateWindowSurfaceRects(state.window, &band, 1);
        }
    }
    if (focusIs != focusWas) SetWindowThreadPriority(focusIs);
    if (state.toggleFullScreen) {
        state.toggleFullScreen = false;
        ToggleFullScreen(state);
    } else if (state.placeAgain > 0) {
        PlaceFullScreenAgain(state);
    }
}

// An empty variable counts as unset: DISPLAY= names no display.
bool IsSet(const char* name)
{
    const char* value = SDL_getenv(name);
    return value && *value;
}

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
    if (invisible && !(requested && SDL_strcasecmp(requested, driver) == 0)) {
        reason = "no display is available (DISPLAY is not set or cannot be reached)";
        return true;
    }
    return false;
}

// Xlib calls this when the connection to the X server breaks (the server
// died, the session ended) and ends the process if it returns. Nothing of the
// program's is worth saving then, and exiting normally would run destructors
// under the simulation's feet, so it says so and leaves at once.
int ReportLostDisplay(void*)
{
    static const char message[] = "spektrolin: lost the connection to the display\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

// A protocol error (a request about a window that is already gone) is not
// worth dying for, which is what Xlib's default handler does: SDL's wake-up
// message can race with the window's destruction as the program ends.
int IgnoreProtocolError(void*, void*)
{
    return 0;
}

// Xlib's handlers are the process's, and SDL's X11 driver uses the same
// Xlib. They are set before SDL starts, because SDL keeps the handler it
// finds and puts it back as it closes its displays, which is just when a
// late wake-up's error arrives. Looked up rather than linked, so the program
// needs no X11 library of its own; without Xlib there is nothing to guard.
void GuardXlibErrors()
{
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY);
    if (!xlib) return;
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(ReportLostDisplay);
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"))) set(IgnoreProtocolError);
    // Xlib stays loaded (SDL loads the same copy); the handlers must outlive SDL.
}

void WindowThreadMain(std::string title, std::promise<std::string> started)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // With only an X display named, X11 is the one driver to try: if it cannot
    // be reached, SDL's fallbacks (Wayland, invisible ones) only add noise.
    const bool onlyX11 = IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER");
    if (onlyX11) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (IsSet("DISPLAY")) GuardXlibErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        started.set_value(onlyX11 ? std::string("no display is available (cannot reach DISPLAY ") +
                                        SDL_getenv("DISPLAY") + ")"
                                  : std::string("the video system could not start: ") + SDL_GetError());
        return;
    }
    std::string reason;
    WindowThreadState state;
    state.title = title;
    if (!DisplayIsMissing(reason)) {
        // On a large desktop (a projector, a HiDPI screen) the window opens
        // enlarged by a whole factor, so that the picture is never tiny.
        SDL_Rect usable{0, 0, pageWidth, pageHeight};
        SDL_GetDisplayUsableBounds(0, &usable);
        state.windowScale = WindowScaleFor(usable.w, usable.h);
        state.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        pageWidth * state.windowScale, pageHeight * state.windowScale, SDL_WINDOW_SHOWN);
        if (!state.window) reason = std::string("the window could not be created: ") + SDL_GetError();
    }
    if (!state.window) {
        SDL_Quit();
        started.set_value(reason);
        return;
    }
    SDL_RaiseWindow(state.window);
    SDL_StartTextInput();
    SetWindowThreadPriority(true);
    windowThreadRunning = true;
    started.set_value("");

    RunCycle(state, nullptr);  // the first picture, before any event
    while (!stopRequested.load()) {
        // Asleep until an event or a changed page; only while a full-screen
        // window is being placed does it look again every 10 ms.
        SDL_Event event;
        const int got = state.placeAgain > 0 ? SDL_WaitEventTimeout(&event, 10) : SDL_WaitEvent(&event);
        RunCycle(state, got ? &event : nullptr);
    }
    windowThreadRunning = false;
    SDL_DestroyWindow(state.window);
    SDL_Quit();
}
}  // namespace

std::int32_t KeyCodeForKeyDown(SDL_Keycode key, Uint16 modifiers)
{
    const char32_t letter = key >= SDLK_a && key <= SDLK_z ? static_cast<char32_t>(key) : 0;
    return KeyCodeForKeyDown(NamedKeyFor(key), letter, modifiers & KMOD_SHIFT, modifiers & KMOD_CTRL,
                             modifiers & KMOD_ALT);
}

std::vector<std::uint8_t> KeyCodesForText(const char* utf8, bool altHeld)
{
    std::vector<std::uint8_t> bytes;
    if (!altHeld && utf8) AppendCp437FromUtf8(utf8, bytes);
    return bytes;
}

bool StartWindowThread(const std::string& title, std::string& failureReason)
{
    // Without any display SDL would pick an invisible driver (and libwayland
    // complains on the way): say so plainly instead, unless a driver is named.
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER")) {
        failureReason = "no display is available (DISPLAY is not set)";
        return false;
    }
    stopRequested = false;
    std::promise<std::string> started;
    std::future<std::string> result = started.get_future();
    windowThread = std::thread(WindowThreadMain, title, std::move(started));
    failureReason = result.get();
    if (failureReason.empty()) return true;
    windowThread.join();
    return false;
}

void StopWindowThread()
{
    stopRequested = true;
    if (windowThreadRunning) WakeWindowThread();
    if (windowThread.joinable()) windowThread.join();
}

// The window widens for the side page.
bool WindowShowsSidePage()
{
    return true;
}

void RequestPresent()
{
    if (windowThreadRunning.load(std::memory_order_relaxed) && ClaimPresentRequest()) WakeWindowThread();
}

std::string ProgramFilePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("spektrolin") : path.string();
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set, as the C library
// would choose the language of messages.
std::string UserLocaleName()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

void ShowSettingsNote(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
}
