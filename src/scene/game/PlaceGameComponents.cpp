#include "scene/game/PlaceGameComponents.h"

#include <memory>
#include <vector>

#include "ads/ConsentPanel.h"
#include "cameras/ButtonDragBlock.h"
#include "car/CarReset.h"
#include "car/controls/ControllButtons.h"
#include "environment/GameTime.h"
#include "environment/MorningTimeSignal.h"
#include "environment/NightObject.h"
#include "environment/TimedLighting.h"
#include "flow/GameStart.h"
#include "flow/GraphicsDependents.h"
#include "flow/MenuFlow.h"
#include "flow/PauseFlow.h"
#include "flow/Popups.h"
#include "flow/RunLauncher.h"
#include "garage/BuyConfirmation.h"
#include "garage/carselector.h"
#include "persistence/DownloadNotice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scene/garage/BuildGarage.h"
#include "scene/menus/MenuScreens.h"
#include "scene/menus/MenuWidgets.h"
#include "scene/tracks/TrackWorlds.h"
#include "scene/game/GameScene.h"
#include "scoring/GotBonus.h"
#include "scoring/PlayerCrash.h"
#include "scoring/ProductCheckerReference.h"
#include "scoring/selectedgamecar.h"
#include "scene/tracks/TrackProps.h"
#include "traffic/ContactHandlers.h"
#include "traffic/CreateTraffic.h"
#include "traffic/TrafficSliders.h"

