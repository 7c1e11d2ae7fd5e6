// Pages, page selection, page copies and polling of keys and mouse.
#include <algorithm>
#include <cstring>

#include "screen/screen_state.h"
#include "screen/window_port.h"

// Each page slot is allocated only once and reused on later calls, but every page is filled with
// opaque black each time. That includes index pageCount, which lies between the window's pages and
// the own pages. The shared state is reset only after the pages are ready, under the lock.
void AllocateScreen()
{
    constexpr std::size_t pagePixels = std::size_t{pageWidth} * pageHeight;
    for (int page = 0; page < firstOwnPage + ownPageCount; ++page) {
        if (!pageMemory[page]) pageMemory[page] = std::make_unique<Colour[]>(pagePixels);
        std::fill_n(pageMemory[page].get(), pagePixels, Colour{0xFF000000});
        pages[page] = pageMemory[page].get();
    }

    std::lock_guard lock(screenLock);
    workPage = 0;
    shownPage = 0;
    changedRows.fill(false);
    foregroundColour = 0xFFFFFFFF;
    backgroundColour = 0xFF000000;
    penX = 0.0f;
    penY = 0.0f;
    cursorRow = 1;
    cursorColumn = 1;
    sideShown = false;
    sideClickWaiting = false;
    sideChanged = false;
    clipboardWaiting = false;
    titleNote.clear();
    titleNoteWaiting = false;
    mouseWheel = 0;
    mouseButtons = 0;
    buttonsPressedSinceRead = 0;
    latchedButtons = 0;
    focused = true;
}

void ReleaseScreen()
{
    std::lock_guard lock(screenLock);
    // The pointers are cleared before the memory is freed, both under the lock, so no holder of
    // screenLock finds a pointer to freed memory.
    pages.fill(nullptr);
    for (auto& memory : pageMemory) memory.reset();
}

void SetPages(int work, int shown)
{
    PollWindowSystem();
    // An invalid work page is ignored and the old one kept. Only a change of the shown page marks
    // every row changed and asks for a present.
    if (work < 0 && shown < 0) work = shown = 0;
    if (DrawablePage(work)) workPage = work;
    if (shown >= 0 && shown < pageCount && shown != shownPage) {
        std::lock_guard lock(screenLock);
        shownPage = shown;
        changedRows.fill(true);
        RequestPresent();
    }
}

std::vector<Colour> PageBox(int page, int left, int top, int width, int height)
{
    std::lock_guard lock(screenLock);
    if (!DrawablePage(page)) return {};
    // A negative width * height gives an empty box rather than a failed allocation.
    std::vector<Colour> box(static_cast<std::size_t>(std::max(0, width * height)), 0xFF000000);
    // Row by row, the part on the page.
    const int from = std::max(left, 0), to = std::min(left + width, pageWidth);
    // Only the part on the page is copied: e.g. left -10 and width 20 give from 0 and to 10,
    // landing at offset 10 of each box row.
    for (int y = std::max(top, 0); y < std::min(top + height, pageHeight) && from < to; ++y)
        std::copy(PageRow(page, y) + from, PageRow(page, y) + to,
                  box.begin() + static_cast<std::ptrdiff_t>(y - top) * width + (from - left));
    return box;
}

void PutPageBox(int page, int left, int top, int width, int height, const std::vector<Colour>& box)
{
    std::lock_guard lock(screenLock);
    if (!DrawablePage(page) || box.size() < static_cast<std::size_t>(std::max(0, width * height))) return;
    const int from = std::max(left, 0), to = std::min(left + width, pageWidth);
    const int first = std::max(top, 0), last = std::min(top + height, pageHeight);
    for (int y = first; y < last && from < to; ++y) {
        const auto row = box.begin() + static_cast<std::ptrdiff_t>(y - top) * width + (from - left);
        std::copy(row, row + (to - from), PageRow(page, y) + from);
    }
    // A page that is not shown needs no present. On the shown page, rows are marked even when
    // every column was clipped away.
    if (page != shownPage) return;
    for (int y = first; y < last; ++y) changedRows[y] = true;
    RequestPresent();
}

int CopyPage(int source, int destination)
{
    if (source < 0) source = workPage;
    if (destination < 0) destination = shownPage;
    if (!DrawablePage(source) || !DrawablePage(destination)) return 1;
    if (source == destination) return 0;

    constexpr std::size_t pageBytes = std::size_t{pageWidth} * pageHeight * sizeof(Colour);
    // The lock is taken only when the shown page is overwritten, since that copy also marks every
    // row and asks for a present.
    if (destination == shownPage) {
        std::lock_guard lock(screenLock);
        std::memcpy(pages[destination], pages[source], pageBytes);
        changedRows.fill(true);
        RequestPresent();
    } else {
        std::memcpy(pages[destination], pages[source], pageBytes);
    }
    return 0;
}

