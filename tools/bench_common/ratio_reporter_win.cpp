/*
 * Supplies run defaults and a console reporter that collects each benchmark's real times in
 * seconds as Google Benchmark reports them, then prints each configured ratio of medians after the
 * usual table. ReportRuns fills `times_`, keyed by function name, and Finalize reads it, so the
 * ratios reflect only runs reported before Finalize.
 */
#include "tools/bench_common/ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace benchsupport {

namespace {

// No empty check; MedianOf calls it only with samples present. {5, 1, 3} sorts to 1 3 5 and gives
// 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

bool InitializeWithDefaults(int argc, char** argv) {
    char repetitions[] = "--benchmark_repetitions=31";
    char minTime[] = "--benchmark_min_time=0.05";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_display_aggregates_only=true";
    // The defaults come right after the program name and before the user's arguments, so a user
    // flag parsed after them replaces the default.
    std::vector<char*> args = {argv[0], repetitions, minTime, interleave, aggregates};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    // Initialize removes the flags it recognises and lowers `count`, so anything left after the
    // program name is unrecognised.
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

RatioReporter::RatioReporter(std::vector<Ratio> ratios, int labelWidth)
    : ConsoleReporter(OO_None), ratios_(std::move(ratios)), labelWidth_(labelWidth) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // The adjusted time is in the run's own unit; dividing by that unit's multiplier gives
        // seconds, e.g. 12 ms / 1000 = 0.012 s.
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        Times& times = times_[run.run_name.function_name];
        // Single repetitions become samples; of the aggregates only the median is kept.
        if (run.run_type == Run::RT_Iteration)
            times.Samples.push_back(seconds);
        else if (run.aggregate_name == "median")
            times.Median = seconds;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nratios of median real times\n";
    for (const Ratio& ratio : ratios_) {
        const double top = MedianOf(ratio.Top), bottom = MedianOf(ratio.Bottom);
        char line[256];
        // A zero median means the benchmark never reported a usable run, e.g. every run had an
        // error.
        if (top <= 0 || bottom <= 0)
            snprintf(line, sizeof line, "  ratio %-*s   n/a (not measured)\n", labelWidth_,
                     ratio.Label);
        else if (ratio.Aim > 0)
            snprintf(line, sizeof line, "  ratio %-*s = %7.3f  (aim <= %.2f: %s)\n", labelWidth_,
                     ratio.Label, top / bottom, ratio.Aim,
                     top / bottom <= ratio.Aim ? "met" : "missed");
        else
            snprintf(line, sizeof line, "  ratio %-*s = %7.3f\n", labelWidth_, ratio.Label,
                     top / bottom);
        out << line;
    }
}

// Falls back on the single runs when no aggregates were reported (one repetition).
double RatioReporter::MedianOf(const std::string& name) const {
    const auto found = times_.find(name);
    if (found == times_.end())
        return 0;
    // The aggregate median is preferred over recomputing one from the samples.
    if (found->second.Median > 0)
        return found->second.Median;
    return found->second.Samples.empty() ? 0 : Median(found->second.Samples);
}

} // namespace benchsupport
