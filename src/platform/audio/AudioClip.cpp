/*
 * Builds clips from raw samples. Both factories run the same format check first and give up before
 * a clip exists, then bring the samples into -1..1 and move them, with the name, into a new clip.
 * The constructor checks nothing itself and relies on the factories for that; it takes the next id
 * from a shared atomic counter.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cmath>

#include "platform/base/Log.h"

namespace tv {

namespace {

// Only a counter for identity, never reset: two clips never share an id.
std::atomic<uint64_t> nextClipId{1};

bool CheckFormat(const std::string& name, int channels, int sampleRate, size_t sampleCount) {
  if (channels != 1 && channels != 2) {
    Log::Error("audio clip: " + std::to_string(channels) + " channels; only mono and stereo are supported", name);
    return false;
  }
  if (sampleRate <= 0 || sampleRate > 384000) {
    Log::Error("audio clip: sample rate " + std::to_string(sampleRate) + " Hz is out of range", name);
    return false;
  }
  // The channel check above has ruled out zero, so the remainder is defined. 5 stereo samples
  // fail; an empty input passes and gives 0 frames.
  if (sampleCount % static_cast<size_t>(channels) != 0) {
    Log::Error("audio clip: " + std::to_string(sampleCount) + " samples is not a whole number of " +
                   std::to_string(channels) + "-channel frames",
               name);
    return false;
  }
  return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)), id_(nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int channels, int sampleRate,
                                                std::span<const int16_t> interleaved) {
  if (!CheckFormat(name, channels, sampleRate, interleaved.size())) return nullptr;
  std::vector<float> samples(interleaved.size());
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so no clamp is needed.
  for (size_t i = 0; i < interleaved.size(); ++i) samples[i] = static_cast<float>(interleaved[i]) / 32768.0f;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                std::vector<float> interleaved) {
  if (!CheckFormat(name, channels, sampleRate, interleaved.size())) return nullptr;
  for (float& s : interleaved) {
    if (!std::isfinite(s))
      s = 0;
    else
      s = std::fmax(-1.0f, std::fmin(1.0f, s));
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, sampleRate, std::move(interleaved)));
}

}  // namespace tv