std::string ReadKey()
{
    PollWindowSystem();
    std::int32_t code = 0;
    {
        std::lock_guard lock(screenLock);
        lastKeyRepeated = false;
        if (keyReadIndex != keyWriteIndex) {
            code = keyQueue[keyReadIndex];
            lastKeyRepeated = keyRepeatQueue[keyReadIndex];
            keyReadIndex = (keyReadIndex + 1) % keyQueueSlots;
        }
        // The arrival flag is cleared, and the current serial noted as seen, even when the queue
        // was empty.
        keyArrived = false;
        inputSerialSeen = inputSerial;
    }
    return KeyTextOf(code);
}

bool KeyWasRepeat()
{
    std::lock_guard lock(screenLock);
    return lastKeyRepeated;
}

bool PressWasFine()
{
    std::lock_guard lock(screenLock);
    return pressFine;
}

std::string KeyTextOf(std::int32_t code)
{
    // Zero and negative codes are no key, 1 to 255 is one byte, and larger codes give 0xFF then
    // the second byte, e.g. 0x48FF gives 0xFF 0x48.
    if (code <= 0) return "";
    if (code <= 255) return std::string(1, static_cast<char>(code));
    return std::string{static_cast<char>(0xFF), static_cast<char>((code >> 8) & 0xFF)};
}

int ReadMouse(int& x, int& y, int& wheel, int& buttons, int& clip)
{
    PollWindowSystem();
    std::lock_guard lock(screenLock);
    const int latched = latchedButtons;
    // Latched and pressed-since-read buttons are cleared on every call, even when -1 is reported,
    // so a tap is reported at most once.
    latchedButtons = 0;
    buttonsPressedSinceRead = 0;
    if (!focused || !pointerInside) {
        x = y = wheel = buttons = clip = -1;
        return 1;
    }
    // A tap that came and went since the last read shows once, where it began.
    x = latched ? latchedX : mouseX;
    y = latched ? latchedY : mouseY;
    wheel = mouseWheel;
    buttons = mouseButtons | latched;
    clip = 0;
    return 0;
}

void ShowSidePage(bool shown)
{
    // Showing is refused where the window cannot show a side page; hiding always goes through.
    if (shown && !WindowShowsSidePage()) return;
    std::lock_guard lock(screenLock);
    if (sideShown == shown) return;
    sideShown = shown;
    sideChanged = true;
    RequestPresent();
}

bool TakeSideClick(int& x, int& y)
{
    std::lock_guard lock(screenLock);
    if (!sideClickWaiting) return false;
    // A waiting click is consumed even while the side page is hidden, in which case false is
    // returned.
    sideClickWaiting = false;
    x = sideClickX;
    y = sideClickY;
    return sideShown;
}

bool SidePageOffered()
{
    return WindowShowsSidePage();
}

bool SidePageShown()
{
    std::lock_guard lock(screenLock);
    return sideShown;
}

void BeginSidePage()
{
    std::lock_guard lock(screenLock);
    // The page to return to is saved only when not already on the side page, so a second
    // BeginSidePage does not overwrite it with the side page itself.
    if (workPage != sidePage) workPageBeforeSide = workPage;
    workPage = sidePage;
}

void EndSidePage()
{
    std::lock_guard lock(screenLock);
    if (workPage == sidePage) workPage = workPageBeforeSide;
}

namespace {
// The window's drawing state while drawing of its own goes on.
struct DrawingState {
    int workPage;
    float penX, penY;
    int cursorRow, cursorColumn;
    Colour foreground, background;
};
// Holds the window's state from BeginOwnDrawing until EndOwnDrawing restores it.
DrawingState windowDrawing{};
bool drawingOwn = false;
}  // namespace

void BeginOwnDrawing()
{
    // A nested begin is ignored, so the saved state stays the window's, not the own drawing's.
    // None of this takes screenLock.
    if (drawingOwn) return;
    drawingOwn = true;
    windowDrawing = {workPage, penX, penY, cursorRow, cursorColumn, foregroundColour, backgroundColour};
    workPage = firstOwnPage;
    penX = penY = 0.0f;
    cursorRow = cursorColumn = 1;
    foregroundColour = 0xFFFFFFFF;
    backgroundColour = 0xFF000000;
}

void EndOwnDrawing()
{
    if (!drawingOwn) return;
    drawingOwn = false;
    workPage = windowDrawing.workPage;
    penX = windowDrawing.penX, penY = windowDrawing.penY;
    cursorRow = windowDrawing.cursorRow, cursorColumn = windowDrawing.cursorColumn;
    foregroundColour = windowDrawing.foreground, backgroundColour = windowDrawing.background;
}

void CopyToClipboard(const std::string& utf8)
{
    std::lock_guard lock(screenLock);
    clipboardText = utf8;
    clipboardWaiting = true;
    RequestPresent();
}
