// Runs the benchmarks and prints how a frame compares with two page copies,
// and a scaled full-screen frame with one page copy, measured in the same run.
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
                times[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    run.GetAdjustedRealTime();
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
    const double copy = reporter.times["CopyOnePage"];
    for (const auto& [name, time] : reporter.times)
        if (copy > 0 && (name.rfind("ScaleWholeFrame/", 0) == 0 || name.rfind("FillWholePicture/", 0) == 0))
            std::printf("%s / CopyOnePage = %.2f\n", name.c_str(), time / copy);
    benchmark::Shutdown();
}
