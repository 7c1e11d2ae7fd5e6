// The spot's average is taken with running sums along the source rows: one
// span per spot row is two lookups, whatever the spot's width, and the loop
// over a target row runs without a branch, so it becomes vector code. Each
// colour of the sharp image is counted apart, in 16 bits: the counts stay
// below 65,536 (see largestSpotPixels), and twice as many fit a vector.
#include "drawing/spread.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "screen/screen_state.h"

namespace {
using Count = std::uint16_t;
static_assert(largestSpotPixels * largestCopies < 65536);

// Kept between calls so that their storage is reused.
std::vector<Count> rowSums;   // per source row and colour: prefix counts
std::vector<Count> spread;    // per spread row and colour: counts over the spot
std::vector<Count> gathered;  // one page row and colour: over the copies

int Channel(Colour pixel, int channel)
{
    return static_cast<int>((pixel >> (16 - 8 * channel)) & 0xFF);
}

// (2 * numerator + denominator) / (2 * denominator), rounded down: the nearest
// whole number, halves up, for either sign of the numerator.
std::int64_t NearestQuotient(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t twice = 2 * numerator + denominator, by = 2 * denominator;
    return twice >= 0 ? twice / by : -((-twice + by - 1) / by);
}

// to[i] += upper[i] - lower[i]: the counts of one spot row's span.
void AddSpans(Count* __restrict to, const Count* __restrict upper, const Count* __restrict lower, int width)
{
    for (int i = 0; i < width; ++i) to[i] = static_cast<Count>(to[i] + upper[i] - lower[i]);
}

void AddRow(Count* __restrict to, const Count* __restrict from, int width)
{
    for (int i = 0; i < width; ++i) to[i] = static_cast<Count>(to[i] + from[i]);
}
}  // namespace

