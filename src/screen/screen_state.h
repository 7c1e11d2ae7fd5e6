// State of the open screen, shared by the display layer's own files.
// The simulation never includes this; tests and the window thread do.
//
// What the window thread shares with the simulation thread (the shown page's
// pixels, shownPage, changedRows, the key queue and the mouse state) is read
// and written only under screenLock.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "screen/screen.h"
#include "screen/window_port.h"

inline std::mutex screenLock;

// The four pages, allocated once per open screen, each on its own so that a
// stray write past one cannot pass unnoticed under the address sanitizer.
// Beyond them, the side page (index sidePage): what the window shows beside
// the picture while sideShown, drawn between BeginSidePage and EndSidePage.
inline constexpr int sidePage = pageCount;
// Then the own pages (firstOwnPage on), which only drawing uses.
inline std::array<std::unique_ptr<Colour[]>, firstOwnPage + ownPageCount> pageMemory;
inline std::array<Colour*, firstOwnPage + ownPageCount> pages{};
inline bool sideShown = false;
inline bool sideChanged = false;  // drawn on since the window layer last took it
inline int workPageBeforeSide = 0;
// A left click on the side page while it is shown, in side-page pixels,
// kept until TakeSideClick reads it.
inline bool sideClickWaiting = false;
inline int sideClickX = 0;
inline int sideClickY = 0;
// Text for the clipboard, waiting for the window layer (which alone may
// talk to the window system); taken and cleared there.
inline std::string clipboardText;
inline bool clipboardWaiting = false;
// A short note after the window's title ("" for none), and whether the
// window has yet to show it.
inline std::string titleNote;
inline bool titleNoteWaiting = false;

inline int workPage = 0;
inline int shownPage = 0;
inline std::array<bool, pageHeight> changedRows{};

// Default colours, also the text colours (SetTextColours replaces them).
inline Colour foregroundColour = 0xFFFFFFFF;
inline Colour backgroundColour = 0xFF000000;

// The last point of a drawing operation; relative coordinates count from it.
inline float penX = 0.0f;
inline float penY = 0.0f;

// Text cursor, 1-based, one for the whole screen.
inline int cursorRow = 1;
inline int cursorColumn = 1;

// Ring of key codes: empty when read == write, so it holds 15 at most.
inline constexpr int keyQueueSlots = 16;
inline std::array<std::int32_t, keyQueueSlots> keyQueue{};
// Beside each code: whether a held key's repeat queued it.
inline std::array<bool, keyQueueSlots> keyRepeatQueue{};
// Whether the key ReadKey gave last was such a repeat.
inline bool lastKeyRepeated = false;
inline int keyReadIndex = 0;
inline int keyWriteIndex = 0;
inline bool keyArrived = false;

// Mouse state. Buttons: 1 left, 2 right, 4 middle, 8 and 16 the side buttons.
inline int mouseX = 0;
inline int mouseY = 0;
inline int mouseWheel = 0;
inline int mouseButtons = 0;
inline bool focused = true;
inline bool pointerInside = false;
// Whether the left button's last press came with Shift: a fine step.
inline bool pressFine = false;

// A press released before ReadMouse saw it is kept for exactly one read, at
// the position where it was pressed, so that a quick tap is never lost.
inline int buttonsPressedSinceRead = 0;
inline int pressX = 0;
inline int pressY = 0;
inline int latchedButtons = 0;
inline int latchedX = 0;
inline int latchedY = 0;

// Bumped on every key and every change of what ReadMouse reports (other than
// plain movement); WaitForInput sleeps until it moves on from what the last
// ReadKey saw.
inline std::uint64_t inputSerial = 0;
inline std::uint64_t inputSerialSeen = 0;
inline std::condition_variable inputChanged;

// Allocates the pages and resets every piece of screen state as opening the
// screen does, without any window. Used by OpenScreen, tests and benchmarks.
void AllocateScreen();
void ReleaseScreen();

// The window's title: the program file's name without its directory and
// its last extension.
std::string WindowTitleFor(std::string_view programPath);
// The window's title with a note after it ("spektrolin – note"), or alone.
std::string TitleWithNote(const std::string& title, const std::string& note);

inline Colour* PageRow(int page, int y) { return pages[page] + static_cast<std::ptrdiff_t>(y) * pageWidth; }
inline Colour* WorkRow(int y) { return PageRow(workPage, y); }

// Marks rows top..bottom as changed when the work page is the shown page.
// The caller holds screenLock.
inline void MarkWrittenRows(int top, int bottom)
{
    if (workPage == sidePage && top <= bottom) {
        sideChanged = true;
        RequestPresent();
        return;
    }
    if (workPage != shownPage || top > bottom) return;
    for (int y = top; y <= bottom; ++y) changedRows[y] = true;
    RequestPresent();
}
