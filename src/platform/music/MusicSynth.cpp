/*
 * Turns a piece's patterns, chords and melody text into interleaved stereo. Render derives the
 * current sixteenth from frame_, lets Step start and release notes on the shared voices, then sums
 * voices, drums and echo through the limiter. UpdateFilters runs less often and sets the cut-offs
 * from the tone envelopes or the loop position. A released voice stays busy until its loudness
 * envelope ends; before that, Start can only steal it.
 */
#include "platform/music/MusicSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>

namespace tv::music {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr int kVoices = 24;
constexpr int kFilterBlock = 16;       // samples between updates of the filters' cut-offs
constexpr uint32_t kLoopSeed = 0x51f15eedu;

const EnvelopeShape kBassAmp{0.004f, 0.35f, 0.65f, 0.06f}, kBassTone{0.002f, 0.18f, 0, 0.1f};
// Sustain 0 lets these envelopes run out by themselves, so Step starts arpeggio notes and never
// releases them.
const EnvelopeShape kArpAmp{0.003f, 0.25f, 0, 0.1f}, kArpTone{0.001f, 0.12f, 0, 0.1f};
const EnvelopeShape kLeadAmp{0.012f, 0.3f, 0.75f, 0.18f}, kLeadTone{0.005f, 0.25f, 0.3f, 0.2f};

char At(const std::string& pattern, int step) {
  return pattern.empty() ? '.' : pattern[static_cast<size_t>(step) % pattern.size()];
}

float Hit(char c, float level) { return c == 'a' ? level * 1.25f : c == 'x' ? level : 0; }

}  // namespace

std::vector<int> ParseMelody(const std::string& text) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  std::vector<int> out;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    if (token == "|") continue;
    if (token == "_") {
      out.push_back(kHold);
      continue;
    }
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(token[0])));
    if (letter < 'a' || letter > 'g' || token.size() < 2) {
      out.push_back(kRest);
      continue;
    }
    // "a4" is 9 + 12 * 5 = 69 and "bb3" is 11 - 1 + 12 * 4 = 58. A 'b' after the letter is a flat
    // only if another character follows, so "ab" ends as a rest.
    int note = kSemitone[letter - 'a'];
    size_t i = 1;
    if (token[i] == '#') ++note, ++i;
    else if (token[i] == 'b' && i + 1 < token.size()) --note, ++i;
    const bool digit = i + 1 == token.size() && std::isdigit(static_cast<unsigned char>(token[i]));
    out.push_back(digit ? note + 12 * (token[i] - '0' + 1) : kRest);
  }
  return out;
}

MusicSynth::MusicSynth(std::shared_ptr<const MusicPiece> piece, int sampleRate)
    : piece_(std::move(piece)), rate_(std::clamp(sampleRate, 8000, 192000)) {
  const float bpm = std::clamp(piece_->bpm, 40.0f, 240.0f);
  // A sixteenth is a quarter of a beat, 60 / 4 / bpm seconds: 6000 frames at 48000 Hz and 120 bpm.
  stepFrames_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(rate_) * 15.0f / bpm)));
  steps_ = 16 * std::clamp(piece_->bars, 1, 64);
  melody_ = ParseMelody(piece_->melody);
  voices_.resize(kVoices);
  const size_t echo = static_cast<size_t>(3 * stepFrames_);  // a dotted eighth
  echoL_.assign(echo, 0);
  echoR_.assign(echo, 0);
}

// Takes the first idle voice or steals one. Callers may keep the voice's index because voices_ is
// never resized after construction.
MusicSynth::Voice& MusicSynth::Start(Part part, float note, float gain, float pan) {
  Voice* pick = nullptr;
  for (Voice& v : voices_)
    if (!v.busy) {
      pick = &v;
      break;
    }
  if (!pick)  // steal the quietest, of the same part where there is one
    for (Voice& v : voices_)
      if (!pick || (v.part == part) > (pick->part == part) ||
          ((v.part == part) == (pick->part == part) && v.amp.level() < pick->amp.level()))
        pick = &v;
  Voice& v = *pick;
  const bool fresh = !v.busy;
  v.part = part;
  v.busy = true;
  v.gain = gain;
  v.pan = std::clamp(pan, -1.0f, 1.0f);
  v.age = 0;
  const float hz = MidiHz(note);
  const float detune = part == Part::Pad ? 1.0035f : part == Part::Bass ? 1.002f : 1.0f;
  // The cap leaves room below 0.5 for the lead's vibrato, which raises dt by up to 0.5 %.
  v.dt[0] = std::min(0.45f, hz / static_cast<float>(rate_));
  v.dt[1] = std::min(0.45f, hz * detune / static_cast<float>(rate_));
  // A stolen voice keeps its envelope levels and filter state, so its loudness moves on from where
  // it was instead of dropping to zero in one sample.
  if (fresh) v.amp = Envelope{}, v.tone = Envelope{}, v.filter = Filter{};
  v.osc[0].Reset();
  v.osc[1].Reset();
  const MusicPiece& p = *piece_;
  switch (part) {
    case Part::Pad: v.amp.Start({p.padAttack, 1.2f, 0.75f, 0.9f}, rate_); break;
    case Part::Bass: v.amp.Start(kBassAmp, rate_), v.tone.Start(kBassTone, rate_); break;
    case Part::Arp: v.amp.Start(kArpAmp, rate_), v.tone.Start(kArpTone, rate_); break;
    case Part::Lead: v.amp.Start(kLeadAmp, rate_), v.tone.Start(kLeadTone, rate_); break;
  }
  return v;
}

