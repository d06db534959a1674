// A sound held in memory: interleaved float samples, mono or stereo. Clips are
// shared (std::shared_ptr) between the sources that play them.
//
//   auto clip = AudioClip::FromPcm16("horn", 1, 44100, samples);
//   if (clip) source.clip = clip;
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tv {

class AudioClip {
 public:
  // Bad input (channels other than 1 or 2, rate outside 1..384000 Hz, a sample count
  // that is not a whole number of frames) logs an error and gives nullptr.
  static std::shared_ptr<AudioClip> FromPcm16(std::string name, int channels, int sampleRate,
                                              std::span<const int16_t> interleaved);
  // Samples outside -1..1 are clipped, NaN and infinities become 0.
  static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                              std::vector<float> interleaved);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }           // 1 or 2
  int sampleRate() const { return sampleRate_; }       // Hz
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }  // s
  std::span<const float> samples() const { return samples_; }  // interleaved, -1..1
  uint64_t id() const { return id_; }                  // unique per clip in the process

 private:
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<float> samples_;
  uint64_t id_;
};

}  // namespace tv
