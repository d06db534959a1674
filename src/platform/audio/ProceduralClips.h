// Sounds made in code at start, so the game ships no sound files. Each generator
// is deterministic for its seed and returns a mono clip at `sampleRate`.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace tv {

// A short interface click: a 2 ms tick with a bright decaying ring (about 40 ms).
std::shared_ptr<AudioClip> MakeClickClip(int sampleRate = 48000);
// A passing car: noise swept up then down through a band-pass, louder in the middle (about 0.9 s).
std::shared_ptr<AudioClip> MakeWhooshClip(uint32_t seed = 1, int sampleRate = 48000);
// Steady rain: dense crackle over soft noise; loops without a seam (2 s).
std::shared_ptr<AudioClip> MakeRainClip(uint32_t seed = 1, int sampleRate = 48000);
// Wind: dark noise with a slow swell; loops without a seam (4 s).
std::shared_ptr<AudioClip> MakeWindClip(uint32_t seed = 1, int sampleRate = 48000);

}  // namespace tv
