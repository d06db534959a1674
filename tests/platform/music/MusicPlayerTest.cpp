// The music player on the loopback device: it plays at its volume, a change of
// piece is a crossfade that never drops out, and a piece fading out comes back from
// where it was.
#include <gtest/gtest.h>

#include "platform/audio/AudioTestSupport.h"
#include "platform/core/Scene.h"
#include "platform/music/MusicPieces.h"
#include "platform/music/MusicPlayer.h"

namespace tv::test {
namespace {

class MusicPlayerTest : public LoopbackFixture {
 protected:
  MusicPlayer& Player() {
    auto& p = scene().CreateObject("Music").AddComponent<MusicPlayer>();
    p.crossfadeSeconds = 1;
    Step();
    return p;
  }
  // RMS of each 100 ms of the next `seconds`.
  std::vector<double> Windows(double seconds) {
    std::vector<double> out;
    for (double t = 0; t < seconds - 1e-9; t += 0.1) out.push_back(Rms(Render(0.1).Mono()));
    return out;
  }
};

TEST_F(MusicPlayerTest, PlaysAtItsVolume) {
  MusicPlayer& p = Player();
  // The same stretch of the piece at two volumes: from its start, past the fade-in.
  auto level = [&](float volume) {
    p.Stop();
    p.volume = volume;
    p.Play(music::MenuMusic());
    Step();
    Render(1.2);
    return Rms(Render(1.5).Mono());
  };
  const double full = level(1);
  EXPECT_GT(full, 0.03);
  EXPECT_NEAR(level(0.25f) / full, 0.25, 0.01);
  EXPECT_LT(level(0), 1e-5);
}

TEST_F(MusicPlayerTest, ACrossfadeHoldsTheLevelAndEndsOnTheNewPiece) {
  MusicPlayer& p = Player();
  p.Play(music::MenuMusic());
  Step();
  const std::vector<double> before = Windows(2);
  p.Play(music::RunMusic());
  EXPECT_EQ(p.current(), music::RunMusic().get());
  EXPECT_EQ(p.fadingOut(), music::MenuMusic().get());
  const std::vector<double> during = Windows(1.2);
  const double quietBefore = *std::min_element(before.begin() + 5, before.end());
  for (double w : during) EXPECT_GT(w, 0.3 * quietBefore) << "no gap while the pieces change";
  EXPECT_EQ(p.fadingOut(), nullptr) << "the old piece is gone once faded";

  p.Play(music::RunMusic());
  EXPECT_EQ(p.fadingOut(), nullptr) << "the piece already playing goes on";
}

TEST_F(MusicPlayerTest, APieceFadingOutComesBackWhereItWas) {
  MusicPlayer& p = Player();
  p.Play(music::MenuMusic());
  Step();
  Render(1.2);
  p.Play(music::RaceMusic());
  Render(0.3);
  p.Play(music::MenuMusic());
  EXPECT_EQ(p.current(), music::MenuMusic().get());
  EXPECT_EQ(p.fadingOut(), music::RaceMusic().get());
  Render(1.1);
  EXPECT_EQ(p.fadingOut(), nullptr);
}

TEST_F(MusicPlayerTest, DisablingSilencesAndDestroyingIsSafe) {
  MusicPlayer& p = Player();
  p.Play(music::RunMusic());
  Step();
  Render(0.5);
  p.enabled(false);
  EXPECT_LT(Rms(Render(0.3).Mono()), 1e-6);
  p.enabled(true);
  Step();
  Render(0.1);
  EXPECT_GT(Rms(Render(0.5).Mono()), 0.01);
  AudioSource* source = p.source();
  scene().Destroy(p);
  Step();
  EXPECT_FALSE(source->hasStream());
}

}  // namespace
}  // namespace tv::test
