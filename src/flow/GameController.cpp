#include "flow/GameController.h"

#include "platform/audio/AudioListener.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/RenderWorld.h"
#include "run/SettingKeys.h"
#include "run/SoundVolumes.h"

namespace tv {

void WriteFirstLaunchValues(SettingsStore& prefs) {
  // The order matters to nobody but is kept as documented: the marker goes last, so
  // a crash half way writes them all again next time.
  prefs.SetFloat(setting::MasterVolume.name, 0.5f);
  prefs.SetFloat(setting::EngineVolume.name, 1);
  prefs.SetFloat(setting::TrafficVolume.name, 1);
  prefs.SetFloat(setting::OvertakeVolume.name, 1);
  prefs.SetFloat(kMusicVolumeKey, kMusicVolumeDefault);
  prefs.SetInt(setting::Graphics.name, 1);
  prefs.SetInt(setting::VeryFirstLaunch.name, 1);
}

int TargetFrameRate(const SettingsStore& prefs) { return Read(prefs, setting::ThirtyFps) == 1 ? 30 : 60; }

void GameController::Awake() {
  obj = this;
  if (RenderWorld* rw = RenderWorld::Of(*this))
    if (rw->settings().skybox) rw->settings().skybox->SetFloat("_Blend", 0);
  veryFirstLaunch = Read(prefs(), setting::VeryFirstLaunch);
  if (veryFirstLaunch == 0) WriteFirstLaunchValues(prefs());
  AudioListener::SetVolume(engine(), Read(prefs(), setting::MasterVolume));
  // Menus too: without a display sync they would otherwise draw as fast as they can.
  engine().time().targetFrameRate = TargetFrameRate(prefs());
}

TV_REGISTER_STATICS(GameController, [] {
  GameController::obj = {};
  GameController::restartStatus = 0;
  GameController::timeStep = 0;
});

}  // namespace tv
