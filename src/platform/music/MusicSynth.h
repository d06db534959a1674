// Plays a MusicPiece as an endless stream: a sequencer on a sixteenth-note grid
// that starts pads, bass, arpeggio, melody and drums on a small pool of voices, an
// echo, and a limiter that keeps every sample inside -1..1. Each sixteenth is a
// whole number of samples and every drum hit draws noise of its own, so
// the loop repeats sample for sample (apart from tails still ringing from the
// loop before) and its end runs into its start without a seam.
//
//   MusicSynth synth(RunMusic(), 48000);
//   synth.Render(block);  // interleaved stereo, L R
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/music/MusicPiece.h"
#include "platform/music/SynthParts.h"

namespace tv::music {

class MusicSynth {
 public:
  MusicSynth(std::shared_ptr<const MusicPiece> piece, int sampleRate);

  const MusicPiece& piece() const { return *piece_; }
  const std::shared_ptr<const MusicPiece>& shared() const { return piece_; }
  int sampleRate() const { return rate_; }
  int64_t loopFrames() const { return static_cast<int64_t>(stepFrames_) * steps_; }
  int64_t position() const { return frame_; }      // frames played since the start

  // Writes the next out.size() / 2 stereo frames.
  void Render(std::span<float> out);

 private:
  enum class Part { Pad, Bass, Arp, Lead };
  struct Voice {
    Part part = Part::Pad;
    bool busy = false;
    Oscillator osc[2];
    float dt[2] = {0, 0};
    Envelope amp, tone;  // loudness, and the filter's pluck
    Filter filter;
    float gain = 0, pan = 0, vibrato = 0, age = 0;
  };
  void Step(int step);
  Voice& Start(Part part, float note, float gain, float pan);
  void ReleasePart(Part part);
  void UpdateFilters();
  float WaveOf(Voice& v, int osc, Wave w);

  std::shared_ptr<const MusicPiece> piece_;
  int rate_;
  int stepFrames_;
  int steps_;
  int64_t frame_ = 0;
  int blockLeft_ = 0;
  std::vector<int> melody_;  // per step: MIDI note, kHold or kRest
  std::vector<Voice> voices_;
  Kick kick_;
  Snare snare_;
  HiHat hat_;
  std::vector<float> echoL_, echoR_;
  size_t echoAt_ = 0;
  float echoLowL_ = 0, echoLowR_ = 0;
  int bassHeld_ = -1, leadHeld_ = -1;  // voice index of the sounding bass and melody notes
};

// The melody tokens as MIDI notes per step (see MusicPiece.h); bad tokens are rests.
inline constexpr int kHold = -2, kRest = -1;
std::vector<int> ParseMelody(const std::string& text);

}  // namespace tv::music
