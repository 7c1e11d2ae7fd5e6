// The window thread on Win32: the only file that talks to Windows.
//
// The thread creates the window and sleeps in its message loop. When the
// simulation changes the shown page, RequestPresent posts a message and the
// band of changed rows goes out at once with SetDIBitsToDevice (posted
// messages also come while Windows runs a modal loop, such as when the title
// bar is dragged); WM_PAINT repaints the whole page. No timer runs: nothing
// wakes while nothing happens. Each message takes screenLock only while it
// changes the shared state.
//
// The program is per-monitor DPI aware (its manifest says so), so Windows
// never stretches its window into a blurry bitmap: the window opens at the
// whole factor that suits the real pixels of its monitor, and keeps a whole
// factor when it moves to a monitor of another DPI (WM_DPICHANGED).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <cstring>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "platform/key_echo.h"
#include "platform/present.h"
#include "scaling/view.h"
#include "screen/window_port.h"
#include "screen/locale_port.h"

namespace {
constexpr UINT stopMessage = WM_APP + 1;
constexpr UINT presentMessage = WM_APP + 2;
const wchar_t windowClass[] = L"spektrolin";
const DWORD windowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

std::thread windowThread;
std::atomic<HWND> window = nullptr;
std::string windowTitle;  // as the window opened, before any note (UTF-8)
wchar_t pendingSurrogate = 0;
int wheelRemainder = 0;
bool minimised = false;

// The window opens enlarged by a whole factor on large desktops; F11 shows
// the picture on the whole screen, centred on black.
int windowScale = 1;
bool fullScreen = false;
WINDOWPLACEMENT windowedPlacement{};
View view;
std::vector<Colour> scaledPicture;  // the scaled picture, unless shown 1:1
bool side = false;                  // the side page is shown beside the picture
std::vector<Colour> scaledSide;     // the side page at the picture's scale

std::wstring Widen(const std::string& text);

void Queue(std::int32_t code, bool repeated = false)
{
    std::lock_guard lock(screenLock);
    QueueKeyCode(code, repeated);
    EchoQueuedKey(code);
}

// Presents the taken changes: scaled by the shared scaler into our own
// picture (unless the view is 1:1, where the taken copy is the picture), then
// the rows that hold them, whole, from that picture. Runs without screenLock.
void PresentTaken(HDC dc)
{
    TargetRect drawn;
    const Colour* picture = PresentedPage();
    if (WholeFactorOf(view) == 1) {
        const PageSpans& spans = PresentedSpans();
        drawn = {0, spans.top, pageWidth, spans.bottom - spans.top + 1};
    } else {
        const View own{view.width, view.height, 0, 0};
        ScaleTaken(own, reinterpret_cast<std::uint8_t*>(scaledPicture.data()), view.width * 4, drawn);
        picture = scaledPicture.data();
    }
    if (drawn.width == 0 || drawn.height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = view.width;
    info.bmiHeader.biHeight = -drawn.height;  // top-down rows, as in the page
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, view.left, view.top + drawn.y, static_cast<DWORD>(view.width),
                      static_cast<DWORD>(drawn.height), 0, 0, 0, static_cast<UINT>(drawn.height),
                      picture + static_cast<std::ptrdiff_t>(drawn.y) * view.width, &info, DIB_RGB_COLORS);
}

// A window shows a whole factor, the whole screen as much as it can hold.
void FitView()
{
    RECT client;
    GetClientRect(window, &client);
    view = ShownViewBeside(client.right, client.bottom, fullScreen, windowScale, side ? sidePageWidth : 0);
    scaledPicture.assign(WholeFactorOf(view) == 1 ? 0 : static_cast<std::size_t>(view.width) * view.height, 0);
    scaledSide.assign(side ? static_cast<std::size_t>(view.width) * view.height : 0, 0);
}

// Per-monitor DPI routines of Windows 10, looked up so that the program still
// starts on older Windows (where the system-wide DPI applies instead).
using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using DpiOfWindow = UINT(WINAPI*)(HWND);
AdjustForDpi adjustWindowRectExForDpi = nullptr;
DpiOfWindow getDpiForWindow = nullptr;

void LookUpDpiRoutines()
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    adjustWindowRectExForDpi = reinterpret_cast<AdjustForDpi>(
        reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
    getDpiForWindow = reinterpret_cast<DpiOfWindow>(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
}

// The outer size of a window whose drawing area is the picture at `scale`,
// with a title bar and frame as drawn at `dpi` (0: the system's).
SIZE WindowSizeFor(int scale, UINT dpi)
{
    RECT frame{0, 0, (pageWidth + (side ? sidePageWidth : 0)) * scale, pageHeight * scale};
    if (adjustWindowRectExForDpi && dpi)
        adjustWindowRectExForDpi(&frame, windowedStyle, FALSE, 0, dpi);
    else
        AdjustWindowRect(&frame, windowedStyle, FALSE);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The work area (without the task bar) of a monitor, in its real pixels.
RECT WorkAreaOf(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

// Windows moved the window to a monitor of another DPI: keep a whole factor
// that suits that monitor, placed where Windows suggests.
void FollowDpiChange(UINT dpi, const RECT& suggested)
{
    const HWND hwnd = window.load();
    if (fullScreen) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& area = monitor.rcMonitor;
        SetWindowPos(hwnd, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const RECT work = WorkAreaOf(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST));
    windowScale = WindowScaleFor(work.right - work.left, work.bottom - work.top);
    const SIZE size = WindowSizeFor(windowScale, dpi);
    SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ToggleFullScreen()
{
    fullScreen = !fullScreen;
    if (fullScreen) {
        windowedPlacement.length = sizeof windowedPlacement;
        GetWindowPlacement(window, &windowedPlacement);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        SetWindowPos(window, HWND_TOP, monitor.rcMonitor.left, monitor.rcMonitor.top,
                     monitor.rcMonitor.right - monitor.rcMonitor.left, monitor.rcMonitor.bottom - monitor.rcMonitor.top,
                     SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    } else {
        SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(windowedStyle | WS_VISIBLE));
        SetWindowPlacement(window, &windowedPlacement);
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    InvalidateRect(window, nullptr, FALSE);
}

// The side page beside the picture, scaled like it, its shown columns out.
void PresentSide(HDC dc)
{
    const View own{view.width, view.height, 0, 0};
    TargetRect drawn;
    ScalePageSpans(PresentedSide(), PresentedSideSpans(), 0, pageHeight - 1, own,
                   reinterpret_cast<std::uint8_t*>(scaledSide.data()), view.width * 4, drawn);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = view.width;
    info.bmiHeader.biHeight = -view.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const View beside = SideViewOf(view);
    SetDIBitsToDevice(dc, beside.left, beside.top, static_cast<DWORD>(drawn.width), static_cast<DWORD>(view.height), 0,
                      0, 0, static_cast<UINT>(view.height), scaledSide.data(), &info, DIB_RGB_COLORS);
}

// Unicode text for the clipboard, from UTF-8.
void PutOnClipboard(const std::string& utf8)
{
    const std::wstring text = Widen(utf8);
    if (!OpenClipboard(window)) return;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

// The side page came or went: the window grows to the right or shrinks
// back; a full screen fits both anew. A repaint follows.
void FollowSidePage(bool shown)
{
    side = shown;
    if (!fullScreen) {
        // Grown past the work area's right edge: moved left as far as needed.
        const SIZE size = WindowSizeFor(windowScale, getDpiForWindow ? getDpiForWindow(window) : 0);
        RECT frame{};
        GetWindowRect(window, &frame);
        const RECT work = WorkAreaOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
        const LONG left = std::max(work.left, std::min(frame.left, work.right - size.cx));
        SetWindowPos(window, nullptr, left, frame.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FitView();
    InvalidateRect(window, nullptr, TRUE);
}

// What changed on the shown page (everything, for a repaint) out to the
// window; screenLock is held only while the changes are copied.
void PresentChanges(HDC dc, bool wholePicture)
{
    bool changed = false;
    bool sideNow = side;
    bool sideChangedNow = false;
    std::string clipboard, title;
    bool copy = false, retitle = false;
    {
        std::lock_guard lock(screenLock);
        retitle = TakeTitleNote(title);
        ClearPresentRequest();  // a change from here on posts a new message
        sideNow = sideShown;
        changed = TakeShownChanges(wholePicture);
        sideChangedNow = sideNow == side && side && TakeSideChanges(wholePicture);
        copy = TakeClipboardText(clipboard);
    }
    if (copy) PutOnClipboard(clipboard);
    if (retitle) SetWindowTextW(window.load(), Widen(TitleWithNote(windowTitle, title)).c_str());
    if (sideNow != side) {
        FollowSidePage(sideNow);
        return;
    }
    if (changed) PresentTaken(dc);
    if (sideChangedNow) PresentSide(dc);
}

NamedKey NamedKeyFor(WPARAM key)
{
    switch (key) {
    case VK_RETURN: return NamedKey::enter;
    case VK_BACK: return NamedKey::backspace;
    case VK_TAB: return NamedKey::tab;
    case VK_ESCAPE: return NamedKey::escape;
    case VK_UP: return NamedKey::up;
    case VK_DOWN: return NamedKey::down;
    case VK_LEFT: return NamedKey::left;
    case VK_RIGHT: return NamedKey::right;
    case VK_HOME: return NamedKey::home;
    case VK_END: return NamedKey::end;
    case VK_PRIOR: return NamedKey::pageUp;
    case VK_NEXT: return NamedKey::pageDown;
    case VK_INSERT: return NamedKey::insert;
    case VK_DELETE: return NamedKey::del;
    default: break;
    }
    if (key >= VK_F1 && key <= VK_F12) return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + (key - VK_F1));
    return NamedKey::none;
}

void KeyDown(WPARAM key, LPARAM flags)
{
    const bool repeat = flags & (1 << 30);
    const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
    // With Alt held (AltGr is Ctrl+Alt and types text, which WM_CHAR brings)
    // the shared policy queues nothing.
    const bool alt = GetKeyState(VK_MENU) & 0x8000;
    const NamedKey named = NamedKeyFor(key);
    const char32_t letter = key >= 'A' && key <= 'Z' ? static_cast<char32_t>(key) : 0;
    if (const std::int32_t code = KeyCodeForKeyDown(named, letter, shift, ctrl, alt)) Queue(code, repeat);
    if (named == NamedKey::f11 && !alt && !repeat) ToggleFullScreen();  // the program still sees F11
}

// `flags` as WM_CHAR gives them: bit 30 set while the key was already down
// (a held key's repeat).
void Character(wchar_t unit, LPARAM flags)
{
    // Control characters came as keys already (Enter, Tab, Ctrl+letter ...).
    char32_t codePoint = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        pendingSurrogate = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (!pendingSurrogate) return;
        codePoint = 0x10000 + ((static_cast<char32_t>(pendingSurrogate) - 0xD800) << 10) + (unit - 0xDC00);
    }
    pendingSurrogate = 0;
    if (const int byte = Cp437FromCodePoint(codePoint); byte >= 0) Queue(byte, flags & (1 << 30));
}

// The caller holds screenLock.
void MovePointerInView(LPARAM position)
{
    int x, y;
    PagePointOf(view, GET_X_LPARAM(position), GET_Y_LPARAM(position), x, y);
    MovePointer(x, y);
}

void Button(int bit, bool down, LPARAM position)
{
    bool anyHeld = false;
    {
        std::lock_guard lock(screenLock);
        MovePointerInView(position);
        if (down)
            PressButton(bit, GetKeyState(VK_SHIFT) < 0);  // Shift: a fine step
        else
            ReleaseButton(bit);
        anyHeld = mouseButtons != 0;
    }
    // While a button is held a release outside the window still comes here.
    if (anyHeld)
        SetCapture(window);
    else
        ReleaseCapture();
}

void SetActive(bool active)
{
    std::lock_guard lock(screenLock);
    SetFocused(active && !minimised);
    SetThreadPriority(GetCurrentThread(), active && !minimised ? THREAD_PRIORITY_ABOVE_NORMAL : THREAD_PRIORITY_NORMAL);
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case presentMessage: {
        HDC dc = GetDC(hwnd);
        PresentChanges(dc, false);
        ReleaseDC(hwnd, dc);
        return 0;
    }
    case WM_DPICHANGED: FollowDpiChange(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        if (view.left > 0 || view.top > 0) FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        PresentChanges(dc, true);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_CLOSE: Queue(closeRequestCode); return 0;  // the window stays until the program closes it
    case WM_KEYDOWN: KeyDown(wParam, lParam); return 0;
    case WM_CHAR: Character(static_cast<wchar_t>(wParam), lParam); return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (GetKeyState(VK_MENU) & 0x8000)) break;  // Alt+F4 becomes WM_CLOSE
        return 0;  // other Alt combinations and F10 are the window system's: nothing
    case WM_SYSCHAR: return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;  // Alt and F10 do not open the menu
        break;
    case WM_MOUSEMOVE: {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        std::lock_guard lock(screenLock);
        MovePointerInView(lParam);
        return 0;
    }
    case WM_MOUSELEAVE: {
        std::lock_guard lock(screenLock);
        if (mouseButtons == 0) SetPointerInside(false);
        return 0;
    }
    case WM_LBUTTONDOWN: Button(1, true, lParam); return 0;
    case WM_LBUTTONUP: Button(1, false, lParam); return 0;
    case WM_RBUTTONDOWN: Button(2, true, lParam); return 0;
    case WM_RBUTTONUP: Button(2, false, lParam); return 0;
    case WM_MBUTTONDOWN: Button(4, true, lParam); return 0;
    case WM_MBUTTONUP: Button(4, false, lParam); return 0;
    case WM_XBUTTONDOWN: Button(GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? 8 : 16, true, lParam); return TRUE;
    case WM_XBUTTONUP: Button(GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? 8 : 16, false, lParam); return TRUE;
    case WM_MOUSEWHEEL: {
        wheelRemainder += GET_WHEEL_DELTA_WPARAM(wParam);
        std::lock_guard lock(screenLock);
        TurnWheel(wheelRemainder / WHEEL_DELTA);
        wheelRemainder %= WHEEL_DELTA;
        return 0;
    }
    case WM_ACTIVATE: SetActive(LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)); return 0;
    case WM_SIZE:
        minimised = wParam == SIZE_MINIMIZED;
        if (!minimised) FitView();
        SetActive(GetActiveWindow() == hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case stopMessage: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::wstring Widen(const std::string& text)
{
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(wide.size() ? wide.size() - 1 : 0);
    return wide;
}

void WindowThreadMain(std::wstring title, std::promise<std::string> started)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClassInfo{};
    windowClassInfo.cbSize = sizeof windowClassInfo;
    windowClassInfo.lpfnWndProc = WindowProcedure;
    windowClassInfo.hInstance = instance;
    windowClassInfo.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClassInfo.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    windowClassInfo.lpszClassName = windowClass;
    RegisterClassExW(&windowClassInfo);

    // A fixed drawing area of 640 x 480 (enlarged by a whole factor on large
    // desktops, counted in the real pixels of the monitor under the pointer,
    // where the learner started it): no sizing border, no maximise box.
    LookUpDpiRoutines();
    POINT pointer{0, 0};
    GetCursorPos(&pointer);
    const HMONITOR monitor = MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY);
    const RECT desktop = WorkAreaOf(monitor);
    windowScale = WindowScaleFor(desktop.right - desktop.left, desktop.bottom - desktop.top);
    // Created at its picture size first; the frame is then sized for the DPI
    // of the monitor it is on, which only the window itself can tell.
    window = CreateWindowExW(0, windowClass, title.c_str(), windowedStyle, desktop.left, desktop.top,
                             pageWidth * windowScale, pageHeight * windowScale, nullptr, nullptr, instance, nullptr);
    if (window) {
        const SIZE size = WindowSizeFor(windowScale, getDpiForWindow ? getDpiForWindow(window) : 0);
        const int x = desktop.left + (desktop.right - desktop.left - size.cx) / 2;
        const int y = desktop.top + (desktop.bottom - desktop.top - size.cy) / 2;
        SetWindowPos(window, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!window) {
        started.set_value("the window could not be created (error " + std::to_string(GetLastError()) + ")");
        return;
    }
    FitView();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    started.set_value("");

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    window = nullptr;
}
}  // namespace

bool StartWindowThread(const std::string& title, std::string& failureReason)
{
    std::promise<std::string> started;
    std::future<std::string> result = started.get_future();
    windowTitle = title;
    windowThread = std::thread(WindowThreadMain, Widen(title), std::move(started));
    failureReason = result.get();
    if (failureReason.empty()) return true;
    windowThread.join();
    // A program without a console has no standard error to read.
    MessageBoxW(nullptr, Widen("spektrolin cannot open its window: " + failureReason).c_str(), L"spektrolin",
                MB_ICONERROR | MB_OK);
    return false;
}

// The window widens for the side page.
bool WindowShowsSidePage()
{
    return true;
}

void RequestPresent()
{
    // Called under screenLock; posting never waits for the window thread.
    const HWND hwnd = window.load();
    if (hwnd && ClaimPresentRequest()) PostMessageW(hwnd, presentMessage, 0, 0);
}

void StopWindowThread()
{
    if (window) PostMessageW(window, stopMessage, 0, 0);
    if (windowThread.joinable()) windowThread.join();
}


std::string ProgramFilePath()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(length), nullptr, 0,
                                                                  nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(length), utf8.data(), static_cast<int>(utf8.size()), nullptr,
                        nullptr);
    return utf8;
}

// The language of the user's Windows interface, as a locale name ("en-GB").
std::string UserLocaleName()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (!LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0))
        return "";
    std::string ascii;
    for (const wchar_t* at = name; *at; ++at) ascii += static_cast<char>(*at & 0x7F);
    return ascii;
}

void ShowSettingsNote(const std::string& text)
{
    MessageBoxW(nullptr, Widen("spektrolin: " + text).c_str(), L"spektrolin", MB_ICONERROR | MB_OK);
}
