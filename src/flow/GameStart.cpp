/*
 * Starts a run once its object wakes. Awake reads the mode and leaves a start pending; the next
 * Update takes it, has the garage show the selected car, moves the audio listener onto that car
 * and picks the graphics level. ApplyLevel writes the level's values and then calls Load, which
 * restores the clock and the volume and opens the driving interface, holding part of it back for
 * the traffic hint or in race-track mode. Update also watches for the generated road, separately
 * from the start itself.
 */
#include "flow/GameStart.h"

#include "cameras/CarCameraScript.h"
#include "car/driver/SkinColor.h"
#include "flow/GameController.h"
#include "flow/GraphicsDependents.h"
#include "flow/GraphicsLevel.h"
#include "garage/carselector.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/splines/LevelGenerator.h"
#include "run/RunClock.h"
#include "run/SettingKeys.h"
#include "run/SoundVolumes.h"
#include "scoring/selectedgamecar.h"

namespace tv {

void GameStart::Awake() {
  mode = ReadGameMode(prefs());
  graphicsName = getDevideVideoName ? getDevideVideoName->graphicsname : std::string();
  needStartGame = true;
  obj = this;
  current = this;
}

void GameStart::Update() {
  // Stands before the track-ready step that sets the flag, so the second snap falls in the
  // following Update and not in the same one.
  if (snapChaseAgain_) {
    CarCameraScript::cameraToInitialPosition = true;
    snapChaseAgain_ = false;
  }
  // In the race-track mode part of the interface waits for the generated road.
  if (!once && LevelGenerator::instance && LevelGenerator::instance->ready && ReadGameMode(prefs()) == GameMode::RaceTrack) {
    for (const Ref<SceneObject>* o : {&gameIcons, &bl, &br}) SetActiveIfAlive(*o, true);
    for (const Ref<SceneObject>& o : activateForTrack) SetActiveIfAlive(o, true);
    for (const Ref<SceneObject>& o : deactivateForTrack) SetActiveIfAlive(o, false);
    CarCameraScript::cameraToInitialPosition = true;  // the chase view starts behind the car on the line
    snapChaseAgain_ = true;
    once = true;
  }
  // The pending flag is turned into a request once, and the request is cleared at the end of this
  // method, so the code below the return runs for one frame per wake.
  if (needStartGame) {
    startGame = true;
    needStartGame = false;
  }
  if (!startGame) return;

  carselector* garage = nullptr;
  // The garage carried by the run controller comes first; the garage's own static reference is the
  // fallback when that link is unset or has no carselector.
  if (selectedGameCar && selectedGameCar->carSelector) garage = selectedGameCar->carSelector->GetComponent<carselector>();
  if (!garage) garage = carselector::obj.get();
  if (garage) {
    garage->ShowSelectedCar();
    car = garage->selectedGameCar;
  } else {
    Log::Warning("run start: no garage in the scene, so no car to drive", name());
  }

  if (AudioListener* listener = scene().FindObjectOfType<AudioListener>()) scene().Destroy(*listener);
  if (car) car->AddComponent<AudioListener>();

  // Without a car neither the level nor Load runs, so the driving interface is not opened here,
  // though the start still counts as done.
  if (car) {
    // The stored level is already clamped to 0..2, so the default case below stands for level 0.
    graphics = StoredGraphicsLevel(prefs());
    switch (graphics) {
      case 2: HighGraphics(); break;
      case 1: MiddleGraphics(); break;
      default: LowGraphics(); break;
    }
    if (RenderWorld* rw = RenderWorld::Of(*this)) rw->quality().shadows = SunShadowsOn(prefs(), graphics);
  }
  startGame = false;
  gameStarted = true;
}

void GameStart::ApplyLevel(int level) {
  // The name copied at wake is empty if the device-name component had not read it yet, so it is
  // fetched again before the blacklist comparison needs it.
  if (graphicsName.empty() && getDevideVideoName) graphicsName = getDevideVideoName->graphicsname;
  GraphicsLevelValues v{};
  if (!GraphicsLevelFor(level, graphicsName, blacklistedGpu, v)) return;
  ApplyGraphicsLevel(engine(), v);
  Load();
}

void GameStart::LowGraphics() { ApplyLevel(0); }
void GameStart::MiddleGraphics() { ApplyLevel(1); }
void GameStart::HighGraphics() { ApplyLevel(2); }

void GameStart::Load() {
  RunClock::Restore(engine().time());
  AudioListener::SetVolume(engine(), Read(prefs(), setting::MasterVolume));
  for (const Ref<SceneObject>* o : {&objects, &gameHud, &topBar, &gameIcons, &bl, &br, &panelRotate}) SetActiveIfAlive(*o, true);
  SetActiveIfAlive(ifRestart, false);
  SetActiveIfAlive(loading, false);
  if (handsMaterial)
    handsMaterial->SetColor("_Color", StoredSkinColor(prefs()));
  const GameMode storedMode = ReadGameMode(prefs());
  // Counts 0, 1 and 2 still show the hint and 3 does not. HintForStreetRacingClose adds one each
  // time, so a count starting at 0 gives three showings.
  const bool hintDue = Read(prefs(), setting::FirstStreetRacing) <= 2 && storedMode == GameMode::Traffic;
  if (!hintDue && storedMode != GameMode::RaceTrack) return;
  if (storedMode == GameMode::Traffic) {
    SetActiveIfAlive(topBar, false);
    SetActiveIfAlive(gameHud, false);
  }
  // Race-track mode gets here with the top bar and HUD still on; these three are the ones that the
  // track-ready step in Update switches on.
  SetActiveIfAlive(gameIcons, false);
  SetActiveIfAlive(bl, false);
  SetActiveIfAlive(br, false);
  if (storedMode == GameMode::Traffic && hintForStreetRacing) {
    hintForStreetRacing->SetActive(true);
    // The tip covers the road: the run waits for the player to read it.
    RunClock::SetScale(engine().time(), 0);
  }
}

void GameStart::HintForStreetRacingClose() {
  // Time is restored only if the hint was really open, so a call without it leaves the clock
  // alone.
  if (hintForStreetRacing && hintForStreetRacing->activeSelf()) {
    hintForStreetRacing->SetActive(false);
    RunClock::Restore(engine().time());
  }
  for (const Ref<SceneObject>* o : {&topBar, &gameHud, &gameIcons, &bl, &br}) SetActiveIfAlive(*o, true);
  // Held at the range's top: a stored count at the top of the integers would overflow.
  prefs().SetInt(setting::FirstStreetRacing.name,
                 std::min(Read(prefs(), setting::FirstStreetRacing) + 1, setting::FirstStreetRacing.hi));
}

TV_REGISTER_STATICS(GameStart, [] {
  GameStart::obj = {};
  RunStarter::current = {};
  RunStarter::mode = GameMode::Traffic;
  GameStart::graphics = 0;
});

}  // namespace tv
