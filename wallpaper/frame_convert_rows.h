#pragma once
// The row kernels of the picture converter (SSE2, which every x86-64 CPU has). Between
// them, samples travel as 16-bit "levels x 8": three fraction bits survive the blends,
// so that rounding twice never costs the picture a level.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "wallpaper/frame_convert.h"
#include "wallpaper/frame_convert_taps.h"

constexpr int kLevelShift = 3;  // levels x 8

// The matrix and range as the fixed-point factors the colour kernel multiplies by.
struct YuvFactors {
    std::int16_t luma;  // Y' per level, and the offset of black below
    std::int16_t redV, greenU, greenV, blueU;
    std::int16_t bias;  // black's offset and the rounding, in 1/16 levels
};
YuvFactors MakeYuvFactors(YuvMatrix matrix, YuvRange range);

// out[i] = the weighted sum of bytes i of `taps` rows from `first` on, `stride` bytes
// apart, in levels x 8. Reads exactly `bytes` bytes of each row. Given `odd`, the rows'
// bytes alternate between two channels: the even bytes' sums go to `out`, the odd
// ones' to `odd`, bytes / 2 (an even number) in each.
void BlendRows(const std::uint8_t* first, std::ptrdiff_t stride, const std::int16_t* weights,
               int taps, int bytes, std::int16_t* out, std::int16_t* odd = nullptr);

// SSSE3's way to gather two taps of four positions at a time: see GatherPairs.
struct PairGather {
    std::vector<int> starts;
    std::vector<std::uint8_t> shuffles;
};

// An axis's taps made ready to resample lines along it, once a picture.
class LineStretch {
  public:
    // `mayShuffle` false keeps to SSE2 even on a CPU with SSSE3 (tests compare the two).
    explicit LineStretch(AxisTaps axis = {}, bool mayShuffle = true);
    const AxisTaps& axis() const { return axis_; }
    // Resamples one line of levels x 8 to the axis's positions. Reads up to 8 samples
    // (at least `taps`) from each position's first: lines carry that much padding.
    void Run(const std::int16_t* line, std::int16_t* out) const;

  private:
    AxisTaps axis_;
    PairGather gather_;  // empty where it cannot serve
};

// Writes `width` pixels of 0x00RRGGBB from lines of levels x 8. The lines are read in
// whole blocks of 8 (pad them); the target row is written only up to `width`.
void ConvertYuvLine(const std::int16_t* y, const std::int16_t* u, const std::int16_t* v,
                    const YuvFactors& factors, int width, std::uint32_t* out);
void PackBgrLine(const std::int16_t* b, const std::int16_t* g, const std::int16_t* r, int width,
                 std::uint32_t* out);

// The chroma rows one luma row of a 4:2:0 picture reads at the picture's own size: the
// row that covers it (weight 3/4) and the one beside it (1/4). U then V, or for NV12
// the interleaved pairs and nothing.
struct ChromaRows {
    const std::uint8_t* covering[2];
    const std::uint8_t* beside[2];
};

// One NV12 (`interleaved`) or I420 row at the source's own size, chroma blended in the
// same pass. Reads `width` luma bytes and the chroma pairs the row covers, nothing past.
void ConvertYuv420Row(const std::uint8_t* y, const ChromaRows& chroma, bool interleaved, int width,
                      const YuvFactors& factors, std::uint32_t* out);

// One row of B, G, R, X pixels at its own size: the colours kept, X cleared.
void CopyBgrxRow(const std::uint8_t* from, int width, std::uint32_t* out);