void MusicSynth::ReleasePart(Part part) {
  for (Voice& v : voices_)
    if (v.busy && v.part == part) v.amp.Release(), v.tone.Release();
}

void MusicSynth::Step(int step) {
  const MusicPiece& p = *piece_;
  const int inLoop = step % steps_;
  const uint32_t seed = kLoopSeed + 7919u * static_cast<uint32_t>(inLoop);  // the same hit at the same place of every pass
  const int bar = inLoop / 16;
  const Chord chord = p.chords.empty() ? Chord{} : p.chords[static_cast<size_t>(bar) % p.chords.size()];

  if (inLoop % 16 == 0) {
    // Comes before the new chord starts, or the new pads would be released with the old ones.
    ReleasePart(Part::Pad);
    for (int i = 0; i < 4; ++i)
      Start(Part::Pad, static_cast<float>(chord.tones[static_cast<size_t>(i)]), p.padLevel / 4, i % 2 ? 0.45f : -0.45f);
  }
  if (const float k = Hit(At(p.kick, inLoop), p.kickLevel); k > 0) kick_.Hit(k, seed);
  if (const float s = Hit(At(p.snare, inLoop), p.snareLevel); s > 0) snare_.Hit(s, seed + 1);
  if (const float o = Hit(At(p.openHat, inLoop), p.hatLevel); o > 0)
    hat_.Hit(o, true, seed + 2);
  else if (const float h = Hit(At(p.hat, inLoop), p.hatLevel); h > 0)
    hat_.Hit(h, false, seed + 2);

  const char b = At(p.bass, inLoop);
  // x plays the root, f the fifth and o the octave; a dot ends the note, and any other character
  // lets it sound on.
  if (b == 'x' || b == 'o' || b == 'f') {
    if (bassHeld_ >= 0) voices_[static_cast<size_t>(bassHeld_)].amp.Release();
    const int offset = b == 'o' ? 12 : b == 'f' ? 7 : 0;
    bassHeld_ = static_cast<int>(&Start(Part::Bass, static_cast<float>(chord.root + offset), p.bassLevel, 0) - voices_.data());
  } else if (b == '.' && bassHeld_ >= 0) {
    voices_[static_cast<size_t>(bassHeld_)].amp.Release();
    bassHeld_ = -1;
  }

  const char a = At(p.arp, inLoop);
  if (a >= '0' && a <= '7') {
    const int i = a - '0';
    // Digits 4 to 7 repeat the four chord tones an octave up: '6' gives tones[2] + 12.
    const float note = static_cast<float>(chord.tones[static_cast<size_t>(i % 4)] + 12 * (i / 4));
    Start(Part::Arp, note, p.arpLevel, (inLoop % 4 < 2) ? -0.3f : 0.3f);
  }

  if (!melody_.empty()) {
    const int m = melody_[static_cast<size_t>(inLoop) % melody_.size()];
    if (m != kHold && leadHeld_ >= 0) {
      voices_[static_cast<size_t>(leadHeld_)].amp.Release();
      voices_[static_cast<size_t>(leadHeld_)].tone.Release();
      leadHeld_ = -1;
    }
    if (m >= 0) leadHeld_ = static_cast<int>(&Start(Part::Lead, static_cast<float>(m), p.leadLevel, 0.1f) - voices_.data());
  }
}

void MusicSynth::UpdateFilters() {
  const MusicPiece& p = *piece_;
  // The pads breathe once every two bars, in time with the loop so it repeats exactly.
  const int cycles = std::max(1, std::clamp(p.bars, 1, 64) / 2);
  // The remainder is taken in integers first, so the phase keeps its precision however long the
  // music has run.
  const float loopPhase = static_cast<float>(frame_ % loopFrames()) / static_cast<float>(loopFrames());
  const float breathe = 1 + 0.25f * std::sin(kTwoPi * loopPhase * static_cast<float>(cycles));
  for (Voice& v : voices_) {
    if (!v.busy) continue;
    switch (v.part) {
      case Part::Pad: v.filter.Set(p.padCutoff * breathe, 0.8f, rate_); break;
      case Part::Bass: v.filter.Set(p.bassCutoff + p.bassPluck * v.tone.level(), 1.3f, rate_); break;
      case Part::Arp: v.filter.Set(900 + 3500 * v.tone.level(), 1.0f, rate_); break;
      case Part::Lead: v.filter.Set(p.leadCutoff * (0.55f + 0.45f * v.tone.level()), 0.9f, rate_); break;
    }
  }
}

