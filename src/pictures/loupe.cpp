/*
 * Takes and shows the loupe's view. TakeLoupePixels copies a loupeWidth × loupeHeight box of a
 * page, at the place that LoupeLeft and LoupeTop work out from the current state, into
 * loupePixels. DrawLoupe paints each stored pixel as a loupeZoom-square box and frames the whole
 * view in black.
 */
#include "pictures/loupe.h"

#include "drawing/draw.h"
#include "model/state.h"

// Centred on the back wall's line pinholeX + imageDistance: with a width of 22 it starts 11 pixels
// to its left.
int LoupeLeft() { return pinholeX + imageDistance - loupeWidth / 2; }
// The image's tip lies at axisY + imageSize, so it is row 20 of the box.
int LoupeTop() { return axisY + imageSize - 20; }

void TakeLoupePixels(int page)
{
    loupePixels = PageBox(page, LoupeLeft(), LoupeTop(), loupeWidth, loupeHeight);
}

void DrawLoupe(int x, int y, const std::vector<Colour>& pixels)
{
    const auto f = [](int v) { return static_cast<float>(v); };
    // Before a frame with a lens took the wall, the frame alone.
    const bool taken = pixels.size() == static_cast<std::size_t>(loupeWidth) * loupeHeight;
    for (int row = 0; taken && row < loupeHeight; ++row)
        for (int column = 0; column < loupeWidth; ++column) {
            const int left = x + column * loupeZoom, top = y + row * loupeZoom;
            DrawLine(f(left), f(top), f(left + loupeZoom - 1), f(top + loupeZoom - 1),
                     pixels[static_cast<std::size_t>(row * loupeWidth + column)], filledBoxShape, solidStyle,
                     absolutePoints);
        }
    // The frame lies one pixel outside the magnified area: 22 × 4 = 88 wide, from x − 1 to x + 88.
    DrawLine(f(x - 1), f(y - 1), f(x + loupeWidth * loupeZoom), f(y + loupeHeight * loupeZoom), 0xFF000000,
             boxOutlineShape, solidStyle, absolutePoints);
}
