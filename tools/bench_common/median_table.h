// Shared by the benchmark programs that time whole processes round by round: the series of one
// measure, their medians, the table and the ratio lines they print.
#pragma once

#include <vector>

namespace benchtable {

struct Series {
    const char* Label;
    std::vector<double> Ms;
};

double Median(std::vector<double> values);
// "measure (ms)  median  min  max", one row per series.
void PrintTable(const std::vector<Series>& series);
// "label = ratio", with "(aim <= A: met|missed)" when aim > 0.
void PrintRatio(const char* label, double top, double bottom, double aim);

} // namespace benchtable
