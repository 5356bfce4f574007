#include "wallpaper/frame_convert_taps.h"

#include <algorithm>
#include <cmath>

namespace {

// The plane coordinate (sample i's centre at i) that target pixel `t` looks at, with
// the source laid over the target centre to centre.
double PlaneCoordinate(const AxisSampling& s, int t) {
    double luma = (t + 0.5) * s.sourceLength / s.targetLength - 0.5;
    if (s.reversed)
        luma = s.sourceLength - 1 - luma;
    return (luma - s.siting) / s.subsampling;
}

// Adds what target coordinate p reads to `folded`, indexed from sample `first`, with
// samples past an edge folded onto the edge sample. `step` is plane samples per target
// pixel: up to 1 a bilinear blend of the two neighbours, above it a box over every
// sample the pixel's footprint covers, by the share it covers.
void Footprint(double p, double step, int last, int first, std::vector<double>& folded) {
    const auto add = [&](int i, double weight) {
        folded[std::clamp(i, 0, last) - first] += weight;
    };
    if (step <= 1.0) {
        const double below = std::floor(p);
        add(static_cast<int>(below), 1.0 - (p - below));
        add(static_cast<int>(below) + 1, p - below);
        return;
    }
    const double lo = p + 0.5 - step / 2;
    const double hi = p + 0.5 + step / 2;
    for (int i = static_cast<int>(std::floor(lo)); i < hi; ++i)
        add(i, (std::min(hi, i + 1.0) - std::max(lo, static_cast<double>(i))) / step);
}

int FirstSample(double p, double step, int last) {
    const double lo = step <= 1.0 ? p : p + 0.5 - step / 2;
    return std::clamp(static_cast<int>(std::floor(lo)), 0, last);
}

// Rounds to fixed point; the largest weight takes the rounding so that the sum is
// exactly kTapOne and a flat area stays exactly flat.
void StoreFixed(const std::vector<double>& folded, std::int16_t* out) {
    int sum = 0;
    size_t largest = 0;
    for (size_t k = 0; k < folded.size(); ++k) {
        out[k] = static_cast<std::int16_t>(std::lround(folded[k] * kTapOne));
        sum += out[k];
        if (out[k] > out[largest])
            largest = k;
    }
    out[largest] = static_cast<std::int16_t>(out[largest] + kTapOne - sum);
}

// The bound on taps is loose where the boxes line up with the samples (an exact halving
// reads two samples, not three): fewer taps, less work a line.
void DropUnusedTaps(AxisTaps& axis) {
    int used = 1;
    for (int t = 0; t < axis.positions; ++t)
        used = std::max(used, UsedTaps(axis, t));
    const int taps = (used + 1) / 2 * 2;
    if (taps == axis.taps)
        return;
    std::vector<std::int16_t> narrow(static_cast<size_t>(axis.positions) * taps);
    for (int t = 0; t < axis.positions; ++t) {
        const auto from = axis.weights.begin() + static_cast<size_t>(t) * axis.taps;
        std::copy(from, from + taps, narrow.begin() + static_cast<size_t>(t) * taps);
    }
    axis.weights = std::move(narrow);
    axis.taps = taps;
}

}  // namespace

AxisTaps MakeAxisTaps(const AxisSampling& s) {
    AxisTaps axis;
    axis.planeLength = (s.sourceLength + s.subsampling - 1) / s.subsampling;
    axis.positions = (s.targetLength + 7) / 8 * 8;
    const int last = axis.planeLength - 1;
    const double step = static_cast<double>(s.sourceLength) / s.targetLength / s.subsampling;
    // A box `step` wide touches at most ceil(step) + 1 samples.
    const int widest = step <= 1.0 ? 2 : static_cast<int>(std::ceil(step)) + 1;
    axis.taps = (widest + 1) / 2 * 2;
    axis.first.assign(axis.positions, 0);
    axis.weights.assign(static_cast<size_t>(axis.positions) * axis.taps, 0);
    axis.identity = s.targetLength == axis.planeLength;

    std::vector<double> folded(axis.taps);
    for (int t = 0; t < s.targetLength; ++t) {
        const double p = PlaneCoordinate(s, t);
        axis.first[t] = FirstSample(p, step, last);
        std::fill(folded.begin(), folded.end(), 0.0);
        Footprint(p, step, last, axis.first[t], folded);
        std::int16_t* w = &axis.weights[static_cast<size_t>(t) * axis.taps];
        StoreFixed(folded, w);
        axis.identity = axis.identity && axis.first[t] == t && UsedTaps(axis, t) == 1;
    }
    DropUnusedTaps(axis);
    return axis;
}

int UsedTaps(const AxisTaps& axis, int position) {
    const std::int16_t* w = &axis.weights[static_cast<size_t>(position) * axis.taps];
    int used = axis.taps;
    while (used > 1 && w[used - 1] == 0)
        --used;
    return used;
}
