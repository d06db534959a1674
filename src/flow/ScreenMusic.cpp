/*
 * Keeps one music player alive across scenes and tells it every frame what to play and how loud.
 * Start finds or creates the player; Update does nothing without it.
 */
#include "flow/ScreenMusic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/music/MusicPieces.h"
#include "platform/music/MusicPlayer.h"
#include "platform/prefs/SettingsStore.h"
#include "run/GameMode.h"
#include "run/SettingKeys.h"
#include "run/SoundVolumes.h"

namespace tv {

float ScreenMusic::HeardVolume(const SettingsStore& prefs) {
  return MusicVolume(prefs) * Read(prefs, setting::MasterVolume);
}

void ScreenMusic::Start() {
  // Looks for a player that survived an earlier scene load first, so that reloading does not add a
  // second one.
  player_ = scene().FindObjectOfType<MusicPlayer>(true);
  if (!player_) {
    SceneObject& o = scene().CreateObject("Music");
    o.DontDestroyOnLoad();
    player_ = &o.AddComponent<MusicPlayer>();
  }
  player_->volume = HeardVolume(prefs());
}

void ScreenMusic::Update() {
  MusicPlayer* player = player_.get();
  if (!player) return;
  // Read every frame: the master volume's slider tells no one but the listener.
  player->volume = HeardVolume(prefs());
  // An open pause menu counts as not running, so the menu piece plays although the run controller
  // is still active.
  const bool running = runController && runController->activeInHierarchy() && !(pauseMenu && pauseMenu->activeInHierarchy());
  if (!running)
    player->Play(music::MenuMusic());
  else if (ReadGameMode(prefs()) == GameMode::RaceTrack)
    player->Play(music::RaceMusic());
  else
    player->Play(music::RunMusic());
}

}  // namespace tv
