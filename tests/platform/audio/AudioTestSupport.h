// Helpers for tests that listen to what the mixer renders: a headless engine with
// the audio system on the loopback device, and small measurements of the result.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "platform/audio/Audio.h"
#include "support/EngineFixture.h"

namespace tv::test {

// Interleaved stereo samples as the loopback device mixed them.
struct Stereo {
  std::vector<float> left, right;
  std::vector<float> Mono() const {
    std::vector<float> m(left.size());
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (left[i] + right[i]);
    return m;
  }
};

inline double Rms(const std::vector<float>& s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

// Magnitude spectrum of the first power-of-two samples (Hann window, radix-2 FFT).
inline std::vector<double> Spectrum(const std::vector<float>& s, size_t& n) {
  n = 1;
  while (n * 2 <= s.size()) n *= 2;
  std::vector<std::complex<double>> x(n);
  for (size_t i = 0; i < n; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1));
    x[i] = s[i] * w;
  }
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        const auto a = x[i + k], b = x[i + k + len / 2] * w;
        x[i + k] = a + b;
        x[i + k + len / 2] = a - b;
      }
    }
  }
  std::vector<double> mag(n / 2);
  for (size_t i = 0; i < n / 2; ++i) mag[i] = std::abs(x[i]);
  return mag;
}

// The frequency (Hz) of the strongest spectral peak between lowHz and highHz.
inline double DominantFrequency(const std::vector<float>& s, int rate, double lowHz, double highHz) {
  size_t n = 0;
  const auto mag = Spectrum(s, n);
  const double binHz = static_cast<double>(rate) / static_cast<double>(n);
  const size_t lo = std::max<size_t>(1, static_cast<size_t>(lowHz / binHz));
  const size_t hi = std::min(mag.size() - 2, static_cast<size_t>(highHz / binHz));
  size_t best = lo;
  for (size_t i = lo; i <= hi; ++i)
    if (mag[i] > mag[best]) best = i;
  // Parabolic interpolation between the neighbouring bins.
  const double a = mag[best - 1], b = mag[best], c = mag[best + 1];
  const double d = a - 2 * b + c;
  const double offset = d != 0 ? 0.5 * (a - c) / d : 0;
  return (static_cast<double>(best) + offset) * binHz;
}

// Energy (sum of squared magnitudes) of the spectrum between lowHz and highHz.
inline double BandEnergy(const std::vector<float>& s, int rate, double lowHz, double highHz) {
  size_t n = 0;
  const auto mag = Spectrum(s, n);
  const double binHz = static_cast<double>(rate) / static_cast<double>(n);
  double e = 0;
  for (size_t i = 0; i < mag.size(); ++i) {
    const double hz = static_cast<double>(i) * binHz;
    if (hz >= lowHz && hz <= highHz) e += mag[i] * mag[i];
  }
  return e;
}

class LoopbackFixture : public EngineFixture {
 protected:
  LoopbackFixture() { audio_ = &InstallAudio(engine(), AudioBackendKind::Loopback, Settings()); }
  static AudioSettings Settings() {
    AudioSettings s;
    s.maxVoices = 8;
    return s;
  }
  Audio& audio() { return *audio_; }
  int rate() { return audio_->sampleRate(); }

  // Mixes `seconds` of sound on the loopback device.
  Stereo Render(double seconds) {
    const size_t frames = static_cast<size_t>(seconds * rate());
    std::vector<float> mix(frames * 2);
    EXPECT_TRUE(audio_->RenderLoopback(mix));
    Stereo out;
    out.left.resize(frames);
    out.right.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
      out.left[i] = mix[2 * i];
      out.right[i] = mix[2 * i + 1];
    }
    return out;
  }

  Audio* audio_ = nullptr;
};

}  // namespace tv::test
