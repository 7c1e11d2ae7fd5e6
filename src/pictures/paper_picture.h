// The picture for paper: what "Bild speichern", the key p and the printed
// page give. The frame as the loop composes it, but on white instead of the
// grey backdrop (ink), without the button bar under the scene, and wide
// enough for the whole camera, which the window's 640 columns cut off from
// b = 223 cm on. The window's picture never changes for it.
#pragma once

#include <vector>

#include "screen/screen.h"

// The camera's back wall reaches x = 380 + 258 + 37.5 at the longest
// camera; the dimension lines end at row 388, the button bar's labels
// start at row 438.
inline constexpr int paperWidth = 680;
inline constexpr int paperHeight = 400;

// Whether the frame shown last stamped its labels over the figures, as the
// first frame does, or under them: the paper's frame is drawn in that order.
inline bool labelsOnTop = false;

// paperWidth x paperHeight pixels, row by row, drawn on pages of its own
// (screen.h's own drawing): the window's pages, its drawing state and the
// experiment's state are never touched, so it may be asked for at any time,
// even while a frame is being drawn.
std::vector<Colour> PaperPicture();
