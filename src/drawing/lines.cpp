// Lines, box outlines and filled boxes.
#include <algorithm>
#include <cmath>
#include <utility>

#include "drawing/draw.h"
#include "drawing/pen.h"
#include "screen/screen_state.h"

namespace {
// Held in 64 bits so that comparisons with clamped far coordinates cannot overflow.
constexpr std::int64_t lastColumn = pageWidth - 1;
constexpr std::int64_t lastRow = pageHeight - 1;

bool PatternDraws(std::uint16_t style, std::int64_t index)
{
    // Index 0 reads bit 15, so the pattern runs from its most significant bit and repeats every 16
    // pixels. With style 0xF0F0, pixels 0 to 3 draw and 4 to 7 are skipped.
    return (style >> (15 - (index & 15))) & 1;
}

// Integer part toward zero, held inside the 32-bit range like every pixel.
std::int64_t TruncateClamped(double value)
{
    // A NaN result counts as 0 rather than reaching the cast.
    if (std::isnan(value)) return 0;
    return static_cast<std::int64_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

int Outcode(std::int64_t x, std::int64_t y)
{
    // Bit 1 means left of column 0, bit 2 right of the last column, bit 4 below the last row and
    // bit 8 above row 0. A code of 0 means the point is on the page.
    return (x < 0 ? 1 : 0) | (x > lastColumn ? 2 : 0) | (y > lastRow ? 4 : 0) | (y < 0 ? 8 : 0);
}

// Moves the end points onto the page, the first point first. Returns false
// when nothing of the segment is on the page. When only the second point was
// off the page the two are exchanged, so drawing starts at the clipped point.
bool ClipSegment(std::int64_t& x1, std::int64_t& y1, std::int64_t& x2, std::int64_t& y2)
{
    // Each pass puts one point on one edge; a few passes always suffice, and
    // the bound keeps rounding oddities from cycling.
    for (int pass = 0; pass < 16; ++pass) {
        int c1 = Outcode(x1, y1);
        int c2 = Outcode(x2, y2);
        if ((c1 | c2) == 0) return true;
        // A bit shared by both points puts them beyond the same edge, so no part of the segment
        // can be on the page.
        if (c1 & c2) return false;
        // Swapped so that point 1 is always the one moved.
        if (c1 == 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            std::swap(c1, c2);
        }
        // The placeholder 1.0 for a vertical segment is never used to move x: the left and right
        // branches cannot be reached, because both points would share the bit. Example: from
        // (-10,0) to (10,20), m is 1, so y1 becomes 10 and x1 becomes 0.
        const double m = x1 == x2 ? 1.0 : static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1);
        if (c1 & 1) {
            y1 = TruncateClamped(static_cast<double>(y1) + m * static_cast<double>(0 - x1));
            x1 = 0;
        } else if (c1 & 2) {
            y1 = TruncateClamped(static_cast<double>(y1) + m * static_cast<double>(lastColumn - x1));
            x1 = lastColumn;
        } else if (c1 & 8) {
            if (x1 != x2) x1 = TruncateClamped(static_cast<double>(x1) + static_cast<double>(0 - y1) / m);
            y1 = 0;
        } else {
            if (x1 != x2) x1 = TruncateClamped(static_cast<double>(x1) + static_cast<double>(lastRow - y1) / m);
            y1 = lastRow;
        }
    }
    // Not settled within the bound, so treated as off the page.
    return false;
}

void FillRun(int y, int left, int right, Colour colour)
{
    std::fill(WorkRow(y) + left, WorkRow(y) + right + 1, colour);
}

// A segment whose both ends lie on the page.
void RasteriseSegment(int x1, int y1, int x2, int y2, Colour colour, std::uint16_t style)
{
    Colour* const page = pages[workPage];
    if (y1 == y2) {
        if (style == solidStyle) {
            FillRun(y1, std::min(x1, x2), std::max(x1, x2), colour);
            return;
        }
        const int step = x2 >= x1 ? 1 : -1;
        // The pattern index counts from x1, so after clipping the pattern starts at the clipped
        // point.
        for (int i = 0, x = x1;; ++i, x += step) {
            if (PatternDraws(style, i)) page[y1 * pageWidth + x] = colour;
            if (x == x2) break;
        }
        return;
    }
    if (x1 == x2) {
        const int step = y2 >= y1 ? 1 : -1;
        for (int i = 0, y = y1;; ++i, y += step) {
            if (PatternDraws(style, i)) page[y * pageWidth + x1] = colour;
            if (y == y2) break;
        }
        return;
    }
    const int sx = x2 > x1 ? 1 : -1;
    const int sy = y2 > y1 ? 1 : -1;
    const int ax = std::abs(x2 - x1);
    const int ay = std::abs(y2 - y1);
    int x = x1;
    int y = y1;
    if (ax >= ay) {
        // The error term of the integer line stepper. For (0,0) to (4,2) it plots (0,0), (1,1),
        // (2,1), (3,2) and (4,2), stepping y whenever e is not negative.
        int e = 2 * ay - ax;
        for (int i = 0; i <= ax; ++i) {
            if (PatternDraws(style, i)) page[y * pageWidth + x] = colour;
            if (e >= 0) {
                y += sy;
                e -= 2 * ax;
            }
            e += 2 * ay;
            x += sx;
        }
    } else {
        int e = 2 * ax - ay;
        for (int i = 0; i <= ay; ++i) {
            if (PatternDraws(style, i)) page[y * pageWidth + x] = colour;
            if (e >= 0) {
                x += sx;
                e -= 2 * ay;
            }
            e += 2 * ax;
            y += sy;
        }
    }
}

void DrawSegment(PixelPoint from, PixelPoint to, Colour colour, std::uint16_t style)
{
    std::int64_t x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
    if (!ClipSegment(x1, y1, x2, y2)) return;
    RasteriseSegment(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), colour,
                     style);
    // Uses the clipped y values, so only rows actually written are marked.
    MarkWrittenRows(static_cast<int>(std::min(y1, y2)), static_cast<int>(std::max(y1, y2)));
}

