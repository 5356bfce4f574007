#include "wallpaper/frame_convert.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "wallpaper/frame_convert_rows.h"
#include "wallpaper/frame_convert_taps.h"

namespace {

// Larger than any screen or video; bounds the scratch lines and the tables.
constexpr int kLargestSide = 16384;

// One of the three channels the colour step reads (Y, U, V; or B, G, R for Bgra), and
// where its samples lie in the source's rows.
struct Channel {
    int plane;
    int offset;  // bytes from a row's start to its first sample
    int step;    // bytes from one sample to the next along the row
    int subX;    // luma columns per sample
    int subY;    // luma rows per sample
};

struct LayoutChannels {
    Channel channels[3];
    int planes;
};

LayoutChannels ChannelsOf(PictureLayout layout) {
    switch (layout) {
        case PictureLayout::Nv12:
            return {{{0, 0, 1, 1, 1}, {1, 0, 2, 2, 2}, {1, 1, 2, 2, 2}}, 2};
        case PictureLayout::I420:
            return {{{0, 0, 1, 1, 1}, {1, 0, 1, 2, 2}, {2, 0, 1, 2, 2}}, 3};
        case PictureLayout::Yuy2:
            return {{{0, 0, 2, 1, 1}, {0, 1, 4, 2, 1}, {0, 3, 4, 2, 1}}, 1};
        case PictureLayout::Bgra:
            break;
    }
    return {{{0, 0, 4, 1, 1}, {0, 1, 4, 1, 1}, {0, 2, 4, 1, 1}}, 1};
}

int Samples(int length, int sub) {
    return (length + sub - 1) / sub;
}

// 0, 90, 180 or 270 for any whole quarter turn, -1 for anything else.
int QuarterTurns(int degrees) {
    if (degrees % 90 != 0)
        return -1;
    return ((degrees / 90) % 4 + 4) % 4;
}

bool Convertible(const SourcePicture& s, const TargetPicture& t) {
    const auto inRange = [](int side) { return side > 0 && side <= kLargestSide; };
    if (!inRange(s.width) || !inRange(s.height) || !inRange(t.width) || !inRange(t.height))
        return false;
    if (t.pixels == nullptr || std::abs(static_cast<std::ptrdiff_t>(t.stride)) < t.width * 4)
        return false;
    if (QuarterTurns(s.rotation) < 0)
        return false;
    const LayoutChannels layout = ChannelsOf(s.layout);
    for (int plane = 0; plane < layout.planes; ++plane) {
        if (s.planes[plane] == nullptr)
            return false;
    }
    return true;
}

std::uint32_t* TargetRow(const TargetPicture& t, int row) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(t.pixels) +
                                            static_cast<std::ptrdiff_t>(row) * t.stride);
}

const std::uint8_t* SourceRow(const SourcePicture& s, int plane, int row) {
    return s.planes[plane] + static_cast<std::ptrdiff_t>(row) * s.strides[plane];
}

// The common case, and the one that must be cheapest: 4:2:0 at its own size, upright.
void Convert420SameSize(const SourcePicture& s, const TargetPicture& t) {
    const YuvFactors factors = MakeYuvFactors(s.matrix, s.range);
    const bool nv12 = s.layout == PictureLayout::Nv12;
    const int chromaRows = Samples(s.height, 2);
    for (int row = 0; row < s.height; ++row) {
        // Chroma rows sit between two luma rows: an even row leans on the chroma row
        // above its own, an odd row on the one below.
        const int covering = row / 2;
        const int beside =
            std::clamp(row % 2 == 0 ? covering - 1 : covering + 1, 0, chromaRows - 1);
        const ChromaRows chroma = {
            {SourceRow(s, 1, covering), nv12 ? nullptr : SourceRow(s, 2, covering)},
            {SourceRow(s, 1, beside), nv12 ? nullptr : SourceRow(s, 2, beside)}};
        ConvertYuv420Row(SourceRow(s, 0, row), chroma, nv12, s.width, factors, TargetRow(t, row));
    }
}

void CopySameSize(const SourcePicture& s, const TargetPicture& t) {
    for (int row = 0; row < s.height; ++row)
        CopyBgrxRow(SourceRow(s, 0, row), s.width, TargetRow(t, row));
}

