/*
 * Turns the float coordinates of a drawing call into whole pixels. ResolvePoint and
 * ResolvePointPair first apply the coordinate mode against the shared pen position penX and penY,
 * and store the new pen. RoundPoint then rounds each coordinate with RoundToPixel, so callers
 * resolve first and round second.
 */
#include "drawing/pen.h"

#include <cmath>

#include "screen/screen_state.h"

bool RoundToPixel(float value, std::int64_t& pixel)
{
    if (std::isnan(value)) return false;
    constexpr long double lowest = -2147483648.0L;
    constexpr long double highest = 2147483647.0L;
    // A value of exactly 0 takes the second branch: -0.5 truncates to 0. Examples: 2.5 becomes 3.0
    // and so 3, and -2.5 becomes -3.0 and so -3. An infinite or huge value clamps, so 1e12 gives
    // 2147483647.
    const long double shifted = value > 0 ? static_cast<long double>(value) + 0.5L : static_cast<long double>(value) - 0.5L;
    const long double whole = std::trunc(shifted);
    pixel = whole < lowest ? static_cast<std::int64_t>(lowest)
            : whole > highest ? static_cast<std::int64_t>(highest)
                              : static_cast<std::int64_t>(whole);
    return true;
}

PixelPoint RoundPoint(float x, float y)
{
    PixelPoint point{};
    const bool xValid = RoundToPixel(x, point.x);
    const bool yValid = RoundToPixel(y, point.y);
    point.valid = xValid && yValid;
    return point;
}

void ResolvePointPair(float& x1, float& y1, float& x2, float& y2, int mode)
{
    // Each sum is a 32-bit float before it is used further.
    if (mode & 2) {
        x1 = penX + x1;
        y1 = penY + y1;
    }
    if (mode & 1) {
        // Bit 1 adds to the first point after bit 2 has resolved it. With the pen at (10,10), mode
        // 3 and points (1,1) and (2,2), the first point becomes (11,11) and the second (13,13).
        x2 = x1 + x2;
        y2 = y1 + y2;
    }
    penX = x2;
    penY = y2;
}

void ResolvePoint(float& x, float& y, int mode)
{
    if (mode == 5) {
        x = penX + x;
        y = penY + y;
    }
    penX = x;
    penY = y;
}
