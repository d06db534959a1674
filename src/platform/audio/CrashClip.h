// A crash made in code, by how hard the hit was (strength 0..1): a thump of the
// body, crumpling metal whose panels ring on, and from a firm hit up breaking glass
// that tinkles down after it. Harder hits are louder and longer: from about 0.4 s
// for a knock to over 2 s for a hit at motorway speed. Deterministic for its seed.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace tv {

std::shared_ptr<AudioClip> MakeCrashClip(float strength, uint32_t seed = 1, int sampleRate = 48000);

}  // namespace tv
