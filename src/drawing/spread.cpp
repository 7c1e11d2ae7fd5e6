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

// The counting loops are built once more for AVX2 and chosen at run time, so
// the program still runs on any x86-64.
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__) && defined(__GNUC__)
#define SPEKTROLIN_AVX2 1
#define AVX2_FUNCTION __attribute__((target("avx2")))
#endif

namespace {
using Sum = std::uint16_t;  // a prefix count of one source row: at most a page's width
static_assert(largestSpotPixels * largestCopies < 65536);
static_assert(largestEdgedSpotPixels * wholePixel * largestCopies < (1LL << 32));
static_assert(1LL * pageWidth * pageHeight * wholePixel * largestCopies < (1LL << 32));  // any whole spot

// Kept between calls so that their storage is reused.
std::vector<Sum> rowSums;  // per source row and colour: prefix counts
std::vector<Colour> lit;   // the wall's rows as they become, written under the lock at the end

int Channel(Colour pixel, int channel)
{
    return static_cast<int>((pixel >> (16 - 8 * channel)) & 0xFF);
}

constexpr std::int64_t Cube(std::int64_t value) { return value * value * value; }

// The nearest whole cube root of light L is the number of v = 0 .. 254 with
// (2v + 1)^3 <= 8 L (halves up). Where its search starts, for each 1,024
// units of light: at most a step or two from it. Both tables are made at
// the first use, so that the program file does not carry their 18 KB.
constexpr int rootStep = 10;
struct RootTables {
    std::array<std::int64_t, 255> halfwayCubes;
    std::array<std::uint8_t, (Cube(255) >> rootStep) + 1> starts;
};

const RootTables& MakeRootTables()
{
    static RootTables tables;
    for (int v = 0; v < 255; ++v) tables.halfwayCubes[v] = Cube(2 * v + 1);
    std::size_t value = 0;
    for (std::size_t i = 0; i < tables.starts.size(); ++i) {
        while (value < 255 && tables.halfwayCubes[value] <= 8 * (static_cast<std::int64_t>(i) << rootStep)) ++value;
        tables.starts[i] = static_cast<std::uint8_t>(value);
    }
    return tables;
}

// The nearest whole cube root of light 0 .. 255^3, halves up.
int CubeRootNearest(std::int64_t light)
{
    static const RootTables& tables = MakeRootTables();
    std::size_t value = tables.starts[static_cast<std::size_t>(light >> rootStep)];
    while (value < 255 && tables.halfwayCubes[value] <= 8 * light) ++value;
    return static_cast<int>(value);
}

// to[i] += weight * (upper[i] - lower[i]): the counts of one spot row's span.
template <typename Count, int weight>
[[gnu::always_inline]] inline void AddSpans(Count* __restrict to, const Sum* __restrict upper, const Sum* __restrict lower, int width)
{
    for (int i = 0; i < width; ++i) to[i] = static_cast<Count>(to[i] + weight * (upper[i] - lower[i]));
}

// to[i] += weight * (at[i + step] - at[i]): one edge pixel's count, `step`
// apart being the next column.
template <typename Count>
[[gnu::always_inline]] inline void AddPixels(Count* __restrict to, const Sum* __restrict at, int width, int step,
                                             int weight)
{
    for (int i = 0; i < width; ++i) to[i] = static_cast<Count>(to[i] + weight * (at[i + step] - at[i]));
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

// The counts of every spread row: per spot row, its span read off the
// source row's prefix counts; per edge pixel, that pixel's count, weighed.
template <typename Count>
struct SpreadRows {
    const SpreadPlan& plan;
    std::span<const SpotRow> spotRows;
    std::span<const SpotEdge> spotEdges;
    const Sum* sums;  // per source row of the box: sumLength columns of prefix counts, the colours side by side
    Count* spread;    // per spread row of `out`: rowWidth columns of counts, the colours side by side
    int colours, first, sumLength, rowWidth;
};

template <typename Count, int fullWeight>
[[gnu::always_inline]] inline void AccumulateRows(const SpreadRows<Count>& rows)
{
    const PixelBox box = rows.plan.box, out = rows.plan.out;
    const int colours = rows.colours, rowCounts = rows.rowWidth * colours, sumCounts = rows.sumLength * colours;
    for (int y = out.top; y <= out.bottom; ++y) {
        Count* target = rows.spread + static_cast<std::ptrdiff_t>(y - out.top) * rowCounts;
        for (const SpotRow& row : rows.spotRows) {
            const int sourceY = y - row.dy;
            if (sourceY < box.top || sourceY > box.bottom) continue;
            const Sum* sums = rows.sums + static_cast<std::ptrdiff_t>(sourceY - box.top) * sumCounts;
            // Target x reads source columns x - right .. x - left.
            const int high = out.left - row.left + 1 - rows.first, low = out.left - row.right - rows.first;
            AddSpans<Count, fullWeight>(target, sums + high * colours, sums + low * colours, rowCounts);
        }
        for (const SpotEdge& edge : rows.spotEdges) {
            const int sourceY = y - edge.dy;
            if (sourceY < box.top || sourceY > box.bottom) continue;
            const Sum* sums = rows.sums + static_cast<std::ptrdiff_t>(sourceY - box.top) * sumCounts;
            const int at = out.left - edge.dx - rows.first;  // target x reads source column x - dx
            AddPixels(target, sums + at * colours, rowCounts, colours, edge.weight);
        }
    }
}

// The same loops built for the plain target, and for AVX2 where the
// processor has it (twice as many counts per instruction).
template <typename Count, int fullWeight>
void Accumulate(const SpreadRows<Count>& rows)
{
    AccumulateRows<Count, fullWeight>(rows);
}

#ifdef SPEKTROLIN_AVX2
template <typename Count, int fullWeight>
AVX2_FUNCTION void AccumulateAvx2(const SpreadRows<Count>& rows)
{
    AccumulateRows<Count, fullWeight>(rows);
}
#endif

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
    // Rows of whole vectors: the counts past the right end are made and left unused.
    const int rowWidth = (outWidth + 15) / 16 * 16;
    const int first = out.left - plan.dxHighest, last = out.left + rowWidth - 1 - plan.dxLowest;
    const int sumLength = last - first + 2;
    const int sumCounts = sumLength * colours;
    rowSums.assign(static_cast<std::size_t>(box.bottom - box.top + 1) * sumCounts, 0);
    for (int y = box.top; y <= box.bottom; ++y) {
        const Colour* line = pages[plan.sourcePage] + static_cast<std::ptrdiff_t>(y) * pageWidth;
        Sum* sums = rowSums.data() + static_cast<std::ptrdiff_t>(y - box.top) * sumCounts;
        // Each pixel is counted where its column's sum begins, then summed up.
        for (int x = std::max(box.left, first); x <= std::min(box.right, last); ++x) {
            const auto at = std::find(palette.begin(), palette.end(), line[x]);
            if (at != palette.end()) ++sums[(x - first + 1) * colours + (at - palette.begin())];
        }
        for (int i = colours; i < sumCounts; ++i) sums[i] = static_cast<Sum>(sums[i] + sums[i - colours]);
    }

    spread.assign(static_cast<std::size_t>(outHeight) * colours * rowWidth, 0);
    const SpreadRows<Count> rows{plan,  spotRows, spotEdges, rowSums.data(), spread.data(),
                                 colours, first,   sumLength, rowWidth};
#ifdef SPEKTROLIN_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        AccumulateAvx2<Count, fullWeight>(rows);
    else
#endif
        Accumulate<Count, fullWeight>(rows);

    // Each colour's light per count, the wall's own light, and the ceiling.
    std::array<std::array<double, 3>, largestPalette> light{};
    std::array<double, 3> under{}, ceiling{};
    std::array<int, 3> full{};
    for (int channel = 0; channel < 3; ++channel) {
        for (int c = 0; c < colours; ++c) {
            light[c][channel] = scale / fullWeight * static_cast<double>(Cube(Channel(palette[c], channel)));
            full[channel] = std::max(full[channel], Channel(palette[c], channel));
        }
        full[channel] = std::max(full[channel], Channel(receiver, channel));
        under[channel] = static_cast<double>(Cube(Channel(receiver, channel)));
        ceiling[channel] = static_cast<double>(Cube(full[channel]));
    }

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
            const Count* row = spread.data() + static_cast<std::ptrdiff_t>(fromY - out.top) * colours * rowWidth;
            AddRow(gathered.data() + (from - area.left) * colours, row + (from - shift.dx - out.left) * colours,
                   (to - from + 1) * colours);
            any = true;
        }
        if (!any) continue;
        Colour* line = lit.data() + static_cast<std::ptrdiff_t>(y - area.top) * areaWidth;
        for (int i = 0; i < areaWidth; ++i) {
            if (line[i] != receiver) continue;
            std::array<double, 3> total = under;
            bool reached = false;
            for (int c = 0; c < colours; ++c) {
                const Count count = gathered[i * colours + c];
                if (count == 0) continue;
                reached = true;
                for (int channel = 0; channel < 3; ++channel) total[channel] += count * light[c][channel];
            }
            if (!reached) continue;
            Colour pixel = 0xFF000000;  // opaque, as the figures drawn in their place
            for (int channel = 0; channel < 3; ++channel) {
                const int value = total[channel] >= ceiling[channel]
                                      ? full[channel]
                                      : CubeRootNearest(static_cast<std::int64_t>(total[channel]));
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
        copies.size() > static_cast<std::size_t>(largestCopies) || !DrawablePage(sourcePage))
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
    if (!spotEdges.empty() && spotPixels > largestEdgedSpotPixels) return;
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
    // Small whole spots count in 16 bits; a spot with edges, or one wider
    // than the wall (a lens far from its sharp place), in 256ths and 32.
    if (spotEdges.empty() && spotPixels <= largestSpotPixels)
        LightTheWall<std::uint16_t, 1>(plan, palette, spotRows, spotEdges, copies, scale, receiver);
    else
        LightTheWall<std::uint32_t, wholePixel>(plan, palette, spotRows, spotEdges, copies, scale, receiver);
}

void LayCopies(int sourcePage, PixelBox sharpBox, std::span<const Colour> palette, std::span<const PixelShift> copies,
               PixelBox wall, Colour receiver)
{
    if (copies.empty() || copies.size() > static_cast<std::size_t>(largestCopies) || !DrawablePage(sourcePage))
        return;
    const PixelBox box = OnPage(sharpBox);
    wall = OnPage(wall);
    if (Empty(box) || Empty(wall)) return;
    const ShiftRange shifts = RangeOf(copies);
    const PixelBox area{std::max(box.left + shifts.left, wall.left), std::max(box.top + shifts.up, wall.top),
                        std::min(box.right + shifts.right, wall.right), std::min(box.bottom + shifts.down, wall.bottom)};
    if (Empty(area)) return;
    // The brightest the picture shows, channel by channel, as SpreadLight's ceiling.
    std::array<std::int64_t, 3> ceiling{};
    for (int channel = 0; channel < 3; ++channel) {
        int full = Channel(receiver, channel);
        for (const Colour colour : palette) full = std::max(full, Channel(colour, channel));
        ceiling[channel] = Cube(full);
    }
    const int areaWidth = area.right - area.left + 1;
    ReadUnlitRows(area);
    for (int y = area.top; y <= area.bottom; ++y) {
        Colour* line = lit.data() + static_cast<std::ptrdiff_t>(y - area.top) * areaWidth;
        for (int x = area.left; x <= area.right; ++x) {
            if (line[x - area.left] != receiver) continue;
            std::array<std::int64_t, 3> light{};
            bool reached = false;
            for (const PixelShift& shift : copies) {
                const int fromX = x - shift.dx, fromY = y - shift.dy;
                if (fromX < box.left || fromX > box.right || fromY < box.top || fromY > box.bottom) continue;
                const Colour source = pages[sourcePage][static_cast<std::ptrdiff_t>(fromY) * pageWidth + fromX];
                if (std::find(palette.begin(), palette.end(), source) == palette.end()) continue;
                reached = true;
                for (int channel = 0; channel < 3; ++channel) light[channel] += Cube(Channel(source, channel));
            }
            if (!reached) continue;
            Colour pixel = 0xFF000000;
            for (int channel = 0; channel < 3; ++channel)
                pixel |= static_cast<Colour>(CubeRootNearest(std::min(light[channel], ceiling[channel])))
                         << (16 - 8 * channel);
            line[x - area.left] = pixel;
        }
    }
    WriteLitRows(area);
}
