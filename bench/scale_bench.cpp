// Presenting a whole changed frame on a full screen: the shared scaler draws
// every row of the picture into a screen-sized target, against one page copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/view.h"
#include "screen/screen_state.h"
#include "simulation/startup.h"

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
