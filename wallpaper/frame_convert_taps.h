#pragma once
// Where each target pixel takes its samples from, along one axis of one source plane:
// the resampling rule of the picture converter, kept apart from its vector code.
#include <cstdint>
#include <vector>

struct AxisSampling {
    int targetLength = 0;   // target pixels along the axis
    int sourceLength = 0;   // luma samples along the source axis the target axis runs on
    int subsampling = 1;    // luma samples per sample of this plane: 1, or 2 for chroma
    double siting = 0.0;    // where the plane's sample 0 sits, in luma samples
    bool reversed = false;  // the target axis runs against the source axis
};

// Weights are fixed point: kTapOne is 1.0, and a position's weights sum to exactly it.
constexpr int kTapShift = 14;
constexpr int kTapOne = 1 << kTapShift;

struct AxisTaps {
    int planeLength = 0;     // samples of the plane along the axis
    int positions = 0;       // target positions, padded to a multiple of 8 with zero weights
    int taps = 0;            // weights per position, an even number (zero-padded at the end)
    bool identity = false;   // position t reads sample t alone: nothing to resample
    std::vector<int> first;  // a position's first sample; first + taps may pass the plane
    std::vector<std::int16_t> weights;  // `taps` per position, position after position
};

// Bilinear where the plane is stretched (or kept) along the axis, a box over the
// footprint where it shrinks, so that a 4K picture on a small window still averages
// every sample. Samples beyond the plane's edges repeat the edge sample.
AxisTaps MakeAxisTaps(const AxisSampling& sampling);

// The taps of `position` without the zero weights at its end: how many samples it
// really reads, all of them inside the plane.
int UsedTaps(const AxisTaps& axis, int position);
