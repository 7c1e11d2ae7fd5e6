// How the 640 x 480 page is shown on a larger target (a window, a whole
// screen, a canvas of device pixels): enlarged and centred. Shared by every
// platform file; pure, so it is tested alone.
//
// A window opens at a whole factor (WholeFactorView): every page pixel is a
// k x k block. A whole screen or a browser page is filled as far as the
// aspect allows (FittedView), often at a fractional scale such as 1.6; there
// the picture is scaled "sharp bilinear": each page pixel covers an s x s
// square of target pixels, a target pixel wholly inside one page pixel has
// exactly its colour, and only a target pixel that straddles the border of
// page pixels is a blend of them, weighted by the area each covers. So every
// line keeps one width and nothing is blurred; at whole factors the result is
// the plain enlargement.
//
// Usage: view = FittedView(screenWidth, screenHeight); then, for the changed
// page rows top..bottom, ScalePageRows(page, top, bottom, view, pixels, pitch)
// and present target rows view.top + first .. view.top + last from
// TargetRowsOf(view, top, bottom, first, last). Pointer positions go back
// through PagePointOf.
#pragma once

#include <cstdint>

#include "screen/screen.h"

struct View {
    int width = pageWidth;  // the picture's size on the target, in target pixels
    int height = pageHeight;
    int left = 0;  // where the picture's top-left corner lies on the target
    int top = 0;
};

// The factor a window opens at: the largest k for which k * 640 and k * 480
// stay within 90 % of the desktop's usable width and height; at least 1.
int WindowScaleFor(int usableWidth, int usableHeight);

// The picture at the whole factor `scale`, centred on a width x height area.
View WholeFactorView(int width, int height, int scale);

// The picture as large as a width x height area allows with its aspect kept
// (the limiting side filled exactly, the other rounded to whole pixels),
// never below 1:1, centred.
View FittedView(int width, int height);

// Whether the picture lies wholly on a width x height target (a window
// smaller than 640 x 480 holds only part of it).
bool PictureFits(const View& view, int width, int height);

// The whole factor of a view, or 0 when its scale is fractional.
int WholeFactorOf(const View& view);

// A target pixel as a page pixel; points off the picture come out off the
// page (negative, or 640 / 480 and beyond).
void PagePointOf(const View& view, int targetX, int targetY, int& pageX, int& pageY);

// The picture's rows first..last (counted from its top edge) that show page
// rows top..bottom, including rows blended with a neighbouring page row.
void TargetRowsOf(const View& view, int top, int bottom, int& first, int& last);

// Draws the picture's rows that show page rows top..bottom (as TargetRowsOf
// gives them) into 32-bit pixels of a target whose rows are `pitch` bytes
// apart, at the view's place. The target holds at least view.left + width
// columns and view.top + height rows. Allocates nothing once a view's column
// table is made (the first call for a new width); not for two threads at once.
void ScalePageRows(const Colour* page, int top, int bottom, const View& view, std::uint8_t* target, int pitch);