namespace tv::scene {

namespace {

SceneObject* ChildNamed(SceneObject& parent, std::string_view name) {
  for (Transform* c : parent.transform().children())
    if (c->gameObject().name() == name) return &c->gameObject();
  return nullptr;
}

Button* ButtonNamed(SceneObject& parent, std::string_view name) {
  SceneObject* o = ChildNamed(parent, name);
  return o ? o->GetComponent<Button>() : nullptr;
}

void Place(RectTransform* rt, Vector2 position) {
  if (rt) rt->anchoredPosition = position;
}

// Every pop-up closes by a button and by Escape, and none is left over a run.
void Popups(Scene& s, const Menus& menus, RunLauncher* launcher) {
  auto popup = [&](SceneObject* panel, Button* close) {
    if (!panel) return;
    panel->AddComponent<PopupPanel>().closeButton = close;
    if (launcher) launcher->hideForRun.emplace_back(*panel);
  };
  // A pop-up closes by its button or by a press on the shade behind it, which keeps
  // presses off what is underneath.
  auto closable = [&](SceneObject& panel, Button& close) {
    Transform* parent = panel.transform().parent();
    if (!parent) return;
    SceneObject& shade = MenuPanel(s, parent->gameObject(), panel.name() + "Blocker", {}, menu_colors::kBackdrop, false);
    panel.transform().SetAsLastSibling();  // drawn over its shade
    auto& closer = close.gameObject().AddComponent<ClosePopUp>();
    closer.popUp = panel;
    closer.blockingButton = shade;
    const auto onClick = [c = Ref<ClosePopUp>(closer)] {
      if (c) c->OnClick();
    };
    close.onClick.AddListener(onClick);
    shade.AddComponent<Button>().onClick.AddListener(onClick);
    popup(&panel, &close);
    panel.GetComponent<PopupPanel>()->blocker = shade;
    shade.SetActive(panel.activeSelf());  // one already up has its shade from the start
  };
  if (auto* shop = s.FindObjectOfType<ProductCheckerReference>(true)) {
    if (SceneObject* panel = shop->shopMenu.get())
      if (Button* close = ButtonNamed(*panel, "CloseShop")) closable(*panel, *close);
    if (SceneObject* noMoney = shop->noMoneyMenu.get())
      closable(*noMoney, MenuButton(s, *noMoney, "CloseNoMoney", {0.3f, 0.08f, 0.7f, 0.34f}, "close"));
  }
  if (auto* bonus = s.FindObjectOfType<GotBonus>(true); bonus && bonus->getBonusMenu)
    closable(*bonus->getBonusMenu, MenuButton(s, *bonus->getBonusMenu, "CloseBonus", {0.78f, 0.76f, 0.98f, 0.96f}, "close",
                                              menu_colors::kSecondary, 22));
  if (auto* ask = s.FindObjectOfType<BuyConfirmation>(true); ask && ask->panel)
    if (Button* no = ButtonNamed(*ask->panel, "CancelBuy")) closable(*ask->panel, *no);
  if (auto* told = s.FindObjectOfType<DownloadNotice>(true); told && told->panel)
    if (Button* ok = ButtonNamed(*told->panel, "Close")) closable(*told->panel, *ok);
  if (auto* start = s.FindObjectOfType<RunLauncher>(true); start && start->notOwnedNotice)
    if (Button* ok = ButtonNamed(*start->notOwnedNotice, "Close")) closable(*start->notOwnedNotice, *ok);
  // Shown by the run itself: they close, but the run start decides when they show.
  if (menus.hint.root) {
    auto& hint = menus.hint.root->AddComponent<PopupPanel>();
    hint.closeButton = menus.hint.close;
    hint.closesOnReturn = true;  // a notice with one way out
  }
  if (menus.ifRestart.root) menus.ifRestart.root->AddComponent<PopupPanel>().closeButton = menus.ifRestart.no;
}

// The game-over panel hides the driving controls and lives keep clear of the pause button.
void RunInterfaceParts(Scene& s, GameStart& start) {
  PlayerCrash* crash = s.FindObjectOfType<PlayerCrash>(true);
  if (!crash) return;
  crash->gameIcons = start.gameIcons;
  crash->BL = start.bl;
  crash->BR = start.br;
  crash->panelRotate = start.panelRotate;
  // The steering group goes into the bottom-left group, the pedals and the gearbox
  // into the bottom-right one: whatever hides those hides the controls.
  if (auto* which = s.FindObjectOfType<ControllButtons>(true)) {
    SceneObject& canvas = which->gameObject();
    auto move = [](SceneObject* o, const Ref<SceneObject>& group) {
      if (o && group) o->transform().SetParent(&group->transform(), false);
    };
    move(which->controls.get(), start.bl);
    // The light buttons sit above the steering: they go with it when the run is over.
    for (const char* light : {"LeftIndicator", "Headlights", "Hazard", "RightIndicator"}) move(ChildNamed(canvas, light), start.bl);
    for (SceneObject* o : {which->transmission.get(), which->throttleButton.get(), which->brakeButton.get(),
                           ChildNamed(canvas, "HandBrake"), ChildNamed(canvas, "GearLabel")})
      move(o, start.br);
  }
  Place(crash->GetComponent<RectTransform>(), {-540, 230});
}

void MenuParts(Scene& s, const Garage& garage, const Menus& menus) {
  // The menu has no car to listen from: the boot object listens until the run moves
  // the listener onto the car, so the buttons' click sound has somewhere to play.
  if (auto* links = s.FindObjectOfType<GameSceneLinks>(true)) links->gameObject().AddComponent<AudioListener>();
  if (menus.loading.root) menus.loading.root->AddComponent<LevelLoad>();
  // The mode buttons set the run starter's mode as well as the stored one.
  auto setMode = [](const Ref<Button>& button, GameMode mode) {
    if (!button) return;
    auto& set = button->gameObject().AddComponent<SetMode>();
    set.mode = mode;
    button->onClick.AddListener([ref = Ref<SetMode>(set)] {
      if (ref) ref->OnClick();
    });
  };
  setMode(menus.main.trafficMode, GameMode::Traffic);
  setMode(menus.main.driftMode, GameMode::Drift);
  setMode(menus.main.raceTrackMode, GameMode::RaceTrack);
  if (menus.main.root) {
    auto& platform = menus.main.root->AddComponent<SetActiveDependsOnPlatform>();
    if (menus.main.quit) platform.activateOnAndroid.emplace_back(menus.main.quit->gameObject());
  }
  // The shop opens through its button as a show-and-hide control.
  if (menus.main.garageRow)
    if (Button* open = ButtonNamed(*menus.main.garageRow, "Shop"))
      if (auto* shop = s.FindObjectOfType<ProductCheckerReference>(true); shop && shop->shopMenu) {
        auto& show = open->gameObject().AddComponent<NGUI_OnClick_Activate>();
        show.activate = {shop->shopMenu};
        show.activateOn = true;
        open->onClick.AddListener([ref = Ref<NGUI_OnClick_Activate>(show)] {
          if (ref) ref->OnClick();
        });
      }
  // A press on a garage button must not turn the garage camera as well.
  if (garage.screen.root)
    for (Button* b : garage.screen.root->GetComponentsInChildren<Button>(true))
      b->gameObject().AddComponent<buttondragblock>();
  if (garage.stage.camera) garage.stage.camera->AddComponent<EffectController>();
}

void WorldParts(Scene& s, const TrackWorlds& worlds, const Menus& menus) {
  const Ref<SceneObject> trackList = menus.main.trafficTracks.root;
  for (const TrackWorld& w : worlds.traffic) {
    // The menu's traffic density and speed reach every spawner through these.
    if (w.trafficGO) {
      w.trafficGO->AddComponent<TrafficSpeedCustomize>().trackSelector = trackList;
      w.trafficGO->AddComponent<TrafficVolumeCustomize>().trackSelector = trackList;
    }
  }
  for (const TrackWorld& w : worlds.drift) {
    if (!w.root) continue;
    SceneObject& under = s.CreateObject("UnderLot", &w.root->transform());
    under.transform().localPosition({0, -12, 0});
    under.AddComponent<BoxCollider>(Vector3{2000, 8, 2000}).isTrigger(true);
    under.AddComponent<CarResetUnderRoad>().yPosition = 1;
    // The floodlights light the lot by night and go out when the morning comes.
    for (NightObject* head : w.root->GetComponentsInChildren<NightObject>(true)) {
      auto& light = head->gameObject().AddComponent<Light>();
      light.range = 30;
      light.intensity = 1.2f;
      light.color = {1, 0.9f, 0.75f};
      head->gameObject().AddComponent<TimedLighting>();
    }
    // Cardboard boxes by the start: a touch knocks them out of the way for good.
    // Each sealed with a band of tape over its lid and down two sides, a shipping
    // label on the side towards the car, so it reads as a box and not a brown cube.
    auto cardboard = FlatMaterial("Cardboard", {0.62f, 0.46f, 0.3f});
    auto tape = FlatMaterial("PackingTape", {0.78f, 0.66f, 0.45f});
    auto label = FlatMaterial("ShippingLabel", {0.92f, 0.92f, 0.88f});
    for (int i = 0; i < 4; ++i) {
      SceneObject& box = PropBox(*w.root, "CardboardBox", {-6.0f + 4.0f * static_cast<float>(i), 0.4f, 12}, {0.8f, 0.8f, 0.8f}, cardboard);
      box.AddComponent<BoxCollider>(Vector3{0.8f, 0.8f, 0.8f});
      box.AddComponent<DestroyOnCollision>();
      PropBox(box, "Tape", {0, 0.005f, 0}, {0.16f, 0.8f, 0.82f}, tape);
      PropBox(box, "Label", {0.2f, 0.1f, -0.405f}, {0.22f, 0.16f, 0.01f}, label);
    }
  }
  const EnvironmentObjects& env = worlds.environment;
  if (env.clock) env.clock->gameObject().AddComponent<MorningTimeSignal>();
  for (const Ref<PostProcessVolume>& pp : {env.dayPP, env.nightPP})
    if (pp) pp->gameObject().AddComponent<PPGraphicsLevelDepended>();
}

void RunParts(Scene& s) {
  auto* run = s.FindObjectOfType<selectedgamecar>(true);
  if (!run) return;
  run->overtakes = {MakeWhooshClip(1), MakeWhooshClip(2), MakeWhooshClip(3)};
  // R puts the run's car back on the road (its target is the car, found when pressed).
  run->gameObject().AddComponent<resetCar>();
}

}  // namespace

void PlaceGameComponents(Scene& s, const Garage& garage, const TrackWorlds& worlds, const Menus& menus) {
  auto* launcher = s.FindObjectOfType<RunLauncher>(true);
  auto* start = s.FindObjectOfType<GameStart>(true);
  Popups(s, menus, launcher);
  if (start) RunInterfaceParts(s, *start);
  MenuParts(s, garage, menus);
  WorldParts(s, worlds, menus);
  RunParts(s);
  // Escape closes the newest pop-up; Escape or P pause the run.
  if (auto* links = s.FindObjectOfType<GameSceneLinks>(true)) {
    auto& keys = links->gameObject().AddComponent<BackKeys>();
    keys.pause = links->pause;
    keys.resume = s.FindObjectOfType<Resume>(true);
    keys.pauseMenu = menus.pause.root;
    if (auto* crash = s.FindObjectOfType<PlayerCrash>(true)) {
      keys.gameOverPanel = crash->gameOverPanel;
      if (links->pause) links->pause->gameOverPanel = crash->gameOverPanel;
    }
  }
}

}  // namespace tv::scene
