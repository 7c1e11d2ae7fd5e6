// Flood fill: the region is found first, run by run, then written.
#include <algorithm>
#include <array>
#include <vector>

#include "display/draw.h"
#include "display/pen.h"
#include "display/screen_state.h"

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

Run ExtendRun(const Colour* line, int y, int x, Colour border)
{
    int left = x;
    int right = x;
    while (left > 0 && line[left - 1] != border) --left;
    while (right < pageWidth - 1 && line[right + 1] != border) ++right;
    return {y, left, right};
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
