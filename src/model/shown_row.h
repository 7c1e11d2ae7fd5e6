// The rule of the one gate between a lesson and what a learner sees: a row
// of values passed through what the lesson hides. In a ShownRow a hidden
// value is unknown, and so is every value worked out from it, so that an
// output made from ShownRows cannot give a hidden value away, whatever it
// computes: B : G needs B and G, the spot S needs g and b (and with a lens
// the sharp place), the brightness needs b, 1/g needs g.
//
// Usage: outputs never build a ShownRow themselves; they take the views of
// model/gate.h (ShownRows, ShownState), which pass the lesson through here.
#pragma once

#include "model/row.h"

// A value the learner may not see, or that no file told.
inline constexpr int unknownValue = -1;

struct ShownRow {
    int g = 0, b = 0, G = 0, B = 0;  // cm, or unknownValue
    bool withAperture = false;
    int D = 0;
    HoleShape shape = HoleShape::circle;
    int holes = 1;
    HoleCover cover = HoleCover::none;
    int f = 0;              // 0 without a lens, or unknownValue
    int sharpDistance = 0;  // the lens's f g / (g - f) to the nearest cm; 0 where there is none, or unknownValue
    // A checked prediction (-1 for none) of a quantity (row.h's numbers):
    // the row's own value of it shows, since the check showed it.
    int prediction = -1;
    int predictedQuantity = 3;
};

// The gate's rule: `row` as a learner may see it while `hidden` hides
// values. A hidden f hides the sharp place too; a value of -1 in `row` (one
// a file gave as "?") is unknown as well.
ShownRow ShownRowOf(const SeriesRow& row, HiddenValues hidden);

// What follows from a shown row's values, and whether it may be shown:
// the spot S and whether the image is sharp need g and b, and with a lens
// its sharp place; a row's own g b / (g + b), which says where the image is
// sharp, needs f.
bool SpotKnown(const ShownRow& row);
bool RowFocalKnown(const ShownRow& row);
// The row's value of a quantity: g, b, G, B, f or the sharp distance
// (unknownValue where unknown, or where the row has none).
int ShownValueOf(const ShownRow& row, int quantity);
