/*
 * Pausing converts the run's points, stops time and sound and swaps the driving interface for the
 * pause menu; resuming reverses all but the conversion. Restart and both ways to the menu show
 * their panels and load the scene anew. Only Restart sets GameController::restartStatus first,
 * which CheckIfRestart reads after the load to skip the menu.
 */
#include "flow/PauseFlow.h"

#include "flow/GameController.h"
#include "flow/MenuFlow.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextField.h"
#include "run/RunClock.h"
#include "run/SettingKeys.h"
#include "run/SoundVolumes.h"
#include "scoring/ConvertDistanceToRecord.h"

namespace tv {

void ConvertRunPoints(const Component& who) {
  if (ConvertDistanceToRecord::obj)
    ConvertDistanceToRecord::obj->SaveResult();
  else
    Log::Warning("no coin converter in the scene; the run's points stay unconverted", who.name());
}

void Pause::PauseGame() {
  if (gameOverPanel && gameOverPanel->activeInHierarchy()) return;
  ConvertRunPoints(*this);
  engine().time().timeScale = 0;
  AudioListener::SetVolume(engine(), 0);
  for (const Ref<SceneObject>* o : {&bl, &br, &panelRotate, &gameHud, &topBar, &gameIcons}) SetActiveIfAlive(*o, false);
  SetActiveIfAlive(pause, true);
  SetAllActive(odometer, true);
}

void Resume::ResumeGame() {
  RunClock::Restore(engine().time());
  // Pausing keeps no copy of the old volume, so the setting is read again and a change made during
  // the pause takes effect.
  AudioListener::SetVolume(engine(), Read(prefs(), setting::MasterVolume));
  for (const Ref<SceneObject>* o : {&bl, &br, &panelRotate, &gameHud, &topBar, &gameIcons}) SetActiveIfAlive(*o, true);
  SetActiveIfAlive(pauseMenu, false);
  SetAllActive(odometer, false);
}

void Restart::RestartGame() {
  // A static, because this component does not outlive the scene load; it must be set before
  // LoadScene.
  GameController::restartStatus = 1;
  ConvertRunPoints(*this);
  SetActiveIfAlive(loading, true);
  engine().LoadScene();
}

void MainMenu::GoToMainMenu() {
  ConvertRunPoints(*this);
  SetActiveIfAlive(loading, true);
  // A run left from the pause menu still has a time scale of 0, which is undone before the menu
  // loads.
  engine().time().timeScale = 1;
  engine().LoadScene();
}

void GoToMainMenu::GoToMain() {
  SetActiveIfAlive(loadingPanel, true);
  SetActiveIfAlive(recordPanel, true);
  engine().time().timeScale = 1;
  engine().LoadScene();
}

void InputNavigator::Start() { system = EventSystem::Current(*this); }

void InputNavigator::Update() {
  if (!input().GetKeyDown(KeyCode::Tab)) return;
  // The event system may not have existed at Start, so it is looked up again when Tab needs it.
  if (!system) system = EventSystem::Current(*this);
  if (!system) return;
  SceneObject* current = system->currentSelectedGameObject();
  Selectable* selected = current ? current->GetComponent<Selectable>() : nullptr;
  Selectable* below = selected ? selected->FindSelectableOnDown() : nullptr;
  // With nothing selected, or nothing below the selection, Tab goes back to the first element.
  if (!below) {
    system->SetSelectedGameObject(system->firstSelected.get());
    return;
  }
  if (auto* field = below->GetComponent<TextField>()) {
    PointerEvent click;
    click.pointerId = kMousePointerId;
    field->OnPointerClick(click);
  }
  system->SetSelectedGameObject(&below->gameObject());
}

}  // namespace tv
