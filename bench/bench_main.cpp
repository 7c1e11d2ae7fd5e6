// Runs the benchmarks and prints how a frame compares with two page copies,
// and presenting on a full screen with one page copy, measured in the same
// run. The copies are measured even when a filter leaves them out, so that a
// filtered run still prints its ratios.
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

bool StartsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

// Which reference a benchmark's ratio is taken against, if any.
const char* ReferenceOf(const std::string& name)
{
    if (name == "FrameAtStartValues" || name == "FrameAtLargestImage") return "CopyTwoPages";
    for (const char* prefix : {"ScaleWholeFrame/", "ScaleWholeFrameWithKernel/", "FillWholePicture/", "Present"})
        if (StartsWith(name, prefix)) return "CopyOnePage";
    return nullptr;
}
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool needsReference = false;
    for (const auto& [name, time] : reporter.times)
        if (const char* reference = ReferenceOf(name)) needsReference |= reporter.times.count(reference) == 0;
    if (needsReference) benchmark::RunSpecifiedBenchmarks(&reporter, "^(CopyOnePage|CopyTwoPages)$");
    for (const auto& [name, time] : reporter.times) {
        const char* reference = ReferenceOf(name);
        if (!reference) continue;
        const double against = reporter.times.count(reference) ? reporter.times.at(reference) : 0;
        if (against > 0)
            std::printf("%s / %s = %.2f\n", name.c_str(), reference, time / against);
        else
            std::printf("%s: no ratio, %s was not measured\n", name.c_str(), reference);
    }
    benchmark::Shutdown();
}
