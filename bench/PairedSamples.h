#pragma once
// Medians of paired samples. A bench that times the game's work against a baseline takes both in
// one pair, close together, and reports the median of each and the median of the pairs' ratios:
// a loaded machine slows whole stretches of a run, which moves a ratio of means far more than it
// moves the median pair.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace benchsupport {

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(mid), v.end());
    const double upper = v[mid];
    if (v.size() % 2 == 1) return upper;
    return (*std::max_element(v.begin(), v.begin() + std::ptrdiff_t(mid)) + upper) / 2;
}

struct PairedMedians {
    double measured = 0, baseline = 0, ratio = 0;  // medians; ratio of measured over baseline
    std::size_t pairs = 0;  // the pairs counted (those with a baseline time)
};

// `measured[i]` and `baseline[i]` were taken together; pairs with no baseline time are left out.
inline PairedMedians MediansOfPairs(const std::vector<double>& measured, const std::vector<double>& baseline) {
    PairedMedians m;
    std::vector<double> a, b, ratios;
    const std::size_t n = std::min(measured.size(), baseline.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (baseline[i] <= 0) continue;
        a.push_back(measured[i]);
        b.push_back(baseline[i]);
        ratios.push_back(measured[i] / baseline[i]);
    }
    m.measured = Median(a);
    m.baseline = Median(b);
    m.pairs = ratios.size();
    m.ratio = Median(std::move(ratios));
    return m;
}

}  // namespace benchsupport
