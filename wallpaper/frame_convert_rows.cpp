#include "wallpaper/frame_convert_rows.h"

#include <emmintrin.h>
#include <tmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The factors broadcast once a line rather than once a block.
struct YuvVectors {
    explicit YuvVectors(const YuvFactors& f)
        : luma(_mm_set1_epi16(f.luma)),
          redV(_mm_set1_epi16(f.redV)),
          greenU(_mm_set1_epi16(f.greenU)),
          greenV(_mm_set1_epi16(f.greenV)),
          blueU(_mm_set1_epi16(f.blueU)),
          bias(_mm_set1_epi16(f.bias)) {}
    __m128i luma, redV, greenU, greenV, blueU, bias;
};

// Eight pixels of three 16-bit channels in whole levels, saturated to 0..255.
inline void StoreBgra(__m128i b, __m128i g, __m128i r, std::uint32_t* out) {
    const __m128i bg = _mm_unpacklo_epi8(_mm_packus_epi16(b, b), _mm_packus_epi16(g, g));
    const __m128i r0 = _mm_unpacklo_epi8(_mm_packus_epi16(r, r), _mm_setzero_si128());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg, r0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(bg, r0));
}

// Eight pixels from Y, U, V in levels x 8. Shifted up by 4 they are levels x 128, and
// the high half of the product with a factor (1.0 = 8192) leaves 1/16 levels: enough
// precision, and every term of a sum fits in 16 bits.
inline void ConvertYuv8(__m128i y, __m128i u, __m128i v, const YuvVectors& f, std::uint32_t* out) {
    const __m128i half = _mm_set1_epi16(128 << kLevelShift);
    const __m128i luma = _mm_add_epi16(_mm_mulhi_epi16(_mm_slli_epi16(y, 4), f.luma), f.bias);
    const __m128i cu = _mm_slli_epi16(_mm_sub_epi16(u, half), 4);
    const __m128i cv = _mm_slli_epi16(_mm_sub_epi16(v, half), 4);
    const __m128i r = _mm_add_epi16(luma, _mm_mulhi_epi16(cv, f.redV));
    const __m128i g = _mm_add_epi16(
        luma, _mm_add_epi16(_mm_mulhi_epi16(cu, f.greenU), _mm_mulhi_epi16(cv, f.greenV)));
    const __m128i b = _mm_add_epi16(luma, _mm_mulhi_epi16(cu, f.blueU));
    StoreBgra(_mm_srai_epi16(b, 4), _mm_srai_epi16(g, 4), _mm_srai_epi16(r, 4), out);
}

inline __m128i Load(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

// Two adjacent 16-bit values as one 32-bit lane, for _mm_madd_epi16.
inline int Pair(const std::int16_t* p) {
    int pair;
    std::memcpy(&pair, p, sizeof pair);
    return pair;
}

// Runs `block(x, out)` over a line in blocks of 8 pixels; the last, partial block is
// written to a scratch row and only its pixels copied, so nothing past `width` changes.
template <typename Block>
void ForEachBlockOf8(int width, std::uint32_t* out, Block block) {
    int x = 0;
    for (; x + 8 <= width; x += 8)
        block(x, out + x);
    if (x < width) {
        std::uint32_t rest[8];
        block(x, rest);
        std::memcpy(out + x, rest, (width - x) * sizeof *out);
    }
}

}  // namespace