void SpreadLight(int sourcePage, PixelBox sharpBox, std::span<const Colour> palette, std::span<const SpotRow> spot,
                 std::span<const PixelShift> copies, int level, int levels)
{
    std::lock_guard lock(screenLock);
    const int colours = static_cast<int>(palette.size());
    if (spot.empty() || copies.empty() || colours == 0 || colours > largestPalette ||
        copies.size() > static_cast<std::size_t>(largestCopies) || sourcePage < 0 || sourcePage >= pageCount)
        return;
    const PixelBox box{std::max(sharpBox.left, 0), std::max(sharpBox.top, 0),
                       std::min(sharpBox.right, pageWidth - 1), std::min(sharpBox.bottom, pageHeight - 1)};
    if (box.left > box.right || box.top > box.bottom) return;

    int spotPixels = 0, dxLowest = 0, dxHighest = 0, dyLowest = 0, dyHighest = 0;
    for (const SpotRow& row : spot) {
        spotPixels += row.right - row.left + 1;
        dxLowest = std::min(dxLowest, row.left);
        dxHighest = std::max(dxHighest, row.right);
        dyLowest = std::min(dyLowest, row.dy);
        dyHighest = std::max(dyHighest, row.dy);
    }
    if (spotPixels > largestSpotPixels) return;
    int shiftLeft = 0, shiftRight = 0, shiftUp = 0, shiftDown = 0;
    for (const PixelShift& shift : copies) {
        shiftLeft = std::min(shiftLeft, shift.dx);
        shiftRight = std::max(shiftRight, shift.dx);
        shiftUp = std::min(shiftUp, shift.dy);
        shiftDown = std::max(shiftDown, shift.dy);
    }
    // The spread image: the sharp box grown by the spot, and only as far as
    // some copy of it lands on the page.
    const PixelBox out{std::max(box.left + dxLowest, -shiftRight), std::max(box.top + dyLowest, -shiftDown),
                       std::min(box.right + dxHighest, pageWidth - 1 - shiftLeft),
                       std::min(box.bottom + dyHighest, pageHeight - 1 - shiftUp)};
    if (out.left > out.right || out.top > out.bottom) return;
    const int outWidth = out.right - out.left + 1, outHeight = out.bottom - out.top + 1;

    // Prefix counts over the columns any target pixel reads: sums[i] holds the
    // columns first .. first + i - 1, the light outside the box being none.
    const int first = out.left - dxHighest, last = out.right - dxLowest;
    const int sumLength = last - first + 2;
    const int sourceRows = box.bottom - box.top + 1;
    rowSums.assign(static_cast<std::size_t>(sourceRows) * colours * sumLength, 0);
    for (int y = box.top; y <= box.bottom; ++y) {
        const Colour* line = pages[sourcePage] + static_cast<std::ptrdiff_t>(y) * pageWidth;
        Count* sums = rowSums.data() + static_cast<std::ptrdiff_t>(y - box.top) * colours * sumLength;
        // Each pixel is counted where its column's sum begins, then summed up.
        for (int x = box.left; x <= box.right; ++x) {
            const auto at = std::find(palette.begin(), palette.end(), line[x]);
            if (at != palette.end()) ++sums[(at - palette.begin()) * sumLength + x - first + 1];
        }
        for (int c = 0; c < colours; ++c)
            for (int i = 1; i < sumLength; ++i)
                sums[c * sumLength + i] = static_cast<Count>(sums[c * sumLength + i] + sums[c * sumLength + i - 1]);
    }

    spread.assign(static_cast<std::size_t>(outHeight) * colours * outWidth, 0);
    for (int y = out.top; y <= out.bottom; ++y) {
        Count* target = spread.data() + static_cast<std::ptrdiff_t>(y - out.top) * colours * outWidth;
        for (const SpotRow& row : spot) {
            const int sourceY = y - row.dy;
            if (sourceY < box.top || sourceY > box.bottom) continue;
            const Count* sums = rowSums.data() + static_cast<std::ptrdiff_t>(sourceY - box.top) * colours * sumLength;
            // Target x reads source columns x - right .. x - left.
            const int high = out.left - row.left + 1 - first, low = out.left - row.right - first;
            for (int c = 0; c < colours; ++c)
                AddSpans(target + c * outWidth, sums + c * sumLength + high, sums + c * sumLength + low, outWidth);
        }
    }

    // Every page row under some copy: its copies' counts gathered, then laid
    // over what the page holds.
    const std::int64_t denominator = static_cast<std::int64_t>(levels) * spotPixels;
    gathered.resize(static_cast<std::size_t>(colours) * pageWidth);
    const int top = std::max(out.top + shiftUp, 0), bottom = std::min(out.bottom + shiftDown, pageHeight - 1);
    const int left = std::max(out.left + shiftLeft, 0), right = std::min(out.right + shiftRight, pageWidth - 1);
    for (int y = top; y <= bottom; ++y) {
        std::fill(gathered.begin(), gathered.end(), 0);
        bool any = false;
        for (const PixelShift& shift : copies) {
            const int fromY = y - shift.dy;
            if (fromY < out.top || fromY > out.bottom) continue;
            const int from = std::max(out.left + shift.dx, 0), to = std::min(out.right + shift.dx, pageWidth - 1);
            const Count* row = spread.data() + static_cast<std::ptrdiff_t>(fromY - out.top) * colours * outWidth;
            for (int c = 0; c < colours; ++c)
                AddRow(gathered.data() + c * pageWidth + from, row + c * outWidth + from - shift.dx - out.left,
                       to - from + 1);
            any = true;
        }
        if (!any) continue;
        Colour* line = WorkRow(y);
        for (int x = left; x <= right; ++x) {
            std::int64_t covered = 0;
            std::array<std::int64_t, 3> light{};
            for (int c = 0; c < colours; ++c) {
                const std::int64_t count = gathered[c * pageWidth + x];
                covered += count;
                for (int channel = 0; channel < 3; ++channel) light[channel] += count * Channel(palette[c], channel);
            }
            if (covered == 0) continue;
            // The light's share: level / levels of the covered part of the spot,
            // summed over the copies, and never beyond the full colours.
            const std::int64_t share = std::min<std::int64_t>(level * covered, denominator);
            Colour pixel = 0xFF000000;  // opaque, as the figures drawn in their place
            for (int channel = 0; channel < 3; ++channel) {
                const std::int64_t under = Channel(line[x], channel);
                const std::int64_t value = std::clamp<std::int64_t>(
                    under + NearestQuotient(share * (light[channel] - covered * under), denominator * covered), 0, 255);
                pixel |= static_cast<Colour>(value) << (16 - 8 * channel);
            }
            line[x] = pixel;
        }
        MarkWrittenRows(y, y);
    }
}
