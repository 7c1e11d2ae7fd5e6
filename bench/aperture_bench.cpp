// The aperture lesson's cost: a frame with the largest hole (20 cm), three
// holes and a large image, against the same frame with the ideal pinhole.
// bench/aperture-cost turns the medians into page copies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "screen/screen_state.h"
#include "model/aperture.h"
#include "model/lesson.h"
#include "loop/startup.h"
#include "model/state.h"

namespace {
// Arguments: D in cm, then b, G and the tree's x.
void ApertureFrame(benchmark::State& state)
{
    AllocateScreen();
    lesson = {};
    ShowFirstFrame();
    aperture = {static_cast<int>(state.range(0)), HoleShape::circle, state.range(0) > 0 ? 3 : 1, 0};
    imageDistance = static_cast<int>(state.range(1));
    objectSize = static_cast<int>(state.range(2));
    objectX = static_cast<int>(state.range(3));
    for (auto _ : state) RecomposeFrame();
    aperture = {};
}
// The costliest states: the widest spot the buttons reach (g 50, b 200,
// G 30: S 100 cm, B 120), the largest image the buttons allow (B 124 at g 194,
// b 200, G 120; S 41 cm), and the largest the keys allow (B 1032 at g 50,
// b 258, G 200), whose spot is 123 cm across.
BENCHMARK(ApertureFrame)->Args({0, 200, 30, 330})->Args({20, 200, 30, 330})->Args({0, 200, 120, 186})
    ->Args({20, 200, 120, 186})->Args({0, 258, 200, 330})->Args({20, 258, 200, 330});
// The window thread's side while frames are drawn: how long it waits for the
// screen lock, at the largest image and spot the keys reach (D 20 cm, three
// holes). Its longest wait is the counter "longest_wait_us".
void ApertureLockWait(benchmark::State& state)
{
    AllocateScreen();
    lesson = {};
    ShowFirstFrame();
    aperture = {20, HoleShape::circle, 3, 0};
    imageDistance = 258;
    objectSize = 200;
    objectX = 330;
    std::atomic<bool> drawing = true;
    double longest = 0;
    std::thread window([&] {
        while (drawing) {
            const auto asked = std::chrono::steady_clock::now();
            {
                std::lock_guard lock(screenLock);
                longest = std::max(longest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() -
                                                                                       asked).count());
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (auto _ : state) RecomposeFrame();
    drawing = false;
    window.join();
    state.counters["longest_wait_us"] = longest;
    aperture = {};
}
BENCHMARK(ApertureLockWait)->Iterations(200)->ComputeStatistics("max", [](const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
});
}  // namespace