YuvFactors MakeYuvFactors(YuvMatrix matrix, YuvRange range) {
    const double kr = matrix == YuvMatrix::Bt709 ? 0.2126 : 0.299;
    const double kb = matrix == YuvMatrix::Bt709 ? 0.0722 : 0.114;
    const double kg = 1.0 - kr - kb;
    const bool studio = range == YuvRange::Studio;
    const double luma = studio ? 255.0 / 219.0 : 1.0;
    const double chroma = studio ? 255.0 / 224.0 : 1.0;
    const double black = studio ? 16.0 : 0.0;
    const auto fixed = [](double factor) {
        return static_cast<std::int16_t>(std::lround(factor * 8192));
    };
    YuvFactors f;
    f.luma = fixed(luma);
    f.redV = fixed(2 * (1 - kr) * chroma);
    f.greenU = fixed(-2 * kb * (1 - kb) / kg * chroma);
    f.greenV = fixed(-2 * kr * (1 - kr) / kg * chroma);
    f.blueU = fixed(2 * (1 - kb) * chroma);
    // 8 rounds the final shift by 4; the high half of a product rounds down, half a
    // sixteenth a product on average, and the 1 gives that back.
    f.bias = static_cast<std::int16_t>(std::lround(-black * luma * 16 + 8 + 1));
    return f;
}

namespace {

// Sixteen bytes of a row as two vectors of eight 16-bit samples: in order, or parted
// into the even bytes and the odd ones (NV12's U and V, YUY2's Y and its chroma).
struct Halves {
    __m128i first, second;
};
template <bool kParted>
inline Halves Split(__m128i bytes) {
    if (kParted)
        return {_mm_and_si128(bytes, _mm_set1_epi16(0xFF)), _mm_srli_epi16(bytes, 8)};
    return {_mm_unpacklo_epi8(bytes, _mm_setzero_si128()),
            _mm_unpackhi_epi8(bytes, _mm_setzero_si128())};
}

// The scalar form of the row blend, for the bytes after the last whole block:
// out[i] = the weighted sum over taps k of the byte at first + i * lineStep + k * tapStep.
void BlendBytes(const std::uint8_t* first, std::ptrdiff_t lineStep, std::ptrdiff_t tapStep,
                const std::int16_t* weights, int taps, int count, std::int16_t* out) {
    constexpr int kDown = kTapShift - kLevelShift;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* sample = first + i * lineStep;
        int sum = 1 << (kDown - 1);
        for (int k = 0; k < taps; ++k)
            sum += weights[k] * sample[k * tapStep];
        out[i] = static_cast<std::int16_t>(sum >> kDown);
    }
}

template <bool kParted>
void BlendBlocks(const std::uint8_t* first, std::ptrdiff_t stride, const std::int16_t* weights,
                 int taps, int blocks, std::int16_t* toFirst, std::int16_t* toSecond) {
    constexpr int kDown = kTapShift - kLevelShift;
    const __m128i round = _mm_set1_epi32(1 << (kDown - 1));
    // Where each block's two halves go: side by side, or into the two lines.
    const int secondOffset = kParted ? 0 : 8;
    const int advance = kParted ? 8 : 16;
    for (int block = 0; block < blocks; ++block) {
        const std::uint8_t* at = first + block * 16;
        std::int16_t* outFirst = toFirst + block * advance;
        std::int16_t* outSecond = toSecond + block * advance + secondOffset;
        if (taps == 1) {  // a lone tap weighs kTapOne: the row itself
            const Halves row = Split<kParted>(Load(at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(outFirst),
                             _mm_slli_epi16(row.first, kLevelShift));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(outSecond),
                             _mm_slli_epi16(row.second, kLevelShift));
            continue;
        }
        // Rows go in pairs, interleaved so that one multiply-add weighs both.
        __m128i sum[4] = {round, round, round, round};
        for (int k = 0; k < taps; k += 2) {
            const bool pair = k + 1 < taps;
            const Halves a = Split<kParted>(Load(at + k * stride));
            const Halves b = pair ? Split<kParted>(Load(at + (k + 1) * stride))
                                  : Halves{_mm_setzero_si128(), _mm_setzero_si128()};
            const __m128i w = _mm_set1_epi32(static_cast<std::uint16_t>(weights[k]) |
                                             (pair ? weights[k + 1] << 16 : 0));
            sum[0] = _mm_add_epi32(sum[0], _mm_madd_epi16(_mm_unpacklo_epi16(a.first, b.first), w));
            sum[1] = _mm_add_epi32(sum[1], _mm_madd_epi16(_mm_unpackhi_epi16(a.first, b.first), w));
            sum[2] =
                _mm_add_epi32(sum[2], _mm_madd_epi16(_mm_unpacklo_epi16(a.second, b.second), w));
            sum[3] =
                _mm_add_epi32(sum[3], _mm_madd_epi16(_mm_unpackhi_epi16(a.second, b.second), w));
        }
        for (__m128i& s : sum)
            s = _mm_srai_epi32(s, kDown);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(outFirst), _mm_packs_epi32(sum[0], sum[1]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(outSecond), _mm_packs_epi32(sum[2], sum[3]));
    }
}

}  // namespace

