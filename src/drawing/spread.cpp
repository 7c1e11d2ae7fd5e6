// The spot's light is summed with running sums along the source rows: one
// span per spot row is two lookups, whatever the spot's width, one edge pixel
// one more, and the loop over a target row runs without a branch, so it
// becomes vector code. Each colour of the sharp image is counted apart: in
// 16 bits for a spot of whole pixels (the counts stay below 65,536, and
// twice as many fit a vector), in 256ths and 32 bits for a spot with
// edges. Light itself is summed exactly in whole numbers, and scaled in
// double, so that every target gives the same pixels.
#include "drawing/spread.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "screen/screen_state.h"

namespace {
using Sum = std::uint16_t;  // a prefix count of one source row: at most a page's width
static_assert(largestSpotPixels * largestCopies < 65536);
static_assert(largestEdgedSpotPixels * wholePixel * largestCopies < (1LL << 32));

// Kept between calls so that their storage is reused.
std::vector<Sum> rowSums;  // per source row and colour: prefix counts
std::vector<Colour> lit;   // the wall's rows as they become, written under the lock at the end

int Channel(Colour pixel, int channel)
{
    return static_cast<int>((pixel >> (16 - 8 * channel)) & 0xFF);
}

constexpr std::int64_t Cube(std::int64_t value) { return value * value * value; }

// For each 4,096 units of light, the largest value whose cube lies below:
// where the search for a cube root starts.
constexpr int rootStep = 12;
constexpr auto rootStarts = [] {
    std::array<std::uint8_t, (Cube(255) >> rootStep) + 1> starts{};
    int value = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        while (value < 255 && Cube(value + 1) <= static_cast<std::int64_t>(i) << rootStep) ++value;
        starts[i] = static_cast<std::uint8_t>(value);
    }
    return starts;
}();

// The nearest whole cube root of light 0 .. 255^3, halves up.
int CubeRootNearest(std::int64_t light)
{
    int value = rootStarts[static_cast<std::size_t>(light >> rootStep)];
    while (value < 255 && Cube(value + 1) <= light) ++value;
    return 8 * light >= Cube(2 * value + 1) ? value + 1 : value;
}

// (2 * numerator + denominator) / (2 * denominator), rounded down: the nearest
// whole number, halves up, for numerators of either sign.
std::int64_t NearestQuotient(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t twice = 2 * numerator + denominator, by = 2 * denominator;
    return twice >= 0 ? twice / by : -((-twice + by - 1) / by);
}

// to[i] += weight * (upper[i] - lower[i]): the counts of one spot row's span.
template <typename Count, int weight>
void AddSpans(Count* __restrict to, const Sum* __restrict upper, const Sum* __restrict lower, int width)
{
    for (int i = 0; i < width; ++i) to[i] = static_cast<Count>(to[i] + weight * (upper[i] - lower[i]));
}

// to[i] += weight * (at[i + 1] - at[i]): one edge pixel's count.
template <typename Count>
void AddPixels(Count* __restrict to, const Sum* __restrict at, int width, int weight)
{
    for (int i = 0; i < width; ++i) to[i] = static_cast<Count>(to[i] + weight * (at[i + 1] - at[i]));
}

template <typename Count>
void AddRow(Count* __restrict to, const Count* __restrict from, int width)
{
    for (int i = 0; i < width; ++i) to[i] = static_cast<Count>(to[i] + from[i]);
}

PixelBox OnPage(PixelBox box)
{
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, pageWidth - 1),
            std::min(box.bottom, pageHeight - 1)};
}

bool Empty(PixelBox box) { return box.left > box.right || box.top > box.bottom; }

// The rows top..bottom of `area` from `lit` onto the work page, under the lock.
void WriteLitRows(PixelBox area)
{
    const int width = area.right - area.left + 1;
    std::lock_guard lock(screenLock);
    for (int y = area.top; y <= area.bottom; ++y)
        std::copy_n(lit.data() + static_cast<std::ptrdiff_t>(y - area.top) * width, width, WorkRow(y) + area.left);
    MarkWrittenRows(area.top, area.bottom);
}

