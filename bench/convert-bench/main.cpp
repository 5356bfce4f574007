// convert-bench [FRAMES]: what ConvertPicture costs a frame, for the pictures the engine
// converts. Each case prints the median time a frame (of FRAMES frames, default 60) in
// ns per target pixel, ms and frames per second, beside two references measured in the
// same run: a plain memcpy of the same target bytes (the least any converter costs),
// and the converter's maths written plainly in scalar code (support/frame_pictures.h,
// one frame). Only the ratios mean much on a shared machine.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "median_time.h"
#include "support/frame_pictures.h"
#include "wallpaper/frame_convert.h"

namespace {

struct Case {
    const char* name;
    PictureLayout layout;
    int sourceWidth, sourceHeight, rotation, targetWidth, targetHeight;
};

const Case kCases[] = {
    {"NV12 1080p, same size", PictureLayout::Nv12, 1920, 1080, 0, 1920, 1080},
    {"NV12 720p up to 1080p", PictureLayout::Nv12, 1280, 720, 0, 1920, 1080},
    {"NV12 2160p down to 1080p", PictureLayout::Nv12, 3840, 2160, 0, 1920, 1080},
    {"NV12 1080p down to 712x401", PictureLayout::Nv12, 1920, 1080, 0, 712, 401},
    {"NV12 2160p down to 712x401", PictureLayout::Nv12, 3840, 2160, 0, 712, 401},
    {"NV12 1080p turned 90, 1080p", PictureLayout::Nv12, 1920, 1080, 90, 1920, 1080},
    {"I420 1080p, same size", PictureLayout::I420, 1920, 1080, 0, 1920, 1080},
    {"YUY2 1080p, same size", PictureLayout::Yuy2, 1920, 1080, 0, 1920, 1080},
    {"RGB32 1080p, same size", PictureLayout::Bgra, 1920, 1080, 0, 1920, 1080},
};

// A picture with detail everywhere: gradients crossed with a little noise.
void Paint(SourceFrame& frame) {
    unsigned noise = 12345;
    frame.Fill([&](int x, int y) {
        noise = noise * 1103515245 + 12345;
        const int grain = static_cast<int>(noise >> 28);
        return Channels{static_cast<std::uint8_t>(16 + (x + y) % 200 + grain),
                        static_cast<std::uint8_t>(64 + x % 128),
                        static_cast<std::uint8_t>(64 + y % 128)};
    });
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    std::printf("%-30s %9s %9s %8s | %12s %9s | %12s %9s\n", "case", "ns/px", "ms/frame", "fps",
                "memcpy ns/px", "x memcpy", "plain ns/px", "x faster");
    for (const Case& c : kCases) {
        SourceFrame source(c.layout, c.sourceWidth, c.sourceHeight);
        Paint(source);
        source.picture().matrix = YuvMatrix::Bt709;
        source.picture().rotation = c.rotation;
        TargetFrame target(c.targetWidth, c.targetHeight);
        const TargetPicture picture = target.picture();
        const double pixels = static_cast<double>(c.targetWidth) * c.targetHeight;

        const double convert =
            MedianSeconds(frames, [&] { ConvertPicture(source.picture(), picture); });
        std::vector<std::uint32_t> copy(static_cast<size_t>(pixels));
        const double memcpyTime = MedianSeconds(frames, [&] {
            for (int y = 0; y < c.targetHeight; ++y)
                std::memcpy(copy.data() + static_cast<size_t>(y) * c.targetWidth,
                            reinterpret_cast<const std::uint8_t*>(picture.pixels) +
                                static_cast<size_t>(y) * picture.stride,
                            c.targetWidth * 4);
        });
        const double plain = MedianSeconds(1, [&] { ReferenceConvert(source.picture(), picture); });
        std::printf("%-30s %9.2f %9.2f %8.0f | %12.2f %9.1f | %12.1f %9.0f\n", c.name,
                    convert * 1e9 / pixels, convert * 1e3, 1.0 / convert, memcpyTime * 1e9 / pixels,
                    convert / memcpyTime, plain * 1e9 / pixels, plain / convert);
        std::fflush(stdout);
    }
    return 0;
}