void BlendRows(const std::uint8_t* first, std::ptrdiff_t stride, const std::int16_t* weights,
               int taps, int bytes, std::int16_t* out, std::int16_t* odd) {
    const int blocks = bytes / 16;
    const int done = blocks * 16;
    if (odd == nullptr) {
        BlendBlocks<false>(first, stride, weights, taps, blocks, out, out);
        BlendBytes(first + done, 1, stride, weights, taps, bytes - done, out + done);
        return;
    }
    BlendBlocks<true>(first, stride, weights, taps, blocks, out, odd);
    const int rest = (bytes - done) / 2;
    BlendBytes(first + done, 2, stride, weights, taps, rest, out + done / 2);
    BlendBytes(first + done + 1, 2, stride, weights, taps, rest, odd + done / 2);
}

namespace {

// Four positions at a time: their sample pairs gathered into the four lanes, each lane
// weighed by its own position's pair of weights.
inline __m128i FourByPairs(const std::int16_t* line, const int* first, const std::int16_t* w,
                           int taps) {
    __m128i sum = _mm_set1_epi32(1 << (kTapShift - 1));
    for (int k = 0; k < taps; k += 2) {
        const __m128i samples = _mm_set_epi32(Pair(line + first[3] + k), Pair(line + first[2] + k),
                                              Pair(line + first[1] + k), Pair(line + first[0] + k));
        const __m128i weights = _mm_set_epi32(Pair(w + 3 * taps + k), Pair(w + 2 * taps + k),
                                              Pair(w + taps + k), Pair(w + k));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(samples, weights));
    }
    return _mm_srai_epi32(sum, kTapShift);
}

// The same for two taps, the usual case (a bilinear stretch, a halving): the four
// positions' weights lie side by side.
inline __m128i FourByOnePair(const std::int16_t* line, const int* first, const std::int16_t* w) {
    const __m128i samples = _mm_set_epi32(Pair(line + first[3]), Pair(line + first[2]),
                                          Pair(line + first[1]), Pair(line + first[0]));
    const __m128i sum =
        _mm_add_epi32(_mm_madd_epi16(samples, Load(w)), _mm_set1_epi32(1 << (kTapShift - 1)));
    return _mm_srai_epi32(sum, kTapShift);
}

// For each four positions of two taps, the first sample any of them reads (they run
// backwards on a turned or mirrored axis), and the byte shuffle that picks their sample
// pairs out of the eight samples from there. Nothing when some four positions reach
// further (shrinking by more than two), or without SSSE3.
PairGather GatherPairs(const AxisTaps& axis) {
    if (axis.taps != 2 || !__builtin_cpu_supports("ssse3"))
        return {};
    PairGather gather;
    const auto used = [&](int t) {
        return axis.weights[t * 2] != 0 || axis.weights[t * 2 + 1] != 0;
    };
    for (int group = 0; group < axis.positions; group += 4) {
        int start = axis.first[group];
        for (int t = group; t < group + 4; ++t)
            start = used(t) ? std::min(start, axis.first[t]) : start;
        for (int t = group; t < group + 4; ++t) {
            const int from = used(t) ? axis.first[t] - start : 0;
            if (from > 6)
                return {};
            for (int byte = 0; byte < 4; ++byte)
                gather.shuffles.push_back(static_cast<std::uint8_t>(from * 2 + byte));
        }
        gather.starts.push_back(start);
    }
    return gather;
}

