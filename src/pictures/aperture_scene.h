// The aperture lesson's scene: the holes in the front wall, the image spread
// over the spot and copied once per hole, and the light bundles from the
// tree's tip and foot through the holes' edges. Drawn instead of the pinhole,
// the sharp image and the two rays while ApertureInUse(aperture).
#pragma once

#include <vector>

#include "drawing/spread.h"
#include "model/aperture.h"
#include "pictures/scene_view.h"

// The spot as the pixels whose middle SpotCovers says it covers, and up to
// smoothSpotsUpTo pixels across as the share SpotShare says it covers of
// each pixel, in 256ths (its point's own pixel whole, but for a half spot's
// share of it): the light of a small spot then grows with the figure's area,
// not with the count of pixel middles in it. Every pixel a spot covers in part is covered in the middle
// by the spot of the next step of D, so no pixel loses light between them.
inline constexpr double smoothSpotsUpTo = 32;

struct Spot {
    std::vector<SpotRow> rows;
    std::vector<SpotEdge> edges;
};

Spot SpotOf(HoleShape shape, double size, bool flipped, HoleCover cover = HoleCover::none);

// Where each hole's copy of the image lies, relative to the sharp image of a
// hole on the axis: (0, HoleOffset * SpreadFactor) rounded to pixels.
std::vector<PixelShift> CopyShiftsOf(const ApertureSettings& settings, int g, int b);

// On the view's compose page, in DrawCamera's place for the pinhole.
void DrawHoles(const SceneView& view = WindowScene());

// In DrawImageAndRays's place; g and B are already recomputed. With the
// construction asked for, F, F' and the principal rays go over it.
void DrawApertureImageAndRays(const SceneView& view = WindowScene());
