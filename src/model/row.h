// One row of values as the picture showed them when a learner recorded it,
// and the quantities a lesson may hide. The lowest header of the series: the
// series, the gate of what a learner sees and the report all build on it.
#pragma once

#include <array>

#include "model/aperture.h"

struct SeriesRow {
    int g = 0;  // object distance, cm
    int b = 0;  // image distance, cm
    int G = 0;  // object size, cm
    int B = 0;  // image size, cm
    // Recorded while the aperture lesson was in use: the hole's D and the
    // lens's f (0 for none), from which S, S : D, the brightness and whether
    // the image is sharp follow, and the hole's shape and number.
    bool withAperture = false;
    int D = 0;
    int f = 0;
    HoleShape shape = HoleShape::circle;
    int holes = 1;
    // Half of each hole covered: a state of its own, with its own light.
    HoleCover cover = HoleCover::none;
    // Recorded by checking a prediction: the learner's value in cm (-1 for
    // none) of the quantity (0 g, 1 b, 2 G, 3 B, 4 f, 5 bSharp) the lesson
    // hid. The row's own value of it shows from then on, in every table.
    int prediction = -1;
    int predictedQuantity = 3;
    bool operator==(const SeriesRow&) const = default;
};

// The quantities a lesson may hide and a learner predict: g, b, G and B
// (0 to 3, ShownValue's), the lens's f, and the sharp distance bSharp.
inline constexpr int focalQuantity = 4, sharpQuantity = 5, quantityCount = 6;
// Which of them a lesson hides now.
using HiddenValues = std::array<bool, quantityCount>;

// The lens's sharp distance f g / (g - f) to the nearest cm, halves up.
// Needs g > f > 0.
inline int SharpDistanceOf(int f, int g)
{
    const long long ff = f, gg = g;
    return static_cast<int>((2 * ff * gg + (gg - ff)) / (2 * (gg - ff)));
}
