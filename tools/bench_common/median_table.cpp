/*
 * Computes medians and prints the fixed-width table and ratio lines for series of times collected
 * round by round.
 */
#include "tools/bench_common/median_table.h"

#include <algorithm>
#include <cstdio>

namespace benchtable {

double Median(std::vector<double> values) {
    // An empty series has no middle value and yields 0.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Odd counts take the middle value; even counts average the two middle ones: {4, 1, 3, 2}
    // sorts to 1 2 3 4, n = 4, giving (2 + 3) / 2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintTable(const std::vector<Series>& series) {
    printf("\n%-44s %10s %10s %10s\n", "measure (ms)", "median", "min", "max");
    for (const Series& s : series) {
        // Skipped because minmax_element on an empty series returns end iterators, which must not
        // be dereferenced.
        if (s.Ms.empty())
            continue;
        const auto range = std::minmax_element(s.Ms.begin(), s.Ms.end());
        printf("%-44s %10.1f %10.1f %10.1f\n", s.Label, Median(s.Ms), *range.first, *range.second);
    }
}

void PrintRatio(const char* label, double top, double bottom, double aim) {
    const double ratio = top / bottom;
    if (aim > 0)
        printf("  %-52s = %6.3f  (aim <= %.2f: %s)\n", label, ratio, aim,
               ratio <= aim ? "met" : "missed");
    else
        printf("  %-52s = %6.3f\n", label, ratio);
}

} // namespace benchtable