// One edge of a box outline: the pixels of a row (or column) from first to
// last, clipped, with the pattern index of pixel `first` given.
void DrawOutlineEdge(bool horizontal, std::int64_t fixed, std::int64_t first, std::int64_t last, std::int64_t index,
                     Colour colour, std::uint16_t style)
{
    // limit bounds the fixed coordinate and runLimit bounds the coordinate that runs along the
    // edge.
    const std::int64_t limit = horizontal ? lastRow : lastColumn;
    const std::int64_t runLimit = horizontal ? lastColumn : lastRow;
    if (fixed < 0 || fixed > limit) return;
    const std::int64_t from = std::max<std::int64_t>(first, 0);
    const std::int64_t to = std::min(last, runLimit);
    if (from > to) return;
    // Only rows are contiguous in memory, so a solid vertical edge still goes pixel by pixel.
    if (horizontal && style == solidStyle) {
        FillRun(static_cast<int>(fixed), static_cast<int>(from), static_cast<int>(to), colour);
        return;
    }
    Colour* const page = pages[workPage];
    for (std::int64_t p = from; p <= to; ++p) {
        // Offset from the unclipped first pixel, so pixels clipped away still advance the pattern.
        if (!PatternDraws(style, index + (p - first))) continue;
        const std::int64_t x = horizontal ? p : fixed;
        const std::int64_t y = horizontal ? fixed : p;
        page[y * pageWidth + x] = colour;
    }
}

void DrawBoxOutline(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, Colour colour,
                    std::uint16_t style)
{
    // One pattern runs on through the four edges, counted on the whole box.
    const std::int64_t w = right - left + 1;
    const std::int64_t h = bottom - top + 1;
    // For a box of columns 0 to 3 and rows 0 to 1 (w 4, h 2), the bottom edge takes indices 0 to
    // 3, the top 4 to 7, the right edge 8 to 9 and the left edge 10 to 11. Corner pixels are drawn
    // twice, and the later index decides them.
    DrawOutlineEdge(true, bottom, left, right, 0, colour, style);
    DrawOutlineEdge(true, top, left, right, w, colour, style);
    DrawOutlineEdge(false, right, top, bottom, 2 * w, colour, style);
    DrawOutlineEdge(false, left, top, bottom, 2 * w + h, colour, style);
    MarkWrittenRows(static_cast<int>(std::max<std::int64_t>(top, 0)), static_cast<int>(std::min(bottom, lastRow)));
}

void DrawFilledBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, Colour colour)
{
    // Clamped to the page first, so a box wholly off the page ends in the empty check below.
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min(right, lastColumn);
    bottom = std::min(bottom, lastRow);
    if (left > right || top > bottom) return;
    for (std::int64_t y = top; y <= bottom; ++y)
        FillRun(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right), colour);
    MarkWrittenRows(static_cast<int>(top), static_cast<int>(bottom));
}
}  // namespace

void DrawLine(float x1, float y1, float x2, float y2, Colour colour, int shape, std::uint16_t style, int mode)
{
    // The pen moves even when a coordinate is NaN and nothing is drawn.
    ResolvePointPair(x1, y1, x2, y2, mode);
    const PixelPoint first = RoundPoint(x1, y1);
    const PixelPoint second = RoundPoint(x2, y2);
    if (!first.valid || !second.valid) return;

    std::lock_guard lock(screenLock);
    if (shape == lineShape) {
        DrawSegment(first, second, colour, style);
        return;
    }
    // Normalised so that the two corners may be given in any order.
    const std::int64_t left = std::min(first.x, second.x), right = std::max(first.x, second.x);
    const std::int64_t top = std::min(first.y, second.y), bottom = std::max(first.y, second.y);
    if (shape == boxOutlineShape) DrawBoxOutline(left, top, right, bottom, colour, style);
    // A shape value other than the three known ones draws nothing.
    if (shape == filledBoxShape) DrawFilledBox(left, top, right, bottom, colour);
}