// Four positions of two taps: one load reaches all their samples, one shuffle pairs
// them up.
__attribute__((target("ssse3"))) inline __m128i FourByShuffle(const std::int16_t* line,
                                                              const AxisTaps& axis,
                                                              const PairGather& gather, int t) {
    const __m128i samples =
        _mm_shuffle_epi8(Load(line + gather.starts[t / 4]), Load(&gather.shuffles[t * 4]));
    const __m128i sum = _mm_madd_epi16(samples, Load(&axis.weights[t * 2]));
    return _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << (kTapShift - 1))), kTapShift);
}

__attribute__((target("ssse3"))) void StretchByShuffles(const std::int16_t* line,
                                                        const AxisTaps& axis,
                                                        const PairGather& gather,
                                                        std::int16_t* out) {
    for (int t = 0; t < axis.positions; t += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + t),
                         _mm_packs_epi32(FourByShuffle(line, axis, gather, t),
                                         FourByShuffle(line, axis, gather, t + 4)));
}

}  // namespace

LineStretch::LineStretch(AxisTaps axis, bool mayShuffle)
    : axis_(std::move(axis)), gather_(mayShuffle ? GatherPairs(axis_) : PairGather{}) {}

void LineStretch::Run(const std::int16_t* line, std::int16_t* out) const {
    if (!gather_.starts.empty())
        return StretchByShuffles(line, axis_, gather_, out);
    const int taps = axis_.taps;
    const int* first = axis_.first.data();
    const std::int16_t* w = axis_.weights.data();
    for (int t = 0; t < axis_.positions; t += 8) {
        const __m128i low = taps == 2 ? FourByOnePair(line, first + t, w + t * 2)
                                      : FourByPairs(line, first + t, w + t * taps, taps);
        const __m128i high = taps == 2 ? FourByOnePair(line, first + t + 4, w + t * 2 + 8)
                                       : FourByPairs(line, first + t + 4, w + (t + 4) * taps, taps);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + t), _mm_packs_epi32(low, high));
    }
}

void ConvertYuvLine(const std::int16_t* y, const std::int16_t* u, const std::int16_t* v,
                    const YuvFactors& factors, int width, std::uint32_t* out) {
    const YuvVectors f(factors);
    ForEachBlockOf8(width, out, [&](int x, std::uint32_t* to) {
        ConvertYuv8(Load(y + x), Load(u + x), Load(v + x), f, to);
    });
}

void PackBgrLine(const std::int16_t* b, const std::int16_t* g, const std::int16_t* r, int width,
                 std::uint32_t* out) {
    const __m128i round = _mm_set1_epi16(1 << (kLevelShift - 1));
    const auto level = [&](const std::int16_t* line, int x) {
        return _mm_srai_epi16(_mm_add_epi16(Load(line + x), round), kLevelShift);
    };
    ForEachBlockOf8(width, out, [&](int x, std::uint32_t* to) {
        StoreBgra(level(b, x), level(g, x), level(r, x), to);
    });
}

namespace {

// Eight chroma pairs, k to k + 7, blended down the rows, 3 of the covering row to 1 of
// the row beside it: U and V apart, in levels x 4.
struct Chroma8 {
    __m128i u, v;
};
template <bool kInterleaved>
inline Chroma8 BlendChroma(const ChromaRows& rows, int k) {
    const auto blend = [](__m128i covering, __m128i beside) {
        return _mm_add_epi16(_mm_add_epi16(covering, _mm_slli_epi16(covering, 1)), beside);
    };
    if (kInterleaved) {
        const Halves covering = Split<true>(Load(rows.covering[0] + 2 * k));
        const Halves beside = Split<true>(Load(rows.beside[0] + 2 * k));
        return {blend(covering.first, beside.first), blend(covering.second, beside.second)};
    }
    const auto eight = [k](const std::uint8_t* row) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + k)),
                                 _mm_setzero_si128());
    };
    return {blend(eight(rows.covering[0]), eight(rows.beside[0])),
            blend(eight(rows.covering[1]), eight(rows.beside[1]))};
}

