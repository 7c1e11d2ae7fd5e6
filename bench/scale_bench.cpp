// Presenting on a full screen, against one page copy: the shared scaler
// drawing every row of the picture into a screen-sized target, and what a
// window layer presents after a whole new frame, a click, and a key that
// changes nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <mutex>

#include "platform/present.h"
#include "scaling/view.h"
#include "screen/screen_state.h"
#include "loop/startup.h"
#include "model/state.h"

namespace {
void ScaleWholeFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    AllocateScreen();
    ShowFirstFrame();
    const View view = FittedView(width, height);
    std::vector<Colour> screen(static_cast<std::size_t>(width) * height);
    for (auto _ : state) {
        ScalePageRows(pages[shownPage], 0, pageHeight - 1, view, reinterpret_cast<std::uint8_t*>(screen.data()),
                      width * 4);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(view.width) + " x " + std::to_string(view.height) + " picture");
}
BENCHMARK(ScaleWholeFrame)->Args({1280, 800})->Args({1920, 1080})->Args({3840, 2160})->Args({1280, 960});

// The same at 1920 x 1080 with each kernel: 0 plain, 1 SSE2, 2 AVX2 (where
// the processor has it), to compare them in one run.
void ScaleWholeFrameWithKernel(benchmark::State& state)
{
    if (!UseScalerKernel(static_cast<ScalerKernel>(state.range(0)))) {
        state.SkipWithError("this kernel is not available here");
        return;
    }
    AllocateScreen();
    ShowFirstFrame();
    const View view = FittedView(1920, 1080);
    std::vector<Colour> screen(static_cast<std::size_t>(1920) * 1080);
    for (auto _ : state) {
        ScalePageRows(pages[shownPage], 0, pageHeight - 1, view, reinterpret_cast<std::uint8_t*>(screen.data()),
                      1920 * 4);
        benchmark::ClobberMemory();
    }
    state.SetLabel(ScalerKernelName());
    UseBestScalerKernel();
}
BENCHMARK(ScaleWholeFrameWithKernel)->Arg(0)->Arg(1)->Arg(2);

// The floor under any scaler: only writing the picture's pixels, once each.
void FillWholePicture(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const View view = FittedView(width, height);
    std::vector<Colour> screen(static_cast<std::size_t>(width) * height);
    for (auto _ : state) {
        for (int y = 0; y < view.height; ++y)
            std::fill_n(screen.data() + static_cast<std::ptrdiff_t>(view.top + y) * width + view.left, view.width,
                        Colour{0xFF000000u | static_cast<Colour>(y)});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FillWholePicture)->Args({1280, 800})->Args({1920, 1080})->Args({3840, 2160});

}  // namespace

// Presenting after the simulation changed the shown page, as a window layer
// does: the changes taken under the lock, then scaled onto a 1920 x 1080
// screen (a 1440 x 1080 picture). Recomposing the frame is not timed.
namespace presenting {
constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;

void PresentChanges(std::vector<Colour>& screen, const View& view, bool wholePicture)
{
    bool changed = false;
    {
        std::lock_guard lock(screenLock);
        changed = TakeShownChanges(wholePicture);
    }
    TargetRect drawn;
    if (changed) ScaleTaken(view, reinterpret_cast<std::uint8_t*>(screen.data()), screenWidth * 4, drawn);
    benchmark::DoNotOptimize(drawn);
}

struct Scene {
    View view = FittedView(screenWidth, screenHeight);
    std::vector<Colour> screen = std::vector<Colour>(static_cast<std::size_t>(screenWidth) * screenHeight);
    Scene()
    {
        AllocateScreen();
        ShowFirstFrame();
        RecomposeFrame();
        PresentChanges(screen, view, true);
    }
};
}  // namespace presenting

// Every pixel of the picture anew (a new window, an exposed one).
void PresentWholeFrame(benchmark::State& state)
{
    presenting::Scene scene;
    for (auto _ : state) presenting::PresentChanges(scene.screen, scene.view, true);
}
BENCHMARK(PresentWholeFrame);

// A click on the tree's "->": the tree 2 cm to the right, and back.
void PresentTreeClick(benchmark::State& state)
{
    presenting::Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        objectX = objectX == 80 ? 82 : 80;
        RecomposeFrame();
        state.ResumeTiming();
        presenting::PresentChanges(scene.screen, scene.view, false);
    }
}
BENCHMARK(PresentTreeClick);

// A key that changes nothing: the frame is recomposed and copied onto the
// shown page, every row marked, no pixel different.
void PresentUnchangedFrame(benchmark::State& state)
{
    presenting::Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        RecomposeFrame();
        state.ResumeTiming();
        presenting::PresentChanges(scene.screen, scene.view, false);
    }
}
BENCHMARK(PresentUnchangedFrame);
