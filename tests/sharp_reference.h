// The scaling rule written out plainly, for tests: each page pixel covers a
// square of target pixels; a target pixel wholly inside one page pixel has
// exactly its colour, one that straddles page pixels is their average
// weighted by the area each covers. Slow and exact (in doubles); independent
// of the program's own scaler.
#pragma once

#include <vector>

#include "png_file.h"

struct SharpReference {
    RgbPicture picture;       // the exact averages, rounded, on a black screen
    std::vector<double> rgb;  // the exact averages, three per pixel
    std::vector<bool> whole;  // pixels wholly inside one page pixel
};

// The page shown width x height at (left, top) of a screenWidth x screenHeight
// area; the rest of the area is black (and counts as whole).
SharpReference SharpReferenceOf(const RgbPicture& page, int width, int height, int screenWidth, int screenHeight,
                                int left, int top);

// How many pixels of `shown` break the rule: a whole pixel differs at all, or
// a blended one by more than one unit in a channel. -1 when `shown` is not a
// whole picture of the reference's size (a failed read has no pixels).
int RuleBreaches(const RgbPicture& shown, const SharpReference& reference);
