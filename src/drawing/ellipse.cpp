// Ellipses, outlined or filled, by an integer midpoint walk from the middle
// row outwards.
#include <algorithm>
#include <array>
#include <cmath>

#include "drawing/draw.h"
#include "drawing/pen.h"
#include "screen/screen_state.h"

namespace {
// Far larger than anything that can touch the page, small enough that the
// 64-bit error terms below cannot overflow and the walk stays short.
constexpr float largestRadius = 1048576.0f;

// Collects what one DrawCircle call needs across rows, and the span of rows it touched for
// MarkWrittenRows.
struct EllipseRows {
    bool filled;
    Colour colour;
    std::array<bool, pageHeight> rowDone;  // a filled row takes its first, widest run only
    int top = pageHeight;
    int bottom = -1;
};

// An outline sets only the two end pixels of the row; a fill paints the span clipped to the page.
// Rows off the page are ignored.
void DrawEllipseRow(EllipseRows& rows, std::int64_t y, std::int64_t left, std::int64_t right)
{
    if (y < 0 || y >= pageHeight) return;
    const int row = static_cast<int>(y);
    Colour* const line = WorkRow(row);
    if (rows.filled) {
        // The walk can reach the same row several times, each time narrower, so a filled row is
        // painted only on its first visit.
        if (rows.rowDone[row]) return;
        rows.rowDone[row] = true;
        const std::int64_t from = std::max<std::int64_t>(left, 0);
        const std::int64_t to = std::min<std::int64_t>(right, pageWidth - 1);
        if (from <= to) std::fill(line + from, line + to + 1, rows.colour);
    } else {
        if (left >= 0 && left < pageWidth) line[left] = rows.colour;
        if (right >= 0 && right < pageWidth) line[right] = rows.colour;
    }
    rows.top = std::min(rows.top, row);
    rows.bottom = std::max(rows.bottom, row);
}
}  // namespace

void DrawCircle(float x, float y, float radius, Colour colour, float aspect, float /*startAngle*/,
                float /*endAngle*/, int filled, int mode)
{
    // Also returns for a radius that is not a number, since every comparison with it is false.
    if (!(radius > 0.0f)) return;
    ResolvePoint(x, y, mode);
    const PixelPoint centre = RoundPoint(x, y);
    if (!centre.valid) return;

    // The default works out to 480/640 × 4/3 = 1, a round ellipse.
    if (aspect == 0.0f) aspect = 480.0f / 640.0f * 4.0f / 3.0f;
    // Radius 100 with aspect 2 gives rx 50 and ry 100; with aspect 0.5 it gives rx 100 and ry 50.
    const float rx = aspect > 1.0f ? radius / aspect : radius;
    const float ry = aspect > 1.0f ? radius : radius * aspect;
    // Not-a-number and enormous radii draw nothing; see largestRadius.
    if (!(std::fabs(rx) <= largestRadius) || !(std::fabs(ry) <= largestRadius)) return;

    const std::int64_t cx = centre.x;
    const std::int64_t cy = centre.y;
    std::int64_t left = static_cast<std::int64_t>(std::trunc(static_cast<double>(cx) - rx));
    std::int64_t right = static_cast<std::int64_t>(std::trunc(static_cast<double>(cx) + rx));

    std::lock_guard lock(screenLock);
    EllipseRows rows{filled != 0, colour, {}};
    DrawEllipseRow(rows, cy, left, right);

    // a and b are the squared radii and e is an error term that starts at ry²·rx. While e is
    // positive the walk moves one row outwards; once e is 0 or less it moves one column inwards.
    // The mirrored upper and lower rows are drawn after each step.
    const auto a = static_cast<std::int64_t>(static_cast<double>(rx) * rx);
    const auto b = static_cast<std::int64_t>(static_cast<double>(ry) * ry);
    const auto c = static_cast<std::int64_t>(static_cast<double>(b) * rx);
    std::int64_t e = c;
    std::int64_t s = 0;
    std::int64_t t = 2 * c;
    // Counts the half-width columns still to walk. When rx is below 1 it starts at 0, and only the
    // middle row is drawn.
    auto n = static_cast<std::int64_t>(rx);
    std::int64_t upper = cy;
    std::int64_t lower = cy;
    while (n > 0) {
        bool stepColumn = true;
        if (e > 0) {
            --upper;
            ++lower;
            s += 2 * a;
            e -= s;
            stepColumn = e <= 0;
        }
        if (stepColumn) {
            --n;
            t -= 2 * b;
            ++left;
            --right;
            e += t;
        }
        DrawEllipseRow(rows, lower, left, right);
        DrawEllipseRow(rows, upper, left, right);
    }
    MarkWrittenRows(rows.top, rows.bottom);
}
