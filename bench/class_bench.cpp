// The class's results as the program works them out: a platform's report of
// 30 learners with 3 attempts of 20 rows each (Moodle's tab-separated
// download) read into learners, and their figures.
#include <benchmark/benchmark.h>

#include <string>

#include "model/class_figures.h"
#include "model/class_results.h"

namespace {
// Builds the report text once per call: a header line, then one line per attempt of each of 30
// learners, 90 data lines in all, tab-separated.
std::string Report()
{
    // Seven fixed columns, then one "Antwort n" column for each of the 20 rows an attempt carries.
    std::string text = "\"Vollst\u00E4ndiger Name\"\tE-Mail-Adresse\tVersuch\t\"Begonnen am\"\t\"Zuletzt bearbeitet\"\tBewertung\tspektrolin";
    for (int n = 1; n <= 20; ++n) text += "\t\"Antwort " + std::to_string(n) + "\"";
    text += "\n";
    for (int learner = 0; learner < 30; ++learner) {
        // Each learner has its own g and G: learner 0 has g 150 and G 40, learner 29 has g 295 and
        // G 98.
        const int g = 150 + 5 * learner, G = 40 + 2 * learner;
        for (int attempt = 1; attempt <= 3; ++attempt) {
            text += "\"Lernende " + std::to_string(learner + 1) + "\"\tl@example.org\t" + std::to_string(attempt) +
                    "\t\"Montag, 14. Dezember 2026, 10:15\"\t\"Montag, 14. Dezember 2026, 10:45\"\t100\tAbgeschlossen";
            for (int row = 1; row <= 20; ++row) {
                // B is b * G / g rounded half up in integers: for learner 0, row 1, attempt 1, b =
                // 61 and B = (2*61*40 + 150) / 300 = 5030 / 300 = 16.
                const int b = 56 + 4 * row + attempt, B = (2 * b * G + g) / (2 * g);
                text += "\tg=" + std::to_string(g) + ";b=" + std::to_string(b) + ";G=" + std::to_string(G) + ";B=" +
                        std::to_string(B);
            }
            text += "\n";
        }
    }
    return text;
}

void ReadReport(benchmark::State& state)
{
    // Built outside the loop, so only the reading is timed.
    const std::string text = Report();
    for (auto _ : state) benchmark::DoNotOptimize(ReadClassText("Interaktionen.txt", text));
}
BENCHMARK(ReadReport)->Unit(benchmark::kMillisecond);

void FigureReport(benchmark::State& state)
{
    // The report is read before the loop, so only the figuring is timed.
    const std::vector<ClassFile> files = ReadClassText("Interaktionen.txt", Report());
    for (auto _ : state) benchmark::DoNotOptimize(FigureClass(files, 5, Language::german));
}
BENCHMARK(FigureReport)->Unit(benchmark::kMillisecond);
}  // namespace