// Copies `columns` columns of channel `c` from `first` on, `length` samples each, into
// rows of `to`. Eight source rows at a time: each copy row then takes eight bytes in a
// run instead of one byte at a time in a different cache line.
void CopyColumnsAsRows(const SourcePicture& s, const Channel& c, int first, int columns, int length,
                       std::uint8_t* to) {
    constexpr int kRun = 8;
    for (int i = 0; i < length; i += kRun) {
        const int run = std::min(kRun, length - i);
        const std::uint8_t* from[kRun];
        for (int k = 0; k < run; ++k)
            from[k] = SourceRow(s, c.plane, i + k) + c.offset + first * c.step;
        for (int column = 0; column < columns; ++column) {
            std::uint8_t* row = to + static_cast<size_t>(column) * length + i;
            for (int k = 0; k < run; ++k)
                row[k] = from[k][column * c.step];
        }
    }
}

// Every other case, a target row at a time: the source lines the row falls between are
// blended into one line of each channel (along the source's rows, or down its columns
// when the picture is turned a quarter), stretched across the target, then coloured.
class StretchingConversion {
  public:
    StretchingConversion(const SourcePicture& s, const TargetPicture& t, int turns);
    void Row(int row);

  private:
    static int TableOf(int channel) { return channel == 0 ? 0 : 1; }
    AxisSampling Sampling(const Channel& c, bool alongSourceX, bool reversed, int length) const;
    void BlendSourceRows(int row);
    void BlendSourceColumns(int row);
    void CopyColumns(int row);

    const SourcePicture& s_;
    const TargetPicture& t_;
    const LayoutChannels layout_;
    const bool turned_;      // a quarter turn: target rows run along the source's columns
    LineStretch across_[2];  // along target rows, for Y and for the chroma pair
    AxisTaps down_[2];
    int rowBytes_[3] = {};
    bool parted_[3] = {};  // the plane's bytes alternate between channels
    // A plane's blended row, or the blends of its even and of its odd bytes.
    std::vector<std::int16_t> planeLines_[3][2];
    std::vector<std::int16_t> channelLines_[3];
    std::vector<std::int16_t> stretched_[3];
    const std::int16_t* blended_[3] = {};  // each channel's source line for this row
    // Turned pictures: the source columns a band of target rows reads, copied out as rows.
    int bandStart_ = 0, bandEnd_ = 0;  // the target rows the copies serve
    int copiedFrom_[3] = {};           // the source column each channel's first copy holds
    std::vector<std::uint8_t> copied_[3];
    YuvFactors factors_;
};

StretchingConversion::StretchingConversion(const SourcePicture& s, const TargetPicture& t,
                                           int turns)
    : s_(s), t_(t), layout_(ChannelsOf(s.layout)), turned_(turns % 2 == 1) {
    // Turned clockwise by a quarter, the target's rows run up the source's columns;
    // by three quarters, down them.
    const bool acrossReversed = turns == 1 || turns == 2;
    const bool downReversed = turns == 2 || turns == 3;
    for (int table = 0; table < 2; ++table) {
        const Channel& c = layout_.channels[table];
        across_[table] = LineStretch(MakeAxisTaps(Sampling(c, !turned_, acrossReversed, t.width)));
        down_[table] = MakeAxisTaps(Sampling(c, turned_, downReversed, t.height));
    }
    // Lines are read past their samples: by the stretch's taps, and by the colour
    // step's whole blocks of 8.
    const int pad = std::max(across_[0].axis().taps, across_[1].axis().taps) + 16;
    for (const Channel& c : layout_.channels) {
        rowBytes_[c.plane] = std::max(rowBytes_[c.plane], Samples(s.width, c.subX) * c.step);
        parted_[c.plane] = parted_[c.plane] || c.step > 1;
    }
    for (int plane = 0; plane < layout_.planes && !turned_; ++plane) {
        const int halves = parted_[plane] ? 2 : 1;
        for (int half = 0; half < halves; ++half)
            planeLines_[plane][half].resize(rowBytes_[plane] / halves + pad);
    }
    for (int channel = 0; channel < 3; ++channel) {
        const AxisTaps& across = across_[TableOf(channel)].axis();
        channelLines_[channel].resize(across.planeLength + pad);
        stretched_[channel].resize(across.positions + pad);
    }
    factors_ = MakeYuvFactors(s.matrix, s.range);
}

AxisSampling StretchingConversion::Sampling(const Channel& c, bool alongSourceX, bool reversed,
                                            int length) const {
    AxisSampling a;
    a.targetLength = length;
    a.sourceLength = alongSourceX ? s_.width : s_.height;
    a.subsampling = alongSourceX ? c.subX : c.subY;
    // Chroma sits on every other luma column, and halfway between two luma rows: how
    // MPEG-2 and H.264 place it.
    a.siting = !alongSourceX && c.subY == 2 ? 0.5 : 0.0;
    a.reversed = reversed;
    return a;
}

