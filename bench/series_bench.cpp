// The cost of keeping the series: one save of a ten-row series (written,
// synced, closed, renamed, the folder synced), and the documents folder's
// lookup, which each save used to make anew (a shell and xdg-user-dir) and
// which a run now makes once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/series_file.h"
#include "loop/series_store.h"
#include "model/gate.h"
#include "model/series.h"

namespace {
void SaveSeries(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "spektrolin-series-bench";
    std::filesystem::create_directories(folder);
    ChooseSeriesFolder(folder.string());
    ClearSeries();
    for (int i = 0; i < 10; ++i) RecordRow({300 - 2 * i, 200, 120, 80});
    const std::string text = SeriesCsv(KeptRows());
    for (auto _ : state) benchmark::DoNotOptimize(KeepSeries(text));
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveSeries)->Unit(benchmark::kMicrosecond);

void LookUpDocumentsFolder(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(DocumentsFolder());
}
BENCHMARK(LookUpDocumentsFolder)->Unit(benchmark::kMicrosecond);
}  // namespace
