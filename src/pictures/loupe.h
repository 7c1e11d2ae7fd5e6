// The ground-glass screen's magnifier ("Mattscheibe"): the back wall around
// the sharp image's tip, each pixel as a block of loupeZoom x loupeZoom, so
// that a few steps of b visibly blur an edge that looks sharp at 1 : 1.
// Shown beside the picture while a lens is in; the picture stays as it is.
#pragma once

#include <vector>

#include "screen/screen.h"

inline constexpr int loupeWidth = 22, loupeHeight = 26, loupeZoom = 4;

// The wall around the image's tip as the lens lights it, before any ray is
// drawn over it: loupeWidth across the wall's centre line, the tip 20
// pixels from the top. Taken by the aperture's scene on every frame with a
// lens (TakeLoupePixels), shown by the panel and the page.
inline std::vector<Colour> loupePixels;
void TakeLoupePixels(int page);
// Where the loupe's view lies on the picture.
int LoupeLeft();
int LoupeTop();

// The magnified view with its frame, its top left corner at (x, y) of the
// side page (between BeginSidePage and EndSidePage); the frame alone while
// `pixels` holds no whole view.
void DrawLoupe(int x, int y, const std::vector<Colour>& pixels);
