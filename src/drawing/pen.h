// Resolving coordinates against the pen position and rounding them to pixels.
#pragma once

#include <cstdint>

// A pixel coordinate; finite values beyond 32 bits are held at the 32-bit
// limits, which lie far off the page, so that they clip like any far point.
struct PixelPoint {
    std::int64_t x;
    std::int64_t y;
    bool valid;  // false when a coordinate was not a number: nothing is drawn
};

// Halves away from zero, the addition of 0.5 carried out exactly.
bool RoundToPixel(float value, std::int64_t& pixel);
PixelPoint RoundPoint(float x, float y);

// First and second point of a two-point operation after its coordinate mode;
// stores the second point as the pen position.
void ResolvePointPair(float& x1, float& y1, float& x2, float& y2, int mode);

// A single point: mode 5 counts from the pen; stores the point as the pen.
void ResolvePoint(float& x, float& y, int mode);
