#pragma once
// The engine's volume (0-100, as the user sets it) against DirectShow's
// IBasicAudio attenuation (hundredths of a decibel, -10000 silent .. 0 full), and
// against the linear level WASAPI's volume interfaces take (0 silent .. 1 full).

constexpr int kVolumeMax = 100;
constexpr long kAttenuationSilent = -10000;

// Loudness follows the logarithm of the level, so a straight line over the slider
// would leave the lower half nearly silent: 2000 * log10(volume / 100), i.e. 50
// is about -6 dB, 10 is -20 dB, 1 is -40 dB; 0 (and below) is silence, and
// anything above 100 is full volume.
long VolumeToAttenuation(int volume);

// The same curve as a level for WASAPI: 10^(attenuation / 2000), so a volume sounds
// alike through either engine. Silence is 0 exactly, not the 1e-5 of -100 dB.
float VolumeToLevel(int volume);
