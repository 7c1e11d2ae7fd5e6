// The window thread on Win32: the only file that talks to Windows.
//
// The thread creates the window and runs its message loop. A 10 ms timer
// presents the band of changed rows of the shown page with SetDIBitsToDevice
// (also while Windows runs a modal loop, such as when the title bar is
// dragged); WM_PAINT repaints the whole page. Each message takes screenLock
// only while it changes the shared state.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <windowsx.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include "screen/cp437.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/screen_state.h"
#include "platform/view.h"
#include "platform/window.h"

namespace {
constexpr UINT stopMessage = WM_APP + 1;
constexpr UINT_PTR presentTimer = 1;
const wchar_t windowClass[] = L"spektrolin";

std::thread windowThread;
HWND window = nullptr;
wchar_t pendingSurrogate = 0;
int wheelRemainder = 0;
bool minimised = false;
FILE* keyEcho = nullptr;  // tests only: where queued key codes are written

// The window opens enlarged by a whole factor on large desktops; F11 shows
// the picture on the whole screen, centred on black.
int windowScale = 1;
bool fullScreen = false;
WINDOWPLACEMENT windowedPlacement{};
View view;

void Queue(std::int32_t code)
{
    std::lock_guard lock(screenLock);
    QueueKeyCode(code);
    if (keyEcho) {
        std::fprintf(keyEcho, "%X\n", static_cast<unsigned>(code));
        std::fflush(keyEcho);
    }
}

void PresentRows(HDC dc, int top, int bottom)
{
    const int rows = bottom - top + 1;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pageWidth;
    info.bmiHeader.biHeight = -rows;  // top-down rows, as in the page
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (view.scale == 1) {
        SetDIBitsToDevice(dc, view.left, view.top + top, pageWidth, static_cast<DWORD>(rows), 0, 0, 0,
                          static_cast<UINT>(rows), PageRow(shownPage, top), &info, DIB_RGB_COLORS);
        return;
    }
    SetStretchBltMode(dc, COLORONCOLOR);  // whole pixels, no smoothing
    StretchDIBits(dc, view.left, view.top + top * view.scale, pageWidth * view.scale, rows * view.scale, 0, 0,
                  pageWidth, rows, PageRow(shownPage, top), &info, DIB_RGB_COLORS, SRCCOPY);
}

void FitView()
{
    RECT client;
    GetClientRect(window, &client);
    view = ViewOf(client.right, client.bottom, fullScreen ? 0 : windowScale);
    if (view.scale * pageWidth > client.right || view.scale * pageHeight > client.bottom)
        view = ViewOf(client.right, client.bottom, 0);
}

void ToggleFullScreen()
{
    const DWORD windowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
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
        SetWindowLongPtrW(window, GWL_STYLE, windowedStyle | WS_VISIBLE);
        SetWindowPlacement(window, &windowedPlacement);
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    InvalidateRect(window, nullptr, FALSE);
}

void PresentChangedRows()
{
    HDC dc = GetDC(window);
    {
        std::lock_guard lock(screenLock);
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < pageHeight; ++y) {
            if (!changedRows[y]) continue;
            if (top < 0) top = y;
            bottom = y;
        }
        if (top >= 0) PresentRows(dc, top, bottom);
        changedRows.fill(false);
    }
    ReleaseDC(window, dc);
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
    if (GetKeyState(VK_MENU) & 0x8000) return;  // AltGr (Ctrl+Alt) types text, which WM_CHAR brings
    if (const NamedKey named = NamedKeyFor(key); named != NamedKey::none) {
        if (const std::int32_t code = KeyCodeForNamedKey(named, shift, ctrl)) Queue(code);
        if (named == NamedKey::f11 && !repeat) ToggleFullScreen();  // the program still sees F11
        return;
    }
    if (ctrl && key >= 'A' && key <= 'Z') Queue(KeyCodeForCtrlLetter(static_cast<char32_t>(key)));
}

void Character(wchar_t unit)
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
    if (const int byte = Cp437FromCodePoint(codePoint); byte >= 0) Queue(byte);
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
            PressButton(bit);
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
    case WM_TIMER: PresentChangedRows(); return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        if (view.left > 0 || view.top > 0) FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        {
            std::lock_guard lock(screenLock);
            PresentRows(dc, 0, pageHeight - 1);
        }
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_CLOSE: Queue(closeRequestCode); return 0;  // the window stays until the program closes it
    case WM_KEYDOWN: KeyDown(wParam, lParam); return 0;
    case WM_CHAR: Character(static_cast<wchar_t>(wParam)); return 0;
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
    // desktops): no sizing border, no maximise box.
    RECT desktop;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    windowScale = WindowScaleFor(desktop.right - desktop.left, desktop.bottom - desktop.top);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, pageWidth * windowScale, pageHeight * windowScale};
    AdjustWindowRect(&frame, style, FALSE);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = desktop.left + (desktop.right - desktop.left - width) / 2;
    const int y = desktop.top + (desktop.bottom - desktop.top - height) / 2;
    window = CreateWindowExW(0, windowClass, title.c_str(), style, x, y, width, height, nullptr, nullptr, instance,
                             nullptr);
    if (!window) {
        started.set_value("the window could not be created (error " + std::to_string(GetLastError()) + ")");
        return;
    }
    FitView();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetTimer(window, presentTimer, 10, nullptr);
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
    if (const char* echo = std::getenv("SPEKTROLIN_KEY_ECHO")) keyEcho = std::fopen(echo, "wb");
    std::promise<std::string> started;
    std::future<std::string> result = started.get_future();
    windowThread = std::thread(WindowThreadMain, Widen(title), std::move(started));
    failureReason = result.get();
    if (failureReason.empty()) return true;
    windowThread.join();
    // A program without a console has no standard error to read.
    MessageBoxW(nullptr, Widen("spektrolin cannot open its window: " + failureReason).c_str(), L"spektrolin",
                MB_ICONERROR | MB_OK);
    return false;
}

void StopWindowThread()
{
    if (window) PostMessageW(window, stopMessage, 0, 0);
    if (windowThread.joinable()) windowThread.join();
    if (keyEcho) std::fclose(keyEcho);
    keyEcho = nullptr;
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
