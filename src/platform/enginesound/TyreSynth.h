// The tyres on the road: a roar of filtered noise that grows with speed, and a
// squeal when the tyres slide (a drift, a locked or spinning wheel). Like the
// engine synthesiser, plain DSP with inputs smoothed per block so frame-rate
// updates never click; TyreSoundVoice streams it.
//
//   TyreSynth tyres(48000);
//   tyres.SetInputs({.speed = 90, .skid = 0.7f, .grounded = true});
//   tyres.Render(block);  // mono samples, -1..1
#pragma once

#include <cstdint>
#include <span>

namespace tv {

struct TyreSoundInputs {
  float speed = 0;        // km/h, sign ignored
  float skid = 0;         // 0..1: how hard the hardest-sliding tyre on the road slides
  bool grounded = true;   // any tyre on the road; in the air neither roar nor squeal
};

class TyreSynth {
 public:
  explicit TyreSynth(int sampleRate);

  float maxSpeed = 250;      // km/h, default 250: the roar is fullest here
  float roarLevel = 0.6f;    // 0..1, default 0.6: the road's roar at the top speed
  float squealLevel = 0.4f;  // 0..1, default 0.4: the squeal of a full slide
  float squealHz = 900;      // Hz, 200..3000, default 900: the squeal's pitch, rising a little with the slide

  void SetInputs(const TyreSoundInputs& in) { target_ = in; }
  const TyreSoundInputs& inputs() const { return target_; }
  int sampleRate() const { return rate_; }
  // How much the tyres squeal now (smoothed), 0..1.
  float squeal() const { return squeal_; }

  void Render(std::span<float> out);
  void Settle();  // jumps the smoothed state to the inputs

 private:
  float Noise();
  void UpdateBlock();

  int rate_;
  TyreSoundInputs target_;
  float speed_ = 0, squeal_ = 0, skid_ = 0, ground_ = 1;
  // Per block.
  float roar_ = 0, rumbleCut_ = 0, treadCut_ = 0, squealGain_ = 0;
  double squealStep_ = 0;
  // Per sample.
  float rumbleLow_ = 0, rumbleBand_ = 0, treadLow_ = 0, treadBand_ = 0, wobble_ = 0, hissLow_ = 0, hissBand_ = 0;
  double phase_ = 0;
  uint32_t noise_ = 0x6a09e667u;
};

// The smooth 0..1 step between `from` and `to`.
float SmoothStep(float from, float to, float x);

}  // namespace tv