// The work page's pixels of `area` into `lit`, to be lit there.
void ReadUnlitRows(PixelBox area)
{
    const int width = area.right - area.left + 1;
    lit.resize(static_cast<std::size_t>(width) * (area.bottom - area.top + 1));
    for (int y = area.top; y <= area.bottom; ++y)
        std::copy_n(WorkRow(y) + area.left, width, lit.data() + static_cast<std::ptrdiff_t>(y - area.top) * width);
}

struct ShiftRange {
    int left = 0, right = 0, up = 0, down = 0;
};

ShiftRange RangeOf(std::span<const PixelShift> copies)
{
    ShiftRange range;
    for (const PixelShift& shift : copies) {
        range.left = std::min(range.left, shift.dx);
        range.right = std::max(range.right, shift.dx);
        range.up = std::min(range.up, shift.dy);
        range.down = std::max(range.down, shift.dy);
    }
    return range;
}
// What a spread needs besides its counts: the source, the spot's reach and
// the boxes, as SpreadLight checks and clips them.
struct SpreadPlan {
    int sourcePage;
    PixelBox box;   // the sharp image on the page
    PixelBox out;   // the spread image, as far as some copy lands on the wall
    PixelBox area;  // the wall's pixels some copy lands on
    int dxLowest, dxHighest;
};

