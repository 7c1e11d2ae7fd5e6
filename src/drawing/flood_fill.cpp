// Flood fill: the region is found first, run by run, then written.
#include <algorithm>
#include <array>
#include <vector>

#include "drawing/draw.h"
#include "drawing/pen.h"
#include "screen/screen_state.h"

namespace {
struct Run {
    int y;
    int left;
    int right;
};

// The runs found so far for each row, and the runs still to be scanned from.
// Kept between fills so that their storage is reused, emptied after each.
std::array<std::vector<Run>, pageHeight> knownRuns;
std::vector<Run> pendingRuns;

// Runs of a fill are long and their ends rare: look at eight pixels at a
// time, counting matches without an early exit so that it becomes vector code.
constexpr int chunk = 8;

bool ChunkHolds(const Colour* pixels, Colour border)
{
    std::uint32_t matches = 0;
    for (int k = 0; k < chunk; ++k) matches += pixels[k] == border ? 1u : 0u;
    return matches != 0;
}

// The first column from x on that has the border colour, or pageWidth.
int BorderAtOrRightOf(const Colour* line, int x, Colour border)
{
    while (x + chunk <= pageWidth && !ChunkHolds(line + x, border)) x += chunk;
    while (x < pageWidth && line[x] != border) ++x;
    return x;
}

// The last column up to x that has the border colour, or -1.
int BorderAtOrLeftOf(const Colour* line, int x, Colour border)
{
    while (x - chunk + 1 >= 0 && !ChunkHolds(line + x - chunk + 1, border)) x -= chunk;
    while (x >= 0 && line[x] != border) --x;
    return x;
}

Run ExtendRun(const Colour* line, int y, int x, Colour border)
{
    return {y, BorderAtOrLeftOf(line, x, border) + 1, BorderAtOrRightOf(line, x, border) - 1};
}

// The known run of row y that holds column x, or nullptr.
const Run* KnownRunAt(int y, int x)
{
    for (const Run& run : knownRuns[y])
        if (run.left <= x && x <= run.right) return &run;
    return nullptr;
}

void ScanRow(int y, int left, int right, Colour border)
{
    const Colour* const line = WorkRow(y);
    int x = left;
    while (x <= right) {
        if (line[x] == border) {
            ++x;
            continue;
        }
        if (const Run* known = KnownRunAt(y, x)) {
            x = known->right + 1;
            continue;
        }
        const Run run = ExtendRun(line, y, x, border);
        knownRuns[y].push_back(run);
        pendingRuns.push_back(run);
        x = run.right + 1;
    }
}
}  // namespace

void FloodFill(float x, float y, Colour colour, Colour borderColour, int mode)
{
    ResolvePoint(x, y, mode);
    const PixelPoint seed = RoundPoint(x, y);
    if (!seed.valid || seed.x < 0 || seed.x >= pageWidth || seed.y < 0 || seed.y >= pageHeight) return;
    const int sx = static_cast<int>(seed.x);
    const int sy = static_cast<int>(seed.y);

    std::lock_guard lock(screenLock);
    if (WorkRow(sy)[sx] == borderColour) return;

    const Run first = ExtendRun(WorkRow(sy), sy, sx, borderColour);
    knownRuns[sy].push_back(first);
    pendingRuns.push_back(first);
    while (!pendingRuns.empty()) {
        const Run run = pendingRuns.back();
        pendingRuns.pop_back();
        if (run.y > 0) ScanRow(run.y - 1, run.left, run.right, borderColour);
        if (run.y < pageHeight - 1) ScanRow(run.y + 1, run.left, run.right, borderColour);
    }

    int top = pageHeight;
    int bottom = -1;
    for (int row = 0; row < pageHeight; ++row) {
        if (knownRuns[row].empty()) continue;
        top = std::min(top, row);
        bottom = row;
        for (const Run& run : knownRuns[row]) std::fill(WorkRow(row) + run.left, WorkRow(row) + run.right + 1, colour);
        knownRuns[row].clear();
    }
    MarkWrittenRows(top, bottom);
}
