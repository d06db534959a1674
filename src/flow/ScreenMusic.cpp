#include "flow/ScreenMusic.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/music/MusicPieces.h"
#include "platform/music/MusicPlayer.h"
#include "run/GameMode.h"

namespace tv {

void ScreenMusic::Start() {
  player_ = scene().FindObjectOfType<MusicPlayer>(true);
  if (!player_) {
    SceneObject& o = scene().CreateObject("Music");
    o.DontDestroyOnLoad();
    player_ = &o.AddComponent<MusicPlayer>();
  }
  player_->volume = MusicVolume(prefs());
}

void ScreenMusic::Update() {
  MusicPlayer* player = player_.get();
  if (!player) return;
  if (volumeWatch_.Changed()) player->volume = MusicVolume(prefs());
  const bool running = runController && runController->activeInHierarchy();
  if (!running)
    player->Play(music::MenuMusic());
  else if (ReadGameMode(prefs()) == GameMode::RaceTrack)
    player->Play(music::RaceMusic());
  else
    player->Play(music::RunMusic());
}

}  // namespace tv
