#include "wallpaper/volume_curve.h"

#include <algorithm>
#include <cmath>

long VolumeToAttenuation(int volume) {
    if (volume <= 0)
        return kAttenuationSilent;
    if (volume >= kVolumeMax)
        return 0;
    const double decibels100 = 2000.0 * std::log10(static_cast<double>(volume) / kVolumeMax);
    return std::clamp(std::lround(decibels100), kAttenuationSilent, 0L);
}
