// The screen: four 640 x 480 pages of 32-bit pixels, one of which the window
// shows, with the keyboard queue, the mouse state and timed waits.
//
// Usage: OpenScreen(640, 480, 32, 4) once; SetPages(work, shown) picks the
// page that drawing goes to and the page the window shows; CopyPage moves a
// whole frame; ReadKey and ReadMouse poll without waiting; Pause waits and is
// cut short by a key; CloseScreen ends the program. Every call comes from one
// thread, the simulation's; the window thread lives behind these routines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A pixel 0xAARRGGBB. Stored unchanged, alpha included; the window shows RGB.
using Colour = std::uint32_t;

inline constexpr int pageWidth = 640;
inline constexpr int pageHeight = 480;
inline constexpr int pageCount = 4;

// Allocates the pages and opens the window. Status 0, or 1 when no window
// can be opened (ScreenFailureReason() then says why) and nothing stays open.
int OpenScreen(int width, int height, int bitsPerPixel, int pages);
const std::string& ScreenFailureReason();

// Beyond the window's four pages, three that only drawing of its own uses
// (the picture for paper): firstOwnPage and the two after it. The window
// never shows them.
inline constexpr int firstOwnPage = pageCount + 1, ownPageCount = 3;
// A page drawing may go to, read from or copy: the window's or an own page.
inline bool DrawablePage(int page)
{
    return (page >= 0 && page < pageCount) || (page >= firstOwnPage && page < firstOwnPage + ownPageCount);
}

// Drawing of its own, from BeginOwnDrawing to EndOwnDrawing: it starts with
// a work page, pen, text cursor and colours of its own, and the window's are
// as they were after it. So a picture drawn in between (the page asks for
// the picture for paper whenever it prints, perhaps while a frame is being
// drawn) changes nothing the frame goes on with. It must not show a page.
void BeginOwnDrawing();
void EndOwnDrawing();

// Work pages: the window's (0 to 3) and the own pages; shown pages 0 to 3;
// others ignored. Both negative means 0, 0.
void SetPages(int work, int shown);

// Saved and printed, each pixel of the picture is a block of
// savedPictureFactor x savedPictureFactor: crisp on paper.
inline constexpr int savedPictureFactor = 2;
// A box of a page, row by row; what lies outside the page is black.
std::vector<Colour> PageBox(int page, int left, int top, int width, int height);
// Puts such a box back: what lies outside the page is left out.
void PutPageBox(int page, int left, int top, int width, int height, const std::vector<Colour>& box);

// Negative source means the work page, negative destination the shown page.
// Status 1 for a page that is not DrawablePage.
int CopyPage(int source, int destination);

// "" when no key waits, one byte for a character, or 0xFF and a second byte.
std::string ReadKey();
// Whether the key ReadKey gave last came from a key held down (the system's
// repeat), not from a press: the program lets only harmless keys repeat.
bool KeyWasRepeat();
// Whether the left button's last press asked for a fine step (Shift held).
bool PressWasFine();
// The text ReadKey gives for a queued key code: the program compares keys
// with it, so that each code is spelled once.
std::string KeyTextOf(std::int32_t code);

// Status 0 with the pointer state, or 1 with all five set to -1 when the
// window is not active or the pointer is outside the drawing area.
int ReadMouse(int& x, int& y, int& wheel, int& buttons, int& clip);

// Waits; from 100 ms on a queued key ends the wait early; -1 waits for a key.
void Pause(int milliseconds);

// Gives up the processor until a key or a mouse button changes, or until the
// given time has passed (a negative time: until input, however long): an idle
// polling loop calls this instead of spinning.
void WaitForInput(int milliseconds);

// The side page: 320 x 480 page pixels that the desktop window shows to the
// right of the picture while ShowSidePage(true) (the measurement panel), the
// picture itself unchanged. Drawing goes to it from BeginSidePage to
// EndSidePage; it is a whole page to the drawing routines, of which the left
// 320 columns are shown. The page keeps its own panel and shows nothing here.
inline constexpr int sidePageWidth = 320;
void ShowSidePage(bool shown);
bool SidePageShown();
// Whether this window can show the side page at all (the page cannot).
bool SidePageOffered();
// A left click on the shown side page since the last call, in side-page
// pixels: true once per click.
bool TakeSideClick(int& x, int& y);
void BeginSidePage();
void EndSidePage();

// Puts UTF-8 text on the system's clipboard (the desktop window's; the page
// copies with its own button).
void CopyToClipboard(const std::string& utf8);
// A short note after the window's title, where it is seen without moving
// or widening the window ("" takes it away); the page shows its own.
void ShowTitleNote(const std::string& utf8);
std::string TitleNote();

// Closes the window, releases the pages and ends the program with status.
[[noreturn]] void CloseScreen(int status);
