// Voices mixed by OpenAL: one AL source per voice, one direct filter per voice
// (EFX), clip buffers cached per clip, streams as a small ring of queued buffers.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace tv {

struct OpenAlOptions {
  bool loopback = false;       // mix into memory on Render() instead of a device
  std::string deviceName;      // empty: the default output
  int voices = 32;             // wanted; fewer when the device offers fewer
  int sampleRate = 48000;      // Hz, loopback mix and streams
  int streamChunkFrames = 1024;
  int streamChunks = 4;
};

// Opens the device; nullptr and a reason in `error` when there is none.
std::unique_ptr<AudioBackend> OpenOpenAlBackend(const OpenAlOptions& options, std::string& error);

}  // namespace tv