// The spread counts of every colour, gathered over the copies for each row
// of the wall, and the light they bring added to the wall's pixels. Counts
// are in units of 1 / fullWeight of a whole pixel.
template <typename Count, int fullWeight>
void LightTheWall(const SpreadPlan& plan, std::span<const Colour> palette, std::span<const SpotRow> spotRows,
                  std::span<const SpotEdge> spotEdges, std::span<const PixelShift> copies, double scale,
                  Colour receiver)
{
    static std::vector<Count> spread;    // per spread row and colour: counts over the spot
    static std::vector<Count> gathered;  // one wall row and colour: over the copies
    const PixelBox box = plan.box, out = plan.out, area = plan.area;
    const int colours = static_cast<int>(palette.size());
    const int outWidth = out.right - out.left + 1, outHeight = out.bottom - out.top + 1;

    // Prefix counts over the columns any target pixel reads: sums[i] holds the
    // columns first .. first + i - 1, the light outside the box being none.
    const int first = out.left - plan.dxHighest, last = out.right - plan.dxLowest;
    const int sumLength = last - first + 2;
    rowSums.assign(static_cast<std::size_t>(box.bottom - box.top + 1) * colours * sumLength, 0);
    for (int y = box.top; y <= box.bottom; ++y) {
        const Colour* line = pages[plan.sourcePage] + static_cast<std::ptrdiff_t>(y) * pageWidth;
        Sum* sums = rowSums.data() + static_cast<std::ptrdiff_t>(y - box.top) * colours * sumLength;
        // Each pixel is counted where its column's sum begins, then summed up.
        for (int x = std::max(box.left, first); x <= std::min(box.right, last); ++x) {
            const auto at = std::find(palette.begin(), palette.end(), line[x]);
            if (at != palette.end()) ++sums[(at - palette.begin()) * sumLength + x - first + 1];
        }
        for (int c = 0; c < colours; ++c)
            for (int i = 1; i < sumLength; ++i)
                sums[c * sumLength + i] = static_cast<Sum>(sums[c * sumLength + i] + sums[c * sumLength + i - 1]);
    }
    const auto SourceRow = [&](int y) {
        return rowSums.data() + static_cast<std::ptrdiff_t>(y - box.top) * colours * sumLength;
    };

    spread.assign(static_cast<std::size_t>(outHeight) * colours * outWidth, 0);
    for (int y = out.top; y <= out.bottom; ++y) {
        Count* target = spread.data() + static_cast<std::ptrdiff_t>(y - out.top) * colours * outWidth;
        for (const SpotRow& row : spotRows) {
            const int sourceY = y - row.dy;
            if (sourceY < box.top || sourceY > box.bottom) continue;
            const Sum* sums = SourceRow(sourceY);
            // Target x reads source columns x - right .. x - left.
            const int high = out.left - row.left + 1 - first, low = out.left - row.right - first;
            for (int c = 0; c < colours; ++c)
                AddSpans<Count, fullWeight>(target + c * outWidth, sums + c * sumLength + high,
                                            sums + c * sumLength + low, outWidth);
        }
        for (const SpotEdge& edge : spotEdges) {
            const int sourceY = y - edge.dy;
            if (sourceY < box.top || sourceY > box.bottom) continue;
            const Sum* sums = SourceRow(sourceY);
            const int at = out.left - edge.dx - first;  // target x reads source column x - dx
            for (int c = 0; c < colours; ++c)
                AddPixels(target + c * outWidth, sums + c * sumLength + at, outWidth, edge.weight);
        }
    }

    // Each colour's light per sharp pixel, the wall's own, and the ceiling.
    std::array<std::array<std::int64_t, 3>, largestPalette> light{};
    std::array<std::int64_t, 3> under{}, ceiling{};
    std::array<int, 3> full{};
    for (int channel = 0; channel < 3; ++channel) {
        for (int c = 0; c < colours; ++c) {
            light[c][channel] = Cube(Channel(palette[c], channel));
            full[channel] = std::max(full[channel], Channel(palette[c], channel));
        }
        full[channel] = std::max(full[channel], Channel(receiver, channel));
        under[channel] = Cube(Channel(receiver, channel));
        ceiling[channel] = Cube(full[channel]);
    }
    const double perCount = scale / fullWeight;

    const int areaWidth = area.right - area.left + 1;
    ReadUnlitRows(area);
    gathered.resize(static_cast<std::size_t>(colours) * areaWidth);
    for (int y = area.top; y <= area.bottom; ++y) {
        std::fill(gathered.begin(), gathered.end(), 0);
        bool any = false;
        for (const PixelShift& shift : copies) {
            const int fromY = y - shift.dy;
            if (fromY < out.top || fromY > out.bottom) continue;
            const int from = std::max(out.left + shift.dx, area.left), to = std::min(out.right + shift.dx, area.right);
            if (from > to) continue;
            const Count* row = spread.data() + static_cast<std::ptrdiff_t>(fromY - out.top) * colours * outWidth;
            for (int c = 0; c < colours; ++c)
                AddRow(gathered.data() + c * areaWidth + from - area.left, row + c * outWidth + from - shift.dx - out.left,
                       to - from + 1);
            any = true;
        }
        if (!any) continue;
        Colour* line = lit.data() + static_cast<std::ptrdiff_t>(y - area.top) * areaWidth;
        for (int i = 0; i < areaWidth; ++i) {
            if (line[i] != receiver) continue;
            std::array<std::int64_t, 3> sum{};
            bool reached = false;
            for (int c = 0; c < colours; ++c) {
                const std::int64_t count = gathered[c * areaWidth + i];
                if (count == 0) continue;
                reached = true;
                for (int channel = 0; channel < 3; ++channel) sum[channel] += count * light[c][channel];
            }
            if (!reached) continue;
            Colour pixel = 0xFF000000;  // opaque, as the figures drawn in their place
            for (int channel = 0; channel < 3; ++channel) {
                const double total = static_cast<double>(under[channel]) + perCount * static_cast<double>(sum[channel]);
                const int value = total >= static_cast<double>(ceiling[channel])
                                      ? full[channel]
                                      : CubeRootNearest(static_cast<std::int64_t>(total));
                pixel |= static_cast<Colour>(value) << (16 - 8 * channel);
            }
            line[i] = pixel;
        }
    }
    WriteLitRows(area);
}
}  // namespace

