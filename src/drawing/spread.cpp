// The spot's average is taken with running sums along the source rows: one
// span per spot row is two lookups, whatever the spot's width, and the loop
// over a target row runs without a branch, so it becomes vector code.
#include "drawing/spread.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "screen/screen_state.h"

namespace {
constexpr int channels = 4;  // red, green and blue light, and the covered count

// Kept between calls so that their storage is reused.
std::vector<std::int32_t> rowSums;  // per source row and channel: prefix sums
std::vector<std::int32_t> spread;   // per spread row and channel: sums over the spot
std::vector<std::int32_t> gathered;  // one page row and channel: over the copies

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
}  // namespace

void SpreadLight(int sourcePage, PixelBox sharpBox, std::span<const SpotRow> spot,
                 std::span<const PixelShift> copies, int level, int levels)
{
    std::lock_guard lock(screenLock);
    if (spot.empty() || copies.empty() || sourcePage < 0 || sourcePage >= pageCount) return;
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

    // Prefix sums over the columns any target pixel reads: sums[i] holds the
    // columns first .. first + i - 1, the light outside the box being none.
    const int first = out.left - dxHighest, last = out.right - dxLowest;
    const int sumLength = last - first + 2;
    const int sourceRows = box.bottom - box.top + 1;
    rowSums.resize(static_cast<std::size_t>(sourceRows) * channels * sumLength);
    for (int y = box.top; y <= box.bottom; ++y) {
        const Colour* line = pages[sourcePage] + static_cast<std::ptrdiff_t>(y) * pageWidth;
        std::int32_t* sums = rowSums.data() + static_cast<std::ptrdiff_t>(y - box.top) * channels * sumLength;
        std::array<std::int32_t, channels> running{};
        for (int i = 0; i < sumLength; ++i) {
            for (int c = 0; c < channels; ++c) sums[c * sumLength + i] = running[c];
            const int x = first + i;
            if (x < box.left || x > box.right || (line[x] >> 24) == 0) continue;
            for (int c = 0; c < 3; ++c) running[c] += Channel(line[x], c);
            running[3] += 1;
        }
    }

    spread.assign(static_cast<std::size_t>(outHeight) * channels * outWidth, 0);
    for (int y = out.top; y <= out.bottom; ++y) {
        std::int32_t* target = spread.data() + static_cast<std::ptrdiff_t>(y - out.top) * channels * outWidth;
        for (const SpotRow& row : spot) {
            const int sourceY = y - row.dy;
            if (sourceY < box.top || sourceY > box.bottom) continue;
            const std::int32_t* sums =
                rowSums.data() + static_cast<std::ptrdiff_t>(sourceY - box.top) * channels * sumLength;
            // Target x reads source columns x - right .. x - left.
            const int high = out.left - row.left + 1 - first, low = out.left - row.right - first;
            for (int c = 0; c < channels; ++c) {
                std::int32_t* to = target + c * outWidth;
                const std::int32_t* upper = sums + c * sumLength + high;
                const std::int32_t* lower = sums + c * sumLength + low;
                for (int i = 0; i < outWidth; ++i) to[i] += upper[i] - lower[i];
            }
        }
    }

    // Every page row under some copy: its copies' sums gathered, then laid
    // over what the page holds.
    const std::int64_t denominator = static_cast<std::int64_t>(levels) * spotPixels;
    gathered.resize(static_cast<std::size_t>(channels) * pageWidth);
    const int top = std::max(out.top + shiftUp, 0), bottom = std::min(out.bottom + shiftDown, pageHeight - 1);
    const int left = std::max(out.left + shiftLeft, 0), right = std::min(out.right + shiftRight, pageWidth - 1);
    for (int y = top; y <= bottom; ++y) {
        std::fill(gathered.begin(), gathered.end(), 0);
        bool any = false;
        for (const PixelShift& shift : copies) {
            const int fromY = y - shift.dy;
            if (fromY < out.top || fromY > out.bottom) continue;
            const int from = std::max(out.left + shift.dx, 0), to = std::min(out.right + shift.dx, pageWidth - 1);
            const std::int32_t* row = spread.data() + static_cast<std::ptrdiff_t>(fromY - out.top) * channels * outWidth;
            for (int c = 0; c < channels; ++c)
                for (int x = from; x <= to; ++x)
                    gathered[c * pageWidth + x] += row[c * outWidth + x - shift.dx - out.left];
            any = true;
        }
        if (!any) continue;
        Colour* line = WorkRow(y);
        for (int x = left; x <= right; ++x) {
            const std::int32_t covered = gathered[3 * pageWidth + x];
            if (covered == 0) continue;
            Colour pixel = line[x] & 0xFF000000;
            for (int c = 0; c < 3; ++c) {
                const std::int64_t under = Channel(line[x], c);
                const std::int64_t light = gathered[c * pageWidth + x] - covered * under;
                const std::int64_t value = std::clamp<std::int64_t>(
                    under + NearestQuotient(level * light, denominator), 0, 255);
                pixel |= static_cast<Colour>(value) << (16 - 8 * c);
            }
            line[x] = pixel;
        }
        MarkWrittenRows(y, y);
    }
}