// Sixteen pixels from 16 luma bytes and the 9 chroma pairs from k on that they reach.
template <bool kInterleaved>
inline void Block420(const std::uint8_t* y, const ChromaRows& rows, int k, const YuvVectors& f,
                     std::uint32_t* out) {
    const Chroma8 at = BlendChroma<kInterleaved>(rows, k);
    const Chroma8 next = BlendChroma<kInterleaved>(rows, k + 1);
    // Chroma is left-sited: an even pixel sits on its pair, an odd one halfway to the
    // next. Doubling one and summing the other both give levels x 8.
    const __m128i ue = _mm_slli_epi16(at.u, 1), uo = _mm_add_epi16(at.u, next.u);
    const __m128i ve = _mm_slli_epi16(at.v, 1), vo = _mm_add_epi16(at.v, next.v);
    const Halves luma = Split<false>(Load(y));
    ConvertYuv8(_mm_slli_epi16(luma.first, kLevelShift), _mm_unpacklo_epi16(ue, uo),
                _mm_unpacklo_epi16(ve, vo), f, out);
    ConvertYuv8(_mm_slli_epi16(luma.second, kLevelShift), _mm_unpackhi_epi16(ue, uo),
                _mm_unpackhi_epi16(ve, vo), f, out + 8);
}

// `units` units of `unitBytes` bytes, then the last unit again up to `total` units.
void CopyRepeatingLast(const std::uint8_t* from, int units, int unitBytes, std::uint8_t* to,
                       int total) {
    for (int i = 0; i < total; ++i)
        std::memcpy(to + i * unitBytes, from + std::min(i, units - 1) * unitBytes, unitBytes);
}

template <bool kInterleaved>
void Convert420Row(const std::uint8_t* y, const ChromaRows& rows, int width,
                   const YuvFactors& factors, std::uint32_t* out) {
    const YuvVectors f(factors);
    const int pairs = (width + 1) / 2;
    int x = 0;
    for (; x + 16 <= width && x / 2 + 9 <= pairs; x += 16)
        Block420<kInterleaved>(y + x, rows, x / 2, f, out + x);
    if (x == width)
        return;
    // The last 17 pixels at most go through copies in which the last chroma pair
    // repeats, as the edge rule wants, so that nothing past the row is read.
    const int rest = width - x;
    constexpr int kUnit = kInterleaved ? 2 : 1;
    constexpr int kCopied = 18;  // pairs two blocks reach
    std::uint8_t luma[32] = {}, copies[4][kCopied * kUnit];
    std::memcpy(luma, y + x, rest);
    const std::uint8_t* const from[4] = {rows.covering[0], rows.covering[1], rows.beside[0],
                                         rows.beside[1]};
    for (int i = 0; i < 4; ++i) {
        if (from[i] != nullptr)
            CopyRepeatingLast(from[i] + x / 2 * kUnit, pairs - x / 2, kUnit, copies[i], kCopied);
    }
    const ChromaRows copied = {{copies[0], copies[1]}, {copies[2], copies[3]}};
    std::uint32_t pixels[32];
    Block420<kInterleaved>(luma, copied, 0, f, pixels);
    if (rest > 16)
        Block420<kInterleaved>(luma + 16, copied, 8, f, pixels + 16);
    std::memcpy(out + x, pixels, rest * sizeof *out);
}

}  // namespace

void ConvertYuv420Row(const std::uint8_t* y, const ChromaRows& chroma, bool interleaved, int width,
                      const YuvFactors& factors, std::uint32_t* out) {
    if (interleaved)
        Convert420Row<true>(y, chroma, width, factors, out);
    else
        Convert420Row<false>(y, chroma, width, factors, out);
}

void CopyBgrxRow(const std::uint8_t* from, int width, std::uint32_t* out) {
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    int x = 0;
    for (; x + 4 <= width; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_and_si128(Load(from + 4 * x), colour));
    for (; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, from + 4 * x, sizeof pixel);
        out[x] = pixel & 0x00FFFFFF;
    }
}
