// The music's pieces rendered to memory: each loops sample for sample without a
// seam, stays inside -1..1 without leaning on the limiter, and is neither silent
// nor loud; the melody notation reads as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/music/MusicPieces.h"
#include "platform/music/MusicSynth.h"

namespace tv::music {
namespace {

// A low rate keeps the three loops of every piece quick to render.
constexpr int kRate = 16000;

struct Passes {
  std::vector<float> second, third;  // stereo, interleaved
};

// Renders in blocks of an odd size (as a stream is fed), keeping the second pass of
// the loop whole and the first two seconds of the third.
Passes Render(const std::shared_ptr<const MusicPiece>& piece) {
  MusicSynth synth(piece, kRate);
  const size_t loop = static_cast<size_t>(synth.loopFrames()) * 2;
  std::vector<float> all(2 * loop + 2 * 2 * kRate);
  for (size_t at = 0; at < all.size(); at += 2 * 997)
    synth.Render(std::span<float>(all).subspan(at, std::min<size_t>(2 * 997, all.size() - at)));
  return {{all.begin() + static_cast<long>(loop), all.begin() + static_cast<long>(2 * loop)},
          {all.begin() + static_cast<long>(2 * loop), all.end()}};
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(MusicPieces, LoopWithoutASeamInsideFullScale) {
  for (const auto& piece : {MenuMusic(), RunMusic(), RaceMusic()}) {
    SCOPED_TRACE(piece->name);
    const Passes p = Render(piece);
    float peak = 0, largestStep = 0, overKnee = 0;
    for (size_t i = 0; i < p.second.size(); ++i) {
      peak = std::max(peak, std::fabs(p.second[i]));
      if (std::fabs(p.second[i]) > 0.7f) ++overKnee;
      if (i >= 2) largestStep = std::max(largestStep, std::fabs(p.second[i] - p.second[i - 2]));
    }
    EXPECT_LT(peak, 0.95f) << "no clipping";
    EXPECT_LT(overKnee / static_cast<float>(p.second.size()), 1e-3f) << "the limiter only catches the odd peak";
    const double dbfs = 20 * std::log10(Rms(p.second));
    EXPECT_GT(dbfs, -24) << "music, not a whisper";
    EXPECT_LT(dbfs, -12) << "room left for the game's sounds";

    // The loop played again is the loop: the buffer's end runs into its start.
    float drift = 0;
    for (size_t i = 0; i < p.third.size(); ++i) drift = std::max(drift, std::fabs(p.third[i] - p.second[i]));
    EXPECT_LT(drift, 1e-4f);
    for (int c = 0; c < 2; ++c) {
      const float seam = std::fabs(p.second[static_cast<size_t>(c)] - p.second[p.second.size() - 2 + static_cast<size_t>(c)]);
      EXPECT_LE(seam, largestStep) << "channel " << c;
    }
  }
}

TEST(MusicPieces, EachScreenHasItsOwnPiece) {
  const auto menu = MenuMusic(), run = RunMusic(), race = RaceMusic();
  EXPECT_LT(menu->bpm, run->bpm);
  EXPECT_LT(run->bpm, race->bpm);
  for (const auto& piece : {menu, run, race}) {
    SCOPED_TRACE(piece->name);
    EXPECT_EQ(ParseMelody(piece->melody).size(), static_cast<size_t>(16 * piece->bars)) << "one token per sixteenth";
    EXPECT_EQ(piece->chords.size(), static_cast<size_t>(piece->bars));
  }
}

TEST(MusicNotation, MelodyTokens) {
  const std::vector<int> notes = ParseMelody("c4 c#4 bb3 a4 | _ . g9 h4 c e5");
  const std::vector<int> expected = {60, 61, 58, 69, kHold, kRest, 127, kRest, kRest, 76};
  EXPECT_EQ(notes, expected);
}

}  // namespace
}  // namespace tv::music
