// Engine-sound synthesis: firing-frequency tones that follow the revolutions, each
// firing ringing the exhaust and ticking the valve train, more brightness and noise
// under load, a chugging idle, a dip of the engine (not of the wind) while shifting,
// wind with speed and a whine when reversing. Inputs are smoothed per sample, so a frame-rate update of
// them never clicks. Plain DSP with no engine dependency; EngineSoundVoice streams
// it through the audio layer.
//
//   EngineSynth synth(V8Voice(), 48000);
//   synth.SetInputs({.rpm = 3000, .load = 1, .speed = 80});
//   synth.Render(block);  // mono samples, -1..1
#pragma once

#include <cstdint>
#include <span>

#include "platform/enginesound/EngineVoiceSettings.h"

namespace tv {

struct EngineSoundInputs {
  float rpm = 0;           // rev/min, clamped to idle .. 1.1 x the limit
  float load = 0;          // throttle 0..1
  float speed = 0;         // car speed in the units of maxSpeed (km/h in the game), signed
  bool reversing = false;  // reverse gear engaged
  bool shifting = false;   // a gear change is under way
};

class EngineSynth {
 public:
  EngineSynth(EngineVoiceSettings settings, int sampleRate);

  const EngineVoiceSettings& settings() const { return settings_; }
  void settings(EngineVoiceSettings s);
  int sampleRate() const { return sampleRate_; }

  float maxRpm = 7000;      // rev/min, default 7000: the revolution limit
  float maxSpeed = 250;     // speed units, default 250: wind is fullest here
  float windVolume = 1;     // 0..1, default 1: scales the wind noise

  void SetInputs(const EngineSoundInputs& in) { target_ = in; }
  const EngineSoundInputs& inputs() const { return target_; }
  // The frequency the engine fires at for the current (smoothed) revolutions, Hz.
  float firingFrequency() const;

  // Writes the next mono samples.
  void Render(std::span<float> out);
  // Jumps the smoothed state to the inputs (a voice that starts mid-drive).
  void Settle();

 private:
  float Noise();
  void UpdateBlock();

  EngineVoiceSettings settings_;
  int sampleRate_;
  EngineSoundInputs target_;

  // Smoothed state.
  float rpm_ = 0, load_ = 0, speed_ = 0, shift_ = 0, reverse_ = 0;
  double phase_ = 0;       // 0..1 over one period of the half order
  float cycleGain_ = 1;    // this engine cycle's level (roughness)
  double whinePhase_ = 0;
  float windLow_ = 0, windBand_ = 0;
  float gritLow_ = 0;
  float exhaustLow_ = 0, exhaustBand_ = 0, tickLow_ = 0;
  uint32_t noise_ = 0x9e3779b9u;

  // Per-block values (inputs change slowly, so the tone weights are set per block).
  float weights_[12] = {};
  int harmonics_ = 12;
  float level_ = 0, grit_ = 0, wind_ = 0, windCut_ = 0, whine_ = 0, exhaustCut_ = 0;
  float rpmCoef_ = 0, shiftCoef_ = 0;
};

}  // namespace tv
