// Shared by the benchmark programs: defaults for a shared machine and a console reporter that
// prints, after the usual table, the ratios of the median real times measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchsupport {

struct Ratio {
    const char* Label;
    const char* Top;    // benchmark name
    const char* Bottom; // benchmark name
    double Aim = 0;     // the ratio should stay at or below this; 0: shown for information
};

// Initialises Google Benchmark with many short repetitions in shuffled order and summaries
// only, so bursts of load hit every benchmark alike; flags on the command line win. False when
// an argument is not recognised.
bool InitializeWithDefaults(int argc, char** argv);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios, int labelWidth = 20);
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Times {
        std::vector<double> Samples;
        double Median = 0; // from the aggregates, when repetitions made them
    };
    double MedianOf(const std::string& name) const;

    std::vector<Ratio> ratios_;
    int labelWidth_;
    std::map<std::string, Times> times_;
};

} // namespace benchsupport
