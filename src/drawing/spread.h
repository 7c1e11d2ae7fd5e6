// Light from holes onto a wall: the image of a hole larger than a point. The
// sharp image is drawn on a source page in the colours of a palette (its
// other pixels give no light); every sharp pixel's light is spread evenly
// over a spot of the hole's shape and falls on the wall once per hole, at
// that hole's shift. Light adds up where copies overlap. Only the pixels of
// the work page inside `wall` that have the wall's own colour (`receiver`)
// receive light: it never lands beside the wall.
//
// Usage: SpreadLight(scratchPage, box, palette, spot, copies, scale, wall,
// receiver) after the sharp image was drawn inside `box` on the source page.
// Both routines compute without screenLock and take it only to write rows.
#pragma once

#include <span>

#include "screen/screen.h"

// The spot: the pixels it covers, as weights in 256ths of a pixel.
// Its rows hold the pixels it covers whole: the offsets dx = left..right at
// offset dy from the point whose light it spreads (a spot is convex, so one
// span per row); its edges the pixels it covers in part.
inline constexpr int wholePixel = 256;

struct SpotRow {
    int dy;
    int left;
    int right;
};

struct SpotEdge {
    int dx;
    int dy;
    int weight;  // 1 .. wholePixel - 1
};

struct PixelShift {
    int dx;
    int dy;
};

struct PixelBox {
    int left, top, right, bottom;  // inclusive
};

// The sharp image's colours: at most this many. Counting each colour apart
// keeps the sums small: 16 bits hold the whole pixels of spots up to 16,384
// pixels (144 pixels across) and three copies, 32 bits any larger one; a spot
// with edges is counted in 256ths and 32 bits, and must be smaller
// (largestEdgedSpotPixels).
inline constexpr int largestPalette = 4;
inline constexpr int largestSpotPixels = 16384;
inline constexpr int largestCopies = 3;
inline constexpr int largestEdgedSpotPixels = 4096;

// A pixel value stands for its cube as light, as lightness follows about the
// cube root of luminance. Each receiving pixel becomes, channel by channel,
//   round(cbrt(min(full^3, receiver^3 + scale * sum of weight * colour^3))),
// the sum over the sharp pixels whose spot (of some copy) covers it, each
// weighed by the share of a whole pixel its spot covers there, `full` the
// channel's largest value in the palette. A larger hole gives a spot that
// covers all the smaller one covers, and a scale no smaller, so it never
// darkens a pixel. Nothing is drawn for a larger palette, edged spot or
// number of copies.
void SpreadLight(int sourcePage, PixelBox sharpBox, std::span<const Colour> palette, std::span<const SpotRow> spotRows,
                 std::span<const SpotEdge> spotEdges, std::span<const PixelShift> copies, double scale, PixelBox wall,
                 Colour receiver);

// Holes that are points: the light of the copies' palette pixels that land
// on a receiving pixel adds, as in SpreadLight (black is no light), channel
// by channel round(cbrt(min(full^3, sum of colour^3))): one copy is the
// sharp image itself, and where copies overlap the pixel is never darker
// than either.
void LayCopies(int sourcePage, PixelBox sharpBox, std::span<const Colour> palette, std::span<const PixelShift> copies,
               PixelBox wall, Colour receiver);
