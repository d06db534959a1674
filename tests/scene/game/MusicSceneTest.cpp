// The music in the whole game scene on the null sound device: the menu's piece in
// the menu and the pause menu, the run's in a run, the race's on the race track, at
// the stored music volume under the master volume, heard through the pause's
// silence; back to the menu across a scene load the same player crossfades on.
#include <cmath>
#include <utility>

#include "flow/MenuFlow.h"
#include "flow/PauseFlow.h"
#include "flow/ScreenMusic.h"
#include "platform/base/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/SceneObject.h"
#include "platform/music/MusicPieces.h"
#include "platform/music/MusicPlayer.h"
#include "platform/ui/Button.h"
#include "run/SoundVolumes.h"
#include "scene/game/GameScene.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"

namespace tv {
namespace {

class MusicSceneTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
    engine().LoadSceneNow();
    Step(2);
  }
  scene::GameSceneLinks& links() { return *scene().FindObjectOfType<scene::GameSceneLinks>(); }
  MusicPlayer* player() { return scene().FindObjectOfType<MusicPlayer>(); }
  // True when a streamed stereo voice of the mixer plays at `gain` (the music's).
  bool MixerPlaysMusicAt(float gain) {
    auto& mixer = static_cast<NullAudioBackend&>(engine().service<Audio>()->backend());
    for (int v = 0; v < mixer.voiceCount(); ++v)
      if (mixer.IsPlaying(v) && mixer.streaming(v) && std::fabs(mixer.params(v).gain - gain) < 1e-6f) return true;
    return false;
  }
};

TEST_F(MusicSceneTest, EachScreenPlaysItsPieceAtTheMusicVolume) {
  MusicPlayer* music = player();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->current(), music::MenuMusic().get());
  EXPECT_FLOAT_EQ(prefs().GetFloat(kMusicVolumeKey), kMusicVolumeDefault) << "the first launch stores it";
  const float heard = kMusicVolumeDefault * 0.5f;  // under the first launch's master volume
  EXPECT_TRUE(MixerPlaysMusicAt(heard)) << "the menu's music is heard at the stored volumes";

  links().modes->SelectTrafficMode();
  links().PressStart();
  Step(3);
  EXPECT_EQ(music->current(), music::RunMusic().get());
  EXPECT_EQ(music->fadingOut(), music::MenuMusic().get()) << "a crossfade, not a cut";
  EXPECT_TRUE(MixerPlaysMusicAt(heard));

  // The pause silences the game, not the music, which turns to the menu's piece.
  links().pause->PauseGame();
  Step(2);
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), 0);
  EXPECT_EQ(music->current(), music::MenuMusic().get());
  EXPECT_TRUE(MixerPlaysMusicAt(heard));
  scene().FindObjectOfType<Resume>()->ResumeGame();
  Step(2);
  EXPECT_EQ(music->current(), music::RunMusic().get());

  // Back to the menu: the scene is built anew, the player is the same one.
  scene().FindObjectOfType<MainMenu>()->GoToMainMenu();
  Step(3);
  EXPECT_EQ(player(), music) << "the music survives the scene load";
  EXPECT_EQ(music->current(), music::MenuMusic().get());
  EXPECT_EQ(scene().FindObjectsOfType<MusicPlayer>().size(), 1u);

  for (Button* b : scene().FindObjectsOfType<Button>())
    if (b->gameObject().name() == "RaceTrackMode") b->onClick.Invoke();
  links().PressStart();
  Step(3);
  EXPECT_EQ(music->current(), music::RaceMusic().get());
}

TEST_F(MusicSceneTest, AChangedMusicVolumeIsHeardAtOnceAndABadOneIsBroughtIntoRangeWithOneWarning) {
  MusicPlayer* music = player();
  ASSERT_NE(music, nullptr);
  prefs().SetFloat(kMusicVolumeKey, 0.8f);
  prefs().SetFloat("volumelevel", 1);
  Step();
  EXPECT_FLOAT_EQ(music->volume, 0.8f);
  EXPECT_TRUE(MixerPlaysMusicAt(0.8f));
  prefs().SetFloat("volumelevel", 0.25f);
  Step();
  EXPECT_FLOAT_EQ(music->volume, 0.2f) << "the master volume too";
  prefs().SetFloat("volumelevel", 1);
  // Not a number reads as the default, a value out of range as the nearer end, each
  // with one warning naming the key, as every stored value.
  const std::pair<float, float> bad[] = {{NAN, kMusicVolumeDefault}, {-0.5f, 0}, {7.0f, 1}, {INFINITY, kMusicVolumeDefault}};
  for (const auto& [stored, heard] : bad) {
    prefs().SetFloat(kMusicVolumeKey, stored);
    const uint64_t mark = Log::Mark();
    Step(3);
    EXPECT_FLOAT_EQ(music->volume, heard) << stored;
    size_t warnings = 0;
    for (const LogEntry& e : Log::Since(mark))
      warnings += e.level == LogLevel::Warning && e.message.find(kMusicVolumeKey) != std::string::npos;
    EXPECT_EQ(warnings, 1u) << stored;
  }
  prefs().SetFloat("volumelevel", NAN);
  Step();
  EXPECT_FLOAT_EQ(music->volume, 0) << "a master volume that is not a number mutes, as the listener does";
}

}  // namespace
}  // namespace tv
