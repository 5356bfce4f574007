/*
 * Maps the 0-100 volume onto IBasicAudio attenuation and onto a linear level, both taken from one
 * logarithmic curve so they agree.
 */
#include "wallpaper/volume_curve.h"

#include <algorithm>
#include <cmath>

long VolumeToAttenuation(int volume) {
    if (volume <= 0)
        return kAttenuationSilent;
    if (volume >= kVolumeMax)
        return 0;
    const double decibels100 = 2000.0 * std::log10(static_cast<double>(volume) / kVolumeMax);
    // Volume 1 gives 2000 × log10(0.01) = -4000.
    return std::clamp(std::lround(decibels100), kAttenuationSilent, 0L);
}

float VolumeToLevel(int volume) {
    const long attenuation = VolumeToAttenuation(volume);
    if (attenuation <= kAttenuationSilent)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, attenuation / 2000.0));
}
