// The picture's place and scale on a target, and the sharp-bilinear scaler.
#include "platform/view.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {
// Blend weights count in 1/1024: fine enough that weights, blending and
// rounding together stay within one unit of the exact area average.
constexpr int weightOne = 1024;
constexpr int weightBits = 10;

int FloorDivide(long long value, long long divisor)
{
    return static_cast<int>(value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor));
}

// Where target pixel `at` of a picture `size` pixels long, showing `pageSize`
// page pixels, takes its colour from: page pixel `index`, with `weight` (in
// 1/1024) for it and the rest for index + 1. A whole pixel has weight 1024.
struct Tap {
    int index;
    int weight;
};

Tap TapOf(int at, int size, int pageSize)
{
    const long long start = static_cast<long long>(at) * pageSize;  // in 1/size of a page pixel
    const int index = static_cast<int>(start / size);
    // The border after page pixel `index` lies at (index + 1) * size / pageSize
    // target pixels; the part of [at, at + 1) before it belongs to `index`.
    const long long before = static_cast<long long>(index + 1) * size - static_cast<long long>(at) * pageSize;
    if (before >= pageSize) return {index, weightOne};
    return {index, static_cast<int>((before * weightOne + pageSize / 2) / pageSize)};
}

// Three channels side by side in 21-bit lanes of one 64-bit word (blue in
// the lowest): a weighted sum of two such words with weights up to 1024
// keeps every lane below 2^21, so each tap is two multiplications.
using Lanes = std::uint64_t;
constexpr int laneBits = 21;
constexpr Lanes laneMask = (Lanes{1} << laneBits) - 1;

inline Lanes LanesOf(Colour colour)
{
    return (colour & 0xFF) | (Lanes{(colour >> 8) & 0xFF} << laneBits) | (Lanes{(colour >> 16) & 0xFF} << 2 * laneBits);
}

inline unsigned Lane(Lanes lanes, int channel) { return static_cast<unsigned>((lanes >> channel * laneBits) & laneMask); }

// The scaler's rows, made for one picture width and kept: the column taps,
// one page row in lanes (and a 0 after it, for the last column's unused
// neighbour), and two page rows scaled across in 1/1024 of a unit, so that a
// whole pixel's value stays exact.
struct ScalerRows {
    int width = 0;
    std::vector<int> columnIndex;
    std::vector<std::uint32_t> columnWeight;
    std::vector<Lanes> spread;
    std::array<std::vector<Lanes>, 2> across;
    std::array<int, 2> acrossRow{-1, -1};  // the page rows the two slots hold
};
ScalerRows scaler;

void PrepareScaler(int width)
{
    if (scaler.width == width) return;
    scaler.width = width;
    scaler.columnIndex.resize(static_cast<std::size_t>(width));
    scaler.columnWeight.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const Tap tap = TapOf(x, width, pageWidth);
        scaler.columnIndex[x] = tap.index;
        scaler.columnWeight[x] = static_cast<std::uint32_t>(tap.weight);
    }
    scaler.spread.assign(pageWidth + 1, 0);
    for (auto& row : scaler.across) row.assign(static_cast<std::size_t>(width), 0);
}

// Page row `row` scaled across into one of the two slots, unless a slot holds
// it already; returns the slot. Target rows only move down, so the slot of
// the upper row is the one to replace.
int ScaleAcross(const Colour* page, int row, int width)
{
    for (int slot = 0; slot < 2; ++slot)
        if (scaler.acrossRow[slot] == row) return slot;
    const int slot = scaler.acrossRow[0] < scaler.acrossRow[1] ? 0 : 1;
    scaler.acrossRow[slot] = row;
    const Colour* source = page + static_cast<std::ptrdiff_t>(row) * pageWidth;
    Lanes* spread = scaler.spread.data();
    for (int x = 0; x < pageWidth; ++x) spread[x] = LanesOf(source[x]);
    const int* index = scaler.columnIndex.data();
    const std::uint32_t* weight = scaler.columnWeight.data();
    Lanes* out = scaler.across[slot].data();
    for (int x = 0; x < width; ++x) {
        const Lanes* pair = spread + index[x];
        out[x] = pair[0] * weight[x] + pair[1] * (weightOne - weight[x]);
    }
    return slot;
}

// A target row showing one page row: its values rounded to whole units.
void PackRow(int slot, int width, Colour* target)
{
    const Lanes* row = scaler.across[slot].data();
    constexpr unsigned half = weightOne / 2;
    for (int x = 0; x < width; ++x)
        target[x] = 0xFF000000u | ((Lane(row[x], 2) + half) >> weightBits) << 16 |
                    ((Lane(row[x], 1) + half) >> weightBits) << 8 | ((Lane(row[x], 0) + half) >> weightBits);
}

// A target row straddling two page rows: both weighted by the part of the
// row that each covers.
void PackRowPair(int upperSlot, int lowerSlot, int weightY, int width, Colour* target)
{
    constexpr unsigned shift = 2 * weightBits;
    constexpr unsigned half = 1u << (shift - 1);
    const unsigned upperWeight = static_cast<unsigned>(weightY);
    const unsigned lowerWeight = weightOne - upperWeight;
    const Lanes* upper = scaler.across[upperSlot].data();
    const Lanes* lower = scaler.across[lowerSlot].data();
    for (int x = 0; x < width; ++x) {
        Colour pixel = 0xFF000000u;
        for (int c = 0; c < 3; ++c)
            pixel |= ((Lane(upper[x], c) * upperWeight + Lane(lower[x], c) * lowerWeight + half) >> shift) << 8 * c;
        target[x] = pixel;
    }
}