void SpreadLight(int sourcePage, PixelBox sharpBox, std::span<const Colour> palette, std::span<const SpotRow> spotRows,
                 std::span<const SpotEdge> spotEdges, std::span<const PixelShift> copies, double scale, PixelBox wall,
                 Colour receiver)
{
    const int colours = static_cast<int>(palette.size());
    if (spotRows.empty() || copies.empty() || colours == 0 || colours > largestPalette ||
        copies.size() > static_cast<std::size_t>(largestCopies) || sourcePage < 0 || sourcePage >= pageCount)
        return;
    SpreadPlan plan{sourcePage, OnPage(sharpBox), {}, {}, 0, 0};
    wall = OnPage(wall);
    if (Empty(plan.box) || Empty(wall)) return;

    int spotPixels = 0, dyLowest = 0, dyHighest = 0;
    const auto Reach = [&](int dxLow, int dxHigh, int dy) {
        plan.dxLowest = std::min(plan.dxLowest, dxLow);
        plan.dxHighest = std::max(plan.dxHighest, dxHigh);
        dyLowest = std::min(dyLowest, dy);
        dyHighest = std::max(dyHighest, dy);
    };
    for (const SpotRow& row : spotRows) {
        spotPixels += row.right - row.left + 1;
        Reach(row.left, row.right, row.dy);
    }
    for (const SpotEdge& edge : spotEdges) {
        if (edge.weight < 1 || edge.weight >= wholePixel) return;
        ++spotPixels;
        Reach(edge.dx, edge.dx, edge.dy);
    }
    if (spotPixels > (spotEdges.empty() ? largestSpotPixels : largestEdgedSpotPixels)) return;
    const ShiftRange shifts = RangeOf(copies);
    // The spread image: the sharp box grown by the spot, and only as far as
    // some copy of it lands on the wall.
    const PixelBox box = plan.box;
    plan.out = {std::max(box.left + plan.dxLowest, wall.left - shifts.right),
                std::max(box.top + dyLowest, wall.top - shifts.down),
                std::min(box.right + plan.dxHighest, wall.right - shifts.left),
                std::min(box.bottom + dyHighest, wall.bottom - shifts.up)};
    if (Empty(plan.out)) return;
    plan.area = {std::max(plan.out.left + shifts.left, wall.left), std::max(plan.out.top + shifts.up, wall.top),
                 std::min(plan.out.right + shifts.right, wall.right),
                 std::min(plan.out.bottom + shifts.down, wall.bottom)};
    if (Empty(plan.area)) return;
    if (spotEdges.empty())
        LightTheWall<std::uint16_t, 1>(plan, palette, spotRows, spotEdges, copies, scale, receiver);
    else
        LightTheWall<std::uint32_t, wholePixel>(plan, palette, spotRows, spotEdges, copies, scale, receiver);
}

void LayCopies(int sourcePage, PixelBox sharpBox, std::span<const Colour> palette, std::span<const PixelShift> copies,
               PixelBox wall, Colour receiver)
{
    if (copies.empty() || copies.size() > static_cast<std::size_t>(largestCopies) || sourcePage < 0 ||
        sourcePage >= pageCount)
        return;
    const PixelBox box = OnPage(sharpBox);
    wall = OnPage(wall);
    if (Empty(box) || Empty(wall)) return;
    const ShiftRange shifts = RangeOf(copies);
    const PixelBox area{std::max(box.left + shifts.left, wall.left), std::max(box.top + shifts.up, wall.top),
                        std::min(box.right + shifts.right, wall.right), std::min(box.bottom + shifts.down, wall.bottom)};
    if (Empty(area)) return;
    const int areaWidth = area.right - area.left + 1;
    ReadUnlitRows(area);
    for (int y = area.top; y <= area.bottom; ++y) {
        Colour* line = lit.data() + static_cast<std::ptrdiff_t>(y - area.top) * areaWidth;
        for (int x = area.left; x <= area.right; ++x) {
            if (line[x - area.left] != receiver) continue;
            std::array<std::int64_t, 3> sum{};
            std::int64_t count = 0;
            for (const PixelShift& shift : copies) {
                const int fromX = x - shift.dx, fromY = y - shift.dy;
                if (fromX < box.left || fromX > box.right || fromY < box.top || fromY > box.bottom) continue;
                const Colour source = pages[sourcePage][static_cast<std::ptrdiff_t>(fromY) * pageWidth + fromX];
                if (std::find(palette.begin(), palette.end(), source) == palette.end()) continue;
                ++count;
                for (int channel = 0; channel < 3; ++channel) sum[channel] += Channel(source, channel);
            }
            if (count == 0) continue;
            Colour pixel = 0xFF000000;
            for (int channel = 0; channel < 3; ++channel)
                pixel |= static_cast<Colour>(NearestQuotient(sum[channel], count)) << (16 - 8 * channel);
            line[x - area.left] = pixel;
        }
    }
    WriteLitRows(area);
}
