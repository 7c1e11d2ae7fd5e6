// How the 640 x 480 page is shown in a window or on a whole screen that is
// larger: enlarged by a whole factor, pixel for pixel (nearest neighbour),
// centred. Shared by the desktop window layers; pure, so it is tested alone.
#pragma once

#include <cstdint>

#include "screen/screen.h"

struct View {
    int scale = 1;  // each page pixel is a scale x scale block
    int left = 0;   // where the page's left edge lies in the window
    int top = 0;
};

// The factor a window opens at: the largest k for which k * 640 and k * 480
// stay within 90 % of the desktop's usable width and height; at least 1.
int WindowScaleFor(int usableWidth, int usableHeight);

// The view of a width x height area: the given scale, or with scale 0 the
// largest that fits (at least 1); centred.
View ViewOf(int width, int height, int scale);

// A window pixel as a page pixel; points off the page come out off it.
void PagePointOf(const View& view, int windowX, int windowY, int& pageX, int& pageY);

// Page rows top..bottom, enlarged, into 32-bit pixels of a target whose rows
// are `pitch` bytes apart and which is at least as large as the view.
void ScalePageRows(const Colour* page, int top, int bottom, const View& view, std::uint8_t* target, int pitch);