void ScaleWholeFactorRows(const Colour* page, int top, int bottom, const View& view, int k, std::uint8_t* target,
                          int pitch)
{
    for (int y = top; y <= bottom; ++y) {
        const Colour* source = page + static_cast<std::ptrdiff_t>(y) * pageWidth;
        auto* first = reinterpret_cast<Colour*>(target + static_cast<std::ptrdiff_t>(view.top + y * k) * pitch) + view.left;
        if (k == 1) {
            std::memcpy(first, source, pageWidth * sizeof(Colour));
            continue;
        }
        for (int x = 0; x < pageWidth; ++x) std::fill_n(first + x * k, k, source[x]);
        for (int j = 1; j < k; ++j)
            std::memcpy(target + static_cast<std::ptrdiff_t>(view.top + y * k + j) * pitch + view.left * 4, first,
                        static_cast<std::size_t>(pageWidth) * k * sizeof(Colour));
    }
}
}  // namespace

int WindowScaleFor(int usableWidth, int usableHeight)
{
    // k * 640 <= 0.9 * width, in integers: k * 6400 <= 9 * width.
    const int byWidth = 9 * usableWidth / (10 * pageWidth);
    const int byHeight = 9 * usableHeight / (10 * pageHeight);
    return std::max(1, std::min(byWidth, byHeight));
}

View WholeFactorView(int width, int height, int scale)
{
    scale = std::max(1, scale);
    return {pageWidth * scale, pageHeight * scale, (width - pageWidth * scale) / 2, (height - pageHeight * scale) / 2};
}

View FittedView(int width, int height)
{
    int shownWidth = width;
    int shownHeight = height;
    if (static_cast<long long>(width) * pageHeight <= static_cast<long long>(height) * pageWidth)
        shownHeight = static_cast<int>((static_cast<long long>(width) * 2 * pageHeight + pageWidth) / (2 * pageWidth));
    else
        shownWidth = static_cast<int>((static_cast<long long>(height) * 2 * pageWidth + pageHeight) / (2 * pageHeight));
    if (shownWidth < pageWidth || shownHeight < pageHeight) return WholeFactorView(width, height, 1);
    return {shownWidth, shownHeight, (width - shownWidth) / 2, (height - shownHeight) / 2};
}

bool PictureFits(const View& view, int width, int height)
{
    return view.left >= 0 && view.top >= 0 && view.left + view.width <= width && view.top + view.height <= height;
}

int WholeFactorOf(const View& view)
{
    const int k = view.width / pageWidth;
    return k >= 1 && view.width == k * pageWidth && view.height == k * pageHeight ? k : 0;
}

void PagePointOf(const View& view, int targetX, int targetY, int& pageX, int& pageY)
{
    pageX = FloorDivide(static_cast<long long>(targetX - view.left) * pageWidth, view.width);
    pageY = FloorDivide(static_cast<long long>(targetY - view.top) * pageHeight, view.height);
}

void TargetRowsOf(const View& view, int top, int bottom, int& first, int& last)
{
    first = static_cast<int>(static_cast<long long>(top) * view.height / pageHeight);
    last = static_cast<int>((static_cast<long long>(bottom + 1) * view.height + pageHeight - 1) / pageHeight) - 1;
    first = std::clamp(first, 0, view.height - 1);
    last = std::clamp(last, first, view.height - 1);
}

void ScalePageRows(const Colour* page, int top, int bottom, const View& view, std::uint8_t* target, int pitch)
{
    if (const int k = WholeFactorOf(view)) {
        ScaleWholeFactorRows(page, top, bottom, view, k, target, pitch);
        return;
    }
    PrepareScaler(view.width);
    scaler.acrossRow = {-1, -1};  // the page may have changed since the last call
    int first = 0, last = 0;
    TargetRowsOf(view, top, bottom, first, last);
    const auto targetRow = [&](int y) {
        return reinterpret_cast<Colour*>(target + static_cast<std::ptrdiff_t>(view.top + y) * pitch) + view.left;
    };
    int copiedFrom = -1;  // the last target row that showed one page row alone, and which
    int copiedRow = -1;
    for (int y = first; y <= last; ++y) {
        const Tap tap = TapOf(y, view.height, pageHeight);
        if (tap.weight != weightOne) {
            const int upper = ScaleAcross(page, tap.index, view.width);
            const int lower = ScaleAcross(page, tap.index + 1, view.width);
            PackRowPair(upper, lower, tap.weight, view.width, targetRow(y));
        } else if (copiedRow == tap.index) {
            // Rows inside one page row are alike: scale the first, copy it.
            std::memcpy(targetRow(y), targetRow(copiedFrom), static_cast<std::size_t>(view.width) * sizeof(Colour));
        } else {
            PackRow(ScaleAcross(page, tap.index, view.width), view.width, targetRow(y));
            copiedFrom = y;
            copiedRow = tap.index;
        }
    }
}
