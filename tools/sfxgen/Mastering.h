#pragma once
#include "tools/sfxgen/Sound.h"

// The last step before encoding: every file leaves here free of DC, at its loudness target and
// below the peak ceiling, so effects sit at one level and nothing clips once decoded.
namespace sfxgen {

inline constexpr float kPeakCeilingDb = -1.f;

float peak(const Sound& sound);

// Loudness while the sound is sounding: the RMS of the 10 ms windows that come within 30 dB of
// the loudest one, so a long quiet tail does not make an effect read as soft.
float activeRms(const Sound& sound);

// For a one-shot: removes DC and sub-sonic rumble, fades the last few milliseconds so the sound
// never ends on a step, then scales it to `loudnessDb` (active RMS, dBFS) within the ceiling.
void finishEffect(Sound& sound, float loudnessDb);

// For a loop: removes the mean (a filter would break the seam) and scales like an effect.
void finishLoop(Sound& sound, float loudnessDb);

}  // namespace sfxgen
