/*
 * Handles a due repair first, then the game over, then the slowdown, and last the loss of a life.
 * With this order a repair raises the count before the test for zero, so the game over does not
 * fire again in that frame. Losing the last life takes effect one frame later, when the run's
 * points are converted and the panel replaces the controls.
 */
#include "scoring/PlayerCrash.h"

#include <string>

#include "damage/VehicleDamageMain.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SoundController.h"
#include "run/Progress.h"
#include "run/SettingKeys.h"
#include "run/SoundVolumes.h"
#include "scoring/ConvertDistanceToRecord.h"
#include "scoring/StateAnimator.h"
#include "scoring/selectedgamecar.h"

namespace tv {

void PlayerCrash::OnEnable() {
  // Read on enabling, so an unlock stored later counts from the next enabling.
  freeride = Read(prefs(), progress::FreeRide) > 0;
  if (freeride) {
    SetActiveIfAlive(lifesLabel, false);
    SetActiveIfAlive(lifesIcon, false);
  }
}

void PlayerCrash::ShowLifes() {
  if (!lifesLabel) return;
  if (Text* t = lifesLabel->GetComponent<Text>()) t->text = std::to_string(lifes);
}

void PlayerCrash::Update() {
  Time& clock = engine().time();
  if (repairCar) {
    lifes += kRepairLives;
    ShowLifes();
    clock.timeScale = 1;
    AudioListener::SetVolume(engine(), Read(prefs(), setting::MasterVolume));
    SetActiveIfAlive(gameOverPanel, false);
    for (const auto* o : {&gameIcons, &BL, &BR, &panelRotate}) SetActiveIfAlive(*o, true);
    gameOverShown = false;
    if (selectedgamecar* run = Run()) run->over = false;
    if (blinkingAnimator) blinkingAnimator->SetTrigger("blink");
    // The repaired car looks it: dents, glass and loose parts go back.
    if (VehicleDamageMain* damage = VehicleDamageMain::instance.get()) damage->Repair();
    repairCar = false;
  }

  // The flag keeps GameOver to one call per loss, although the count stays at 0 until a repair.
  if (lifes == 0 && !gameOverShown) {
    GameOver();
    gameOverShown = true;
  }
  // Uses real time, because scaled time would shrink along with the scale it lowers. From 1 the
  // stop takes about a third of a second: 0.02 s frames take off 0.06 each.
  if (gameOverShown)
    clock.timeScale = Mathf::Clamp(clock.timeScale - 3 * clock.unscaledDeltaTime, 0.0f, 1.0f);

  if (freeride) return;
  // No lives are taken while the run is over: they would go below zero and a
  // repair would bring back fewer than it promises.
  if (lifes <= 0 || gameOverShown) return;
  selectedgamecar* run = Run();
  const vehicle::SoundController* sound = run ? run->soundController.get() : nullptr;
  if (!sound || sound->scrapeActivity() <= kScrapeLimit) return;
  // While the blink state plays, further scraping is free, so one long scrape costs a life per
  // blink and not per frame.
  if (blinkingAnimator && !blinkingAnimator->IsInState("Idle")) return;
  lifes -= 1;
  ShowLifes();
  if (blinkingAnimator) blinkingAnimator->SetTrigger("blink");
}

selectedgamecar* PlayerCrash::Run() const {
  return selectedGameCar ? selectedGameCar.get() : selectedgamecar::obj.get();
}

void PlayerCrash::GameOver() {
  ShowLifes();  // however the last life went, the counter agrees with the panel
  if (selectedgamecar* run = Run()) run->over = true;
  // Converts before the panel opens below, since RunResults reads coinsEarned as soon as it is
  // enabled.
  if (ConvertDistanceToRecord::obj)
    ConvertDistanceToRecord::obj->SaveResult();
  else
    Log::Warning("game over: no coin conversion in the scene, the run's points stay unconverted", name());
  AudioListener::SetVolume(engine(), 0);
  SetActiveIfAlive(gameOverPanel, true);
  for (const auto* o : {&gameIcons, &BL, &BR, &panelRotate}) SetActiveIfAlive(*o, false);
}

TV_REGISTER_STATICS(PlayerCrash, [] { PlayerCrash::repairCar = false; });

}  // namespace tv
