#include "support/frame_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <windows.h>

namespace {

struct Tap {
    int sample;
    double weight;
};
using Taps = std::vector<Tap>;

// How a target axis lies on the source: along which source axis, which way, and how a
// channel's samples sit on it. Chroma samples sit on every other luma column (left-
// sited) and halfway between two luma rows (centred), as in MPEG-2 and H.264.
struct AxisOnSource {
    int targetLength;
    int sourceLength;
    int subsampling;
    double siting;
    bool reversed;
};

// Target pixel t's footprint: it looks at the source point its centre falls on. Where
// the channel is stretched (or kept) it blends the two nearest samples linearly; where
// it shrinks, it averages the box of source it covers, each sample by its share.
// Samples past an edge are the edge sample.
Taps Footprint(const AxisOnSource& a, int t) {
    const double scale = static_cast<double>(a.sourceLength) / a.targetLength;
    double luma = (t + 0.5) * scale - 0.5;
    if (a.reversed)
        luma = a.sourceLength - 1 - luma;
    const double p = (luma - a.siting) / a.subsampling;
    const double width = scale / a.subsampling;
    const int last = (a.sourceLength + a.subsampling - 1) / a.subsampling - 1;
    const auto edge = [last](int i) { return std::clamp(i, 0, last); };
    Taps taps;
    if (width <= 1.0) {
        const int below = static_cast<int>(std::floor(p));
        taps.push_back({edge(below), 1.0 - (p - below)});
        taps.push_back({edge(below + 1), p - below});
        return taps;
    }
    // Sample i spans [i - 0.5, i + 0.5]; the footprint spans p -+ width / 2.
    for (int i = static_cast<int>(std::floor(p - width / 2)); i <= p + width / 2 + 1; ++i) {
        const double overlap = std::min(i + 0.5, p + width / 2) - std::max(i - 0.5, p - width / 2);
        if (overlap > 0)
            taps.push_back({edge(i), overlap / width});
    }
    return taps;
}

// Every target pixel's taps along one target axis, for one channel.
std::vector<Taps> TapsAlong(const SourcePicture& s, const ChannelPlace& c, bool targetX,
                            int targetLength) {
    // Turning the picture clockwise by a quarter lays the target's rows up the source's
    // columns, by a half against its rows, by three quarters down its columns.
    const int turns = (s.rotation / 90 % 4 + 4) % 4;
    const bool onSourceX = targetX == (turns % 2 == 0);
    const bool reversed = targetX ? turns == 1 || turns == 2 : turns == 2 || turns == 3;
    const int sub = onSourceX ? c.subX : c.subY;
    const AxisOnSource axis{targetLength, onSourceX ? s.width : s.height, sub,
                            !onSourceX && sub == 2 ? 0.5 : 0.0, reversed};
    std::vector<Taps> all;
    for (int t = 0; t < targetLength; ++t)
        all.push_back(Footprint(axis, t));
    return all;
}

double SampleAt(const SourcePicture& s, const ChannelPlace& c, int column, int row) {
    const std::ptrdiff_t at =
        static_cast<std::ptrdiff_t>(row) * s.strides[c.plane] + column * c.step + c.offset;
    return s.planes[c.plane][at];
}

std::uint8_t Level(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Y', Cb, Cr in levels to 0x00RRGGBB, from the matrix's luma weights Kr and Kb.
std::uint32_t YuvToPixel(const SourcePicture& s, const double yuv[3]) {
    const bool bt709 = s.matrix == YuvMatrix::Bt709;
    const double kr = bt709 ? 0.2126 : 0.299;
    const double kb = bt709 ? 0.0722 : 0.114;
    const bool studio = s.range == YuvRange::Studio;
    const double y = (yuv[0] - (studio ? 16 : 0)) / (studio ? 219 : 255);
    const double pb = (yuv[1] - 128) / (studio ? 224 : 255);
    const double pr = (yuv[2] - 128) / (studio ? 224 : 255);
    const double r = y + 2 * (1 - kr) * pr;
    const double b = y + 2 * (1 - kb) * pb;
    const double g = (y - kr * r - kb * b) / (1 - kr - kb);
    return Level(r * 255) << 16 | Level(g * 255) << 8 | Level(b * 255);
}

}  // namespace

void ReferenceConvert(const SourcePicture& s, const TargetPicture& t) {
    const ChannelPlaces channels = PlacesOf(s.layout);
    const bool turned = (s.rotation / 90) % 2 != 0;
    std::vector<Taps> across[3], down[3];
    for (int ch = 0; ch < 3; ++ch) {
        across[ch] = TapsAlong(s, channels[ch], true, t.width);
        down[ch] = TapsAlong(s, channels[ch], false, t.height);
    }
    for (int y = 0; y < t.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(t.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * t.stride);
        for (int x = 0; x < t.width; ++x) {
            double value[3] = {};
            for (int ch = 0; ch < 3; ++ch) {
                for (const Tap& a : across[ch][x]) {
                    for (const Tap& d : down[ch][y]) {
                        const int column = turned ? d.sample : a.sample;
                        const int sourceRow = turned ? a.sample : d.sample;
                        value[ch] +=
                            a.weight * d.weight * SampleAt(s, channels[ch], column, sourceRow);
                    }
                }
            }
            row[x] = s.layout == PictureLayout::Bgra
                         ? Level(value[2]) << 16 | Level(value[1]) << 8 | Level(value[0])
                         : YuvToPixel(s, value);
        }
    }
}

ChannelPlaces PlacesOf(PictureLayout layout) {
    switch (layout) {
        case PictureLayout::Nv12:
            return {{{0, 0, 1, 1, 1}, {1, 0, 2, 2, 2}, {1, 1, 2, 2, 2}}};
        case PictureLayout::I420:
            return {{{0, 0, 1, 1, 1}, {1, 0, 1, 2, 2}, {2, 0, 1, 2, 2}}};
        case PictureLayout::Yuy2:  // Y0 U Y1 V
            return {{{0, 0, 2, 1, 1}, {0, 1, 4, 2, 1}, {0, 3, 4, 2, 1}}};
        case PictureLayout::Bgra:
            break;
    }
    return {{{0, 0, 4, 1, 1}, {0, 1, 4, 1, 1}, {0, 2, 4, 1, 1}}};
}

GuardedBytes::GuardedBytes(size_t size) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    const size_t body = (size + page - 1) / page * page;
    pages_.reset(VirtualAlloc(nullptr, body + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    auto* base = static_cast<std::uint8_t*>(pages_.get());
    DWORD was = 0;
    VirtualProtect(base + body, page, PAGE_NOACCESS, &was);
    data_ = base + body - size;
}

namespace {

int SamplesOf(int length, int sub) {
    return (length + sub - 1) / sub;
}

}  // namespace

SourceFrame::SourceFrame(PictureLayout layout, int width, int height, bool bottomUp) {
    picture_.layout = layout;
    picture_.width = width;
    picture_.height = height;
    for (const ChannelPlace& c : PlacesOf(layout)) {
        if (c.plane < static_cast<int>(planes_.size()))
            continue;
        // The plane's widest row: every channel on it, to its last sample.
        int rowBytes = 0;
        for (const ChannelPlace& other : PlacesOf(layout)) {
            if (other.plane == c.plane)
                rowBytes = std::max(rowBytes, SamplesOf(width, other.subX) * other.step);
        }
        const int rows = SamplesOf(height, c.subY);
        const int stride = rowBytes + 3;
        planes_.emplace_back(static_cast<size_t>(rows - 1) * stride + rowBytes);
        std::uint8_t* data = planes_.back().data();
        std::fill(data, data + static_cast<size_t>(rows - 1) * stride + rowBytes, 0xEE);
        picture_.planes[c.plane] = bottomUp ? data + static_cast<size_t>(rows - 1) * stride : data;
        picture_.strides[c.plane] = bottomUp ? -stride : stride;
    }
}

void SourceFrame::Fill(const std::function<Channels(int x, int y)>& pixel) {
    const ChannelPlaces places = PlacesOf(picture_.layout);
    for (int ch = 0; ch < 3; ++ch) {
        const ChannelPlace& c = places[ch];
        for (int j = 0; j < SamplesOf(picture_.height, c.subY); ++j) {
            std::uint8_t* row = const_cast<std::uint8_t*>(picture_.planes[c.plane]) +
                                static_cast<std::ptrdiff_t>(j) * picture_.strides[c.plane];
            for (int i = 0; i < SamplesOf(picture_.width, c.subX); ++i)
                row[i * c.step + c.offset] = pixel(i * c.subX, j * c.subY)[ch];
        }
    }
}

namespace {
constexpr std::uint8_t kMarker = 0xA5;
constexpr int kGuardRows = 2;
constexpr int kGuardPixels = 3;
}  // namespace

TargetFrame::TargetFrame(int width, int height)
    : width_(width),
      height_(height),
      stride_((width + kGuardPixels) * 4),
      bytes_(static_cast<size_t>(height + 2 * kGuardRows) * stride_, kMarker) {}

TargetPicture TargetFrame::picture() {
    TargetPicture t;
    t.pixels = reinterpret_cast<std::uint32_t*>(bytes_.data() + kGuardRows * stride_);
    t.width = width_;
    t.height = height_;
    t.stride = stride_;
    return t;
}

std::uint32_t TargetFrame::At(int x, int y) const {
    std::uint32_t pixel;
    std::memcpy(&pixel, &bytes_[(kGuardRows + y) * stride_ + x * 4], sizeof pixel);
    return pixel;
}

bool TargetFrame::OutsideUntouched() const {
    for (size_t i = 0; i < bytes_.size(); ++i) {
        const int row = static_cast<int>(i / stride_) - kGuardRows;
        const bool inside = row >= 0 && row < height_ && static_cast<int>(i % stride_) < width_ * 4;
        if (!inside && bytes_[i] != kMarker)
            return false;
    }
    return true;
}

bool TargetFrame::Untouched() const {
    return std::all_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b == kMarker; });
}
