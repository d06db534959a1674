#include "scene/game/BuildCameras.h"

#include "cameras/ButtonDragBlock.h"
#include "cameras/CameraBackView.h"
#include "cameras/CameraNguiButton.h"
#include "cameras/CameraPosition.h"
#include "cameras/CarCameraScript.h"
#include "cameras/CinematicCamera.h"
#include "cameras/DevCameraSwitch.h"
#include "cameras/FreeCameras.h"
#include "cameras/RotateCamera.h"
#include "environment/SkyDomeView.h"
#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "garage/carselector.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scene/garage/BuildGarage.h"
#include "scene/menus/MenuScreens.h"
#include "scene/menus/MenuWidgets.h"
#include "scoring/selectedgamecar.h"

namespace tv::scene {

namespace {

Camera& ViewCamera(SceneObject& o, float depth = 0) {
  auto& c = o.AddComponent<Camera>();
  c.fieldOfView = 60;
  c.nearClipPlane = 0.1f;
  c.farClipPlane = 900;
  c.depth = depth;
  o.AddComponent<SkyDomeView>();  // the sky is drawn behind whichever view is on
  return c;
}

// The fade that plays when a view is entered.
void FadeIn(SceneObject& o, const TexturePtr& white) {
  auto& f = o.AddComponent<CameraBackView>();
  f.fade = white;
  f.time = 0.6f;
}

void BuildFreeCameras(Scene& s, SceneObject& rig) {
  auto& freeCams = rig.AddComponent<DevCameraSwitch>();
  SceneObject& buggy = s.CreateObject("BuggyCam", nullptr, false);
  ViewCamera(buggy, 10);
  auto& follow = buggy.AddComponent<BuggyCam>();
  // Fixed viewpoints that ride along with the car: low at the front, beside it, overhead.
  SceneObject& views = s.CreateObject("BuggyViews", nullptr, true);
  struct View {
    const char* name;
    Vector3 at, euler;
  };
  for (const View& v : {View{"Bumper", {0, 0.5f, 3}, {5, 0, 0}}, View{"Side", {-4, 1.2f, 0.5f}, {8, 90, 0}},
                        View{"Above", {0, 12, -2}, {80, 0, 0}}}) {
    SceneObject& p = s.CreateObject(v.name, &views.transform());
    p.transform().localPosition(v.at);
    p.transform().localEulerAngles(v.euler);
    follow.cameraSwitchView.emplace_back(p);
  }
  SceneObject& look = s.CreateObject("MouseLook", nullptr, false);
  look.transform().localPosition({0, 2.2f, -6});
  look.transform().localEulerAngles({10, 0, 0});
  ViewCamera(look, 10);
  look.AddComponent<SS_MouseLook>();
  freeCams.cameras = {buggy, look};
  freeCams.rideWithCar = {views, look};
}

}  // namespace

void BuildCameras(Scene& s, const Garage& garage, const RunInterface& hud, selectedgamecar& run,
                  GameStart& gameStart) {
  const TexturePtr white = Texture::Solid(Color::white(), "Fade");

  // The chase camera: the run controller points it at the player's car.
  SceneObject& back = s.CreateObject("BackCamera", nullptr, false);
  ViewCamera(back);
  back.AddComponent<CarCameraScript>();
  FadeIn(back, white);
  run.backCamera = back;

  SceneObject& cinema = s.CreateObject("CinematicCamera", nullptr, false);
  ViewCamera(cinema);
  cinema.AddComponent<CinematicCamera>();
  FadeIn(cinema, white);

  // The drag area: the view's middle, clear of the driving controls below and the
  // icons on the right.
  if (SceneObject* hudRoot = hud.gameHud.get()) {
    SceneObject& area = MenuPanel(s, *hudRoot, "CameraDragArea", {0, 0.42f, 0.85f, 0.86f}, Color(0, 0, 0, 0));
    area.AddComponent<RotateCamera>();
  }

  // The two buttons on the top bar, left of the lives and the pause button.
  auto button = [&](SceneObject& parent, const char* name, Box box, const char* term, bool rear) -> CameraNguiButton& {
    Button& b = MenuButton(s, parent, name, box, term, menu_colors::kSecondary, 22);
    // The icon on the left, the caption beside it.
    if (auto* label = b.gameObject().transform().Find("Label")) {
      if (auto* rt = label->gameObject().GetComponent<RectTransform>()) rt->SetAnchors({0.4f, 0}, {0.96f, 1});
    }
    MenuIcon(s, b.gameObject(), "Icon", {0.05f, 0.15f, 0.4f, 0.85f},
             rear ? VectorIcon::Shape::RearView : VectorIcon::Shape::Camera);
    auto& c = b.gameObject().AddComponent<CameraNguiButton>();
    c.rearCameraButton = rear;
    b.onClick.AddListener([ref = Ref<CameraNguiButton>(c)] {
      if (ref) ref->Click();
    });
    return c;
  };
  CameraNguiButton* viewButton = nullptr;
  CameraNguiButton* rearButton = nullptr;
  if (SceneObject* top = hud.topBar.get()) {
    viewButton = &button(*top, "ViewButton", {0.755f, 0.1f, 0.86f, 0.9f}, "camera_view", false);
    rearButton = &button(*top, "RearViewButton", {0.64f, 0.1f, 0.745f, 0.9f}, "rear_view", true);
  }

  // The view chosen is applied as the run starts, whether or not the top bar shows yet
  // (the street-racing hint holds it back).
  SceneObject& rig = s.CreateObject("RunCameras", nullptr, false);
  auto& starter = rig.AddComponent<CameraNguiButton>();
  gameStart.objects = rig;
  rig.AddComponent<interiorcamera>().backCamera = back;
  for (CameraNguiButton* c : {viewButton, rearButton, &starter}) {
    if (!c) continue;
    c->backCamera = back;
    c->cinematicCamera = cinema;
    if (rearButton) c->rearCameraButtonGO = rearButton->gameObject();
  }
  BuildFreeCameras(s, rig);

  // The garage: a refit button, and no orbit drag while one of its buttons is held.
  if (SceneObject* screen = garage.screen.root.get()) {
    Button& refit = MenuButton(s, *screen, "RefitView", {0.87f, 0.7f, 0.99f, 0.77f}, "refit_view",
                               menu_colors::kSecondary, 22);
    auto& need = refit.gameObject().AddComponent<NeedUpdateCamera>();
    need.cameraPosition = garage.stage.fitter;
    refit.onClick.AddListener([ref = Ref<NeedUpdateCamera>(need)] {
      if (ref) ref->OnClick();
    });
    for (Button* b : screen->GetComponentsInChildren<Button>(true)) b->gameObject().AddComponent<buttondragblock>();
  }
}

}  // namespace tv::scene
