// Spreading light over a spot: the blurred image of a hole larger than a
// point. The sharp image is drawn on a source page (pixels with alpha 0 give
// no light); every sharp pixel's light is spread evenly over a spot of the
// hole's shape and added to the work page, once per hole, at that hole's
// shift. Light adds up where copies overlap.
//
// Usage: SpreadLight(scratchPage, box, palette, spot, copies, level, levels)
// after the sharp image was drawn inside `box` on the source page in the
// colours of `palette`.
#pragma once

#include <span>

#include "screen/screen.h"

// One row of the spot: the pixel offsets dx = left..right at offset dy
// from the point whose light it spreads. A spot is convex, so one span per row.
struct SpotRow {
    int dy;
    int left;
    int right;
};

struct PixelShift {
    int dx;
    int dy;
};

struct PixelBox {
    int left, top, right, bottom;  // inclusive
};

// The sharp image's colours: at most this many, and its other pixels give no
// light. Counting each colour apart keeps the sums small: 16 bits hold them
// for spots up to 15,000 pixels (123 pixels across) and three copies.
inline constexpr int largestPalette = 4;
inline constexpr int largestSpotPixels = 16384;
inline constexpr int largestCopies = 3;

// Each work-page pixel under a copy becomes, channel by channel,
//   under + w * (light / covered - under),  w = min(1, level / levels * covered / spot pixels),
// light and covered (the count of lit pixels) summed over the spot around it
// and over the copies: the average colour of the light reaching it, as
// strongly as the light adds up, and at most in full colours. Rounded to the
// nearest unit. With a one-pixel spot, one copy and level = levels this puts
// the sharp image over the page unchanged.
// Nothing is drawn for a larger palette, spot or number of copies.
void SpreadLight(int sourcePage, PixelBox sharpBox, std::span<const Colour> palette, std::span<const SpotRow> spot,
                 std::span<const PixelShift> copies, int level, int levels);
