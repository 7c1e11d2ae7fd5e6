// Each primitive, its worst cases, and a plain page copy to measure them by.
#include <benchmark/benchmark.h>

#include <vector>

#include "drawing/draw.h"
#include "screen/screen_state.h"
#include "drawing/text.h"

namespace {
void OpenPages()
{
    // The screen is allocated only while pages[0] is null, so later benchmarks reuse it; the pages
    // are set to (1, 3) every time because the stamp benchmarks leave them at (2, 3).
    if (!pages[0]) AllocateScreen();
    SetPages(1, 3);
}

void CopyOnePage(benchmark::State& state)
{
    OpenPages();
    for (auto _ : state) {
        // The reference that bench_main divides the scaling, filling and presenting times by;
        // ClobberMemory keeps the copy from being dropped as unused.
        CopyPage(0, 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyOnePage);

void SolidLine(benchmark::State& state)
{
    OpenPages();
    for (auto _ : state) DrawLine(10, 20, 600, 400, 0xFF000001, lineShape, solidStyle, absolutePoints);
}
BENCHMARK(SolidLine);

void DashedLine(benchmark::State& state)
{
    OpenPages();
    // The same line as SolidLine with the style 0x047F in place of solidStyle, so the two differ
    // only in the dash pattern.
    for (auto _ : state) DrawLine(10, 20, 600, 400, 0xFF00FF00, lineShape, 0x047F, absolutePoints);
}
BENCHMARK(DashedLine);

void ClippedLine(benchmark::State& state)
{
    OpenPages();
    // Both ends lie far outside the 640 x 480 page, so most of the cost is clipping.
    for (auto _ : state) DrawLine(-3000, -200, 4000, 900, 0xFF00FF00, lineShape, solidStyle, absolutePoints);
}
BENCHMARK(ClippedLine);

void BoxOutline(benchmark::State& state)
{
    OpenPages();
    for (auto _ : state) DrawLine(100, 100, 480, 340, 0x000000FF, boxOutlineShape, solidStyle, absolutePoints);
}
BENCHMARK(BoxOutline);

void FilledBoxWholePage(benchmark::State& state)
{
    OpenPages();
    for (auto _ : state) DrawLine(0, 0, 639, 479, 0xFFDCDCDC, filledBoxShape, solidStyle, absolutePoints);
}
BENCHMARK(FilledBoxWholePage);

void PinholeEllipse(benchmark::State& state)
{
    OpenPages();
    // The eighth argument is 1 here and in FilledEllipseRadius300, 0 in OutlinedEllipseRadius300;
    // that is the only difference between the last two.
    for (auto _ : state) DrawCircle(380, 200, 4, 0xFF808080, 1.5f, 0, fullTurn, 1, absolutePoint);
}
BENCHMARK(PinholeEllipse);

void FilledEllipseRadius300(benchmark::State& state)
{
    OpenPages();
    // Radius 300 about (320, 240) reaches past every edge of the page.
    for (auto _ : state) DrawCircle(320, 240, 300, 0xFF808080, 0, 0, fullTurn, 1, absolutePoint);
}
BENCHMARK(FilledEllipseRadius300);

void OutlinedEllipseRadius300(benchmark::State& state)
{
    OpenPages();
    for (auto _ : state) DrawCircle(320, 240, 300, 0xFF808080, 0, 0, fullTurn, 0, absolutePoint);
}
BENCHMARK(OutlinedEllipseRadius300);

void FloodFillWholePage(benchmark::State& state)
{
    OpenPages();
    Colour colour = 1;
    // The colour goes up by one each iteration, so no fill repeats the colour of the fill before
    // it.
    for (auto _ : state) FloodFill(320, 240, colour++, 0xFF000001, absolutePoint);
}
BENCHMARK(FloodFillWholePage);

void FloodFillAroundIslands(benchmark::State& state)
{
    OpenPages();
    // 40 columns by 30 rows, 1200 circles of radius 5 on a 16-pixel grid, drawn in the colour
    // FloodFill is given as its border, so the fill must go around each.
    for (int y = 8; y < 480; y += 16)
        for (int x = 8; x < 640; x += 16) DrawCircle(static_cast<float>(x), static_cast<float>(y), 5, 0xFF000001, 0, 0, fullTurn, 0, absolutePoint);
    Colour colour = 1;
    for (auto _ : state) FloodFill(0, 0, colour++, 0xFF000001, absolutePoint);
}
BENCHMARK(FloodFillAroundIslands);

void PrintTenCharacters(benchmark::State& state)
{
    OpenPages();
    for (auto _ : state) {
        LocateText(1, 1);
        PrintText("g = 300 cm");
    }
}
BENCHMARK(PrintTenCharacters);

void CaptureAndStampLabel(benchmark::State& state)
{
    OpenPages();
    // (8 * 10 + 1) * 15 = 1215 words, enough for the 80 x 15 block captured below plus one word.
    std::vector<std::uint32_t> buffer((8 * 10 + 1) * 15);
    for (auto _ : state) {
        // The label is captured with the pages at (1, 3) and stamped with them at (2, 3), both
        // switches inside the timed loop.
        SetPages(1, 3);
        CaptureBlock(0, 0, 79, 14, secondPointRelative, std::as_writable_bytes(std::span(buffer)));
        SetPages(2, 3);
        StampBlock(190, 368, std::as_bytes(std::span(buffer)), transparentStamp);
    }
}
BENCHMARK(CaptureAndStampLabel);

void TransparentStampFullWidth(benchmark::State& state)
{
    OpenPages();
    // One word more than the 640 x 480 pixels, like the label buffer.
    std::vector<std::uint32_t> buffer(1 + 640 * 480);
    SetPages(2, 3);
    CaptureBlock(0, 0, 639, 479, absolutePoints, std::as_writable_bytes(std::span(buffer)));
    for (auto _ : state) StampBlock(0, 0, std::as_bytes(std::span(buffer)), transparentStamp);
}
BENCHMARK(TransparentStampFullWidth);

void OpaqueStampFullWidth(benchmark::State& state)
{
    OpenPages();
    std::vector<std::uint32_t> buffer(1 + 640 * 480);
    SetPages(2, 3);
    CaptureBlock(0, 0, 639, 479, absolutePoints, std::as_writable_bytes(std::span(buffer)));
    // The same full-page block as TransparentStampFullWidth, stamped with opaqueStamp instead, so
    // the two times compare the stamp modes.
    for (auto _ : state) StampBlock(0, 0, std::as_bytes(std::span(buffer)), opaqueStamp);
}
BENCHMARK(OpaqueStampFullWidth);
}  // namespace
