// Runs the benchmarks and prints how a frame compares with two page copies
// measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double copies = reporter.times["CopyTwoPages"];
    for (const char* frame : {"FrameAtStartValues", "FrameAtLargestImage"})
        if (copies > 0 && reporter.times.count(frame))
            std::printf("%s / CopyTwoPages = %.2f\n", frame, reporter.times[frame] / copies);
    benchmark::Shutdown();
}
