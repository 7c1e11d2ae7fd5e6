// What a learner waits on: one recomposed frame, against two page copies.
#include <benchmark/benchmark.h>

#include "screen/screen_state.h"
#include "loop/startup.h"
#include "model/state.h"
#include "pictures/paper_picture.h"

namespace {
void PrepareFrame(int b, int G, int X)
{
    AllocateScreen();
    ShowFirstFrame();
    imageDistance = b;
    objectSize = G;
    objectX = X;
}

void FrameAtStartValues(benchmark::State& state)
{
    PrepareFrame(200, 120, 80);
    for (auto _ : state) RecomposeFrame();
}
BENCHMARK(FrameAtStartValues);

// The largest image the keys allow: b 258, g 50, G 200 give B 1032.
void FrameAtLargestImage(benchmark::State& state)
{
    PrepareFrame(258, 200, 330);
    for (auto _ : state) RecomposeFrame();
}
BENCHMARK(FrameAtLargestImage);

// What "Drucken" and "Bild speichern" wait on: the picture for paper, the
// frame drawn twice on white and the pages put back.
void PaperPictureAtStartValues(benchmark::State& state)
{
    PrepareFrame(200, 120, 80);
    RecomposeFrame();
    for (auto _ : state) benchmark::DoNotOptimize(PaperPicture());
}
BENCHMARK(PaperPictureAtStartValues);

void CopyTwoPages(benchmark::State& state)
{
    PrepareFrame(200, 120, 80);
    for (auto _ : state) {
        CopyPage(0, 2);
        CopyPage(2, 3);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyTwoPages);
}  // namespace