void StretchingConversion::BlendSourceRows(int row) {
    for (int plane = 0; plane < layout_.planes; ++plane) {
        int channel = 0;
        while (layout_.channels[channel].plane != plane)
            ++channel;
        const AxisTaps& down = down_[TableOf(channel)];
        BlendRows(SourceRow(s_, plane, down.first[row]), s_.strides[plane],
                  &down.weights[static_cast<size_t>(row) * down.taps], UsedTaps(down, row),
                  rowBytes_[plane], planeLines_[plane][0].data(),
                  parted_[plane] ? planeLines_[plane][1].data() : nullptr);
    }
    for (int channel = 0; channel < 3; ++channel) {
        const Channel& c = layout_.channels[channel];
        int step = c.step, offset = c.offset;
        const std::int16_t* from = planeLines_[c.plane][0].data();
        if (parted_[c.plane]) {
            from = planeLines_[c.plane][offset % 2].data();
            step /= 2;
            offset /= 2;
        }
        if (step == 1) {
            blended_[channel] = from + offset;
            continue;
        }
        // Channels still interleaved after the parting (YUY2's U and V, Bgra's) part here.
        std::int16_t* line = channelLines_[channel].data();
        const int samples = across_[TableOf(channel)].axis().planeLength;
        for (int i = 0; i < samples; ++i)
            line[i] = from[offset + i * step];
        blended_[channel] = line;
    }
}

// Walking down the source's columns for each target row would touch a cache line for
// every sample. Instead a band of target rows copies out the columns it reads, reading
// the source row by row, and blends the copies as rows.
void StretchingConversion::CopyColumns(int row) {
    constexpr int kBandRows = 16;
    bandStart_ = row;
    bandEnd_ = std::min(row + kBandRows, t_.height);
    for (int channel = 0; channel < 3; ++channel) {
        const Channel& c = layout_.channels[channel];
        const AxisTaps& down = down_[TableOf(channel)];
        int first = down.first[row], end = 0;
        for (int r = bandStart_; r < bandEnd_; ++r) {
            first = std::min(first, down.first[r]);
            end = std::max(end, down.first[r] + UsedTaps(down, r));
        }
        const int length = across_[TableOf(channel)].axis().planeLength;
        copiedFrom_[channel] = first;
        copied_[channel].resize(static_cast<size_t>(end - first) * length);
        CopyColumnsAsRows(s_, c, first, end - first, length, copied_[channel].data());
    }
}

void StretchingConversion::BlendSourceColumns(int row) {
    if (row < bandStart_ || row >= bandEnd_)
        CopyColumns(row);
    for (int channel = 0; channel < 3; ++channel) {
        const AxisTaps& down = down_[TableOf(channel)];
        const int length = across_[TableOf(channel)].axis().planeLength;
        const std::uint8_t* first =
            copied_[channel].data() +
            static_cast<size_t>(down.first[row] - copiedFrom_[channel]) * length;
        BlendRows(first, length, &down.weights[static_cast<size_t>(row) * down.taps],
                  UsedTaps(down, row), length, channelLines_[channel].data());
        blended_[channel] = channelLines_[channel].data();
    }
}

void StretchingConversion::Row(int row) {
    if (turned_)
        BlendSourceColumns(row);
    else
        BlendSourceRows(row);
    const std::int16_t* line[3];
    for (int channel = 0; channel < 3; ++channel) {
        const LineStretch& across = across_[TableOf(channel)];
        line[channel] = blended_[channel];
        if (!across.axis().identity) {
            across.Run(blended_[channel], stretched_[channel].data());
            line[channel] = stretched_[channel].data();
        }
    }
    if (s_.layout == PictureLayout::Bgra)
        PackBgrLine(line[0], line[1], line[2], t_.width, TargetRow(t_, row));
    else
        ConvertYuvLine(line[0], line[1], line[2], factors_, t_.width, TargetRow(t_, row));
}

}  // namespace

void ConvertPicture(const SourcePicture& source, const TargetPicture& target) {
    if (!Convertible(source, target))
        return;
    const int turns = QuarterTurns(source.rotation);
    if (turns == 0 && source.width == target.width && source.height == target.height) {
        if (source.layout == PictureLayout::Nv12 || source.layout == PictureLayout::I420)
            return Convert420SameSize(source, target);
        if (source.layout == PictureLayout::Bgra)
            return CopySameSize(source, target);
    }
    StretchingConversion conversion(source, target, turns);
    for (int row = 0; row < target.height; ++row)
        conversion.Row(row);
}