// Also advances the oscillator, so it must run exactly once per sample.
float MusicSynth::WaveOf(Voice& v, int osc, Wave w) {
  switch (w) {
    case Wave::Saw: return v.osc[osc].Saw(v.dt[osc]);
    case Wave::Pulse: return v.osc[osc].Pulse(v.dt[osc], 0.5f);
    case Wave::Triangle: return v.osc[osc].Triangle(v.dt[osc]);
  }
  return 0;
}

void MusicSynth::Render(std::span<float> out) {
  const MusicPiece& p = *piece_;
  const float feedback = std::clamp(p.echo, 0.0f, 0.7f);
  const float send = std::clamp(p.echoSend, 0.0f, 1.0f);
  const int swingFrames = static_cast<int>(std::clamp(p.swing, 0.0f, 0.4f) * static_cast<float>(stepFrames_));
  const float second = 1.0f / static_cast<float>(rate_);
  const float level = std::clamp(p.level, 0.0f, 1.0f);
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    // Sixteenth n starts at n x stepFrames, every second one later by the swing.
    const int64_t step = frame_ / stepFrames_;
    const int64_t into = frame_ - step * stepFrames_;
    // frame_ grows by one, so each step meets this equality once. The swing cap of 0.4 keeps a
    // late sixteenth inside its own step, and steps_ is a multiple of 16, so the same steps swing
    // on every pass. A swing of 0.2 on 6000 frames delays them by 1200.
    if (into == ((step % 2) ? swingFrames : 0)) Step(static_cast<int>(step % steps_));
    // The count carries over between calls, so buffer sizes don't shift the updates. Step runs
    // first, so a note on a block boundary gets its cut-off at once; a fresh voice started inside
    // a block gives 0 until the next update, up to 15 frames later.
    if (blockLeft_-- <= 0) {
      UpdateFilters();
      blockLeft_ = kFilterBlock - 1;
    }
    float left = 0, right = 0, toEcho = 0;
    for (Voice& v : voices_) {
      if (!v.busy) continue;
      const float amp = v.amp.Next();
      v.tone.Next();
      float x = 0;
      switch (v.part) {
        case Part::Pad: x = 0.5f * (v.osc[0].Saw(v.dt[0]) + v.osc[1].Saw(v.dt[1])); break;
        case Part::Bass: x = 0.65f * v.osc[0].Saw(v.dt[0]) + 0.45f * v.osc[1].Pulse(v.dt[1], 0.35f); break;
        case Part::Arp: x = WaveOf(v, 0, p.arpWave); break;
        case Part::Lead: {
          // A slow vibrato that grows in as the note is held.
          const float depth = 0.005f * std::min(1.0f, v.age / 0.35f);
          // dt is put back after the sample; otherwise the vibrato would multiply onto itself and
          // the pitch would drift.
          const float saved = v.dt[0];
          v.dt[0] *= 1 + depth * std::sin(kTwoPi * 5.3f * v.age);
          x = WaveOf(v, 0, p.leadWave);
          v.dt[0] = saved;
          break;
        }
      }
      v.age += second;
      v.filter.Process(x);
      const float y = v.filter.low() * amp * v.gain;
      left += y * (1 - v.pan) * 0.5f;
      right += y * (1 + v.pan) * 0.5f;
      if (v.part == Part::Arp || v.part == Part::Lead) toEcho += y * send;
      if (v.amp.idle()) v.busy = false;
    }
    const float kick = kick_.Next(rate_), snare = snare_.Next(rate_), hat = hat_.Next(rate_);
    left += kick + snare * 0.45f + hat * 0.6f;
    right += kick + snare * 0.55f + hat * 0.4f;

    // A ping-pong echo, darker with every repeat.
    const float backL = echoL_[echoAt_], backR = echoR_[echoAt_];
    echoLowL_ += 0.35f * (backL - echoLowL_);
    echoLowR_ += 0.35f * (backR - echoLowR_);
    // New sound enters on the left only and each side feeds the other, so repeats alternate left,
    // right, left. Feedback of at most 0.7 makes them die away.
    echoL_[echoAt_] = toEcho + echoLowR_ * feedback;
    echoR_[echoAt_] = echoLowL_ * feedback;
    echoAt_ = (echoAt_ + 1) % echoL_.size();
    left += 0.6f * backL;
    right += 0.6f * backR;

    out[i] = Limit(left * level);
    out[i + 1] = Limit(right * level);
    ++frame_;
  }
}

}  // namespace tv::music
