// A garage on a small stage: three cars whose ids and sort positions differ (so the
// two are never confused), drivable car templates from the vehicle package, and 100
// plain wheel sets.
#pragma once

#include <string>

#include "car/PlayerCarReferences.h"
#include "garage/CustomWheels.h"
#include "car/lights/PlayerLight.h"
#include "garage/carselector.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/resources/Resources.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/CarAssembly.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/SoundController.h"
#include "support/EngineFixture.h"

namespace tv::test {

// The constructor registers builders under the resource names of the cars and wheel sets, so the
// garage loads them by name. OpenGarage then connects a selector to its stage, buttons and labels
// and switches it on, which runs the set-up. A test that needs stored values at set-up must write
// them before it calls OpenGarage.
class GarageFixture : public EngineFixture {
 protected:
  static constexpr float kBottom = -0.45f;      // m, bottom point below the car's origin
  static constexpr float kSetRadius = 0.35f;    // m, the wheel sets' tyre size
  static constexpr float kSetWidth = 0.285f;
  static constexpr Vector3 kStage{10, 1, -3};   // the garage stage's position

  GarageFixture() {
    // Physics is installed before any car is built, because the cars carry rigid bodies.
    InstallPhysics(engine());
    // The folder does not exist, so the two texts loaded from the string below are the ones the
    // price panel shows.
    Localization& loc = Localization::Install(engine(), "/nonexistent");
    loc.LoadFromString("en", "price = \"Price\"\nno_money = \"Not enough coins\"\n");
    Resources& res = Resources::Of(engine());
    // The builders run later, when the garage asks for a car, so each captures its name by value;
    // the pointer stays valid because it points to a string literal. They ignore the parent
    // argument, which leaves it to the garage to place the car under its stage.
    for (const char* name : {"Alpha", "Bravo", "Charlie"})
      res.Register(std::string("PlayerCars/") + name,
                   [name](Scene& s, Transform*) -> SceneObject& { return MakeCar(s, name); });
    // The sets are numbered from 1. The number is captured by value because the loop variable is
    // gone when a builder runs.
    for (int n = 1; n <= 100; ++n)
      res.Register("CustomWheels/CustomWheel" + std::to_string(n),
                   [n](Scene& s, Transform*) -> SceneObject& { return MakeWheelSet(s, n); });
  }

  static SceneObject& MakeCar(Scene& s, const char* name) {
    SceneObject& car = vehicle::CreateCar(s, vehicle::CarSettings{}, {0, 0, 40}, 0, name);
    auto& refs = car.AddComponent<PlayerCarReferences>();
    auto child = [&](const char* n) -> SceneObject& { return s.CreateObject(n, &car.transform()); };
    refs.gameCarCamera = child("DriverCamera");
    refs.hands = child("Hands");
    refs.dashboard = child("Dashboard");
    // The seat starts inactive, unlike the camera, hands and dashboard above, so a test can see
    // the garage switch it on and the others off.
    refs.characterSpawnPosition = s.CreateObject("Seat", &car.transform(), false);
    SceneObject& bottom = child("Bottom");
    bottom.transform().localPosition({0, kBottom, 0});
    refs.bottomPoint = bottom;
    car.AddComponent<PlayerLight>();
    car.AddComponent<AudioListener>();
    return car;
  }

  static SceneObject& MakeWheelSet(Scene& s, int n) {
    SceneObject& set = s.CreateObject("CustomWheel" + std::to_string(n));
    auto& w = set.AddComponent<CustomWheels>();
    w.radius = kSetRadius;
    w.width = kSetWidth;
    // The pointers let one loop fill four separate fields, in the order front left, front right,
    // rear left, rear right.
    Ref<SceneObject>* slots[4] = {&w.frontLeftVisual, &w.frontRightVisual, &w.rearLeftVisual, &w.rearRightVisual};
    for (int i = 0; i < 4; ++i) *slots[i] = s.CreateObject("Rim" + std::to_string(n) + "_" + std::to_string(i), &set.transform());
    return set;
  }

  SceneObject& Obj(const char* name, bool active = true) { return scene().CreateObject(name, nullptr, active); }

  // The garage's object is switched on by the caller (that runs its set-up).
  carselector& MakeGarage() {
    // The object stays inactive while its fields are filled, because activating it runs the
    // set-up, which needs them.
    SceneObject& root = Obj("Garage", false);
    carselector& g = root.AddComponent<carselector>();
    // The stage is inactive too; the garage has to switch it on.
    SceneObject& stage = Obj("Stage", false);
    stage.transform().position(kStage);
    g.garage = stage;
    g.CarsParent = Obj("Cars");
    g.buyButton = Obj("Buy");
    g.selectButton = Obj("Select");
    g.customizeButton = Obj("Customize");
    g.priceGO = Obj("PricePanel");
    // carName refers to an object whose Text is looked up by Label, while priceValue and
    // wheelsName refer to the Text itself.
    SceneObject& name = Obj("CarName");
    name.AddComponent<Text>();
    g.carName = name;
    g.priceValue = Obj("Price").AddComponent<Text>();
    g.priceValue->text = "untouched";
    g.wheelsName = Obj("WheelsName").AddComponent<Text>();
    g.wheelColor = Obj("WheelColor");
    g.windowsMaterial = std::make_shared<Material>("Transparent", "Windows");
    g.wheelMaterial = std::make_shared<Material>("Standard", "Wheels");
    // Array order, ids and sort positions all differ.
    g.menuCars = {Entry("Charlie", 1000, 1, 2), Entry("Alpha", 0, 0, 0), Entry("Bravo", 500, 2, 1)};
    return g;
  }
  // The arguments end with the id and then the sort position, so Bravo's 500, 2, 1 means id 2 at
  // position 1. Each entry gets its own material, so painting one car leaves the others alone.
  static MenuCars Entry(const char* name, int cost, int id, int sort) {
    MenuCars e;
    e.gameCarResourcesName = name;
    e.cost = cost;
    e.material = std::make_shared<Material>("Standard", std::string(name) + "Paint");
    e.carID = id;
    e.carSortID = sort;
    return e;
  }
  carselector& OpenGarage() {
    carselector& g = MakeGarage();
    g.gameObject().SetActive(true);
    return g;
  }
  // The reference points into menuCars and holds only while that list is not resized. An unknown
  // id throws, which fails the test at once.
  static MenuCars& EntryById(carselector& g, int id) {
    for (auto& e : g.menuCars)
      if (e.carID == id) return e;
    throw std::runtime_error("no entry");
  }
  // A car must be on show. The result belongs to that car, so it has to be fetched again after
  // browsing or re-creating.
  static vehicle::Axles& AxlesOf(carselector& g) { return *g.selectedGameCar->GetComponent<vehicle::Axles>(); }
  static std::string Label(const Ref<SceneObject>& o) { return o->GetComponent<Text>()->text; }
};

// Each channel is checked on its own with EXPECT, so one call can report several wrong channels,
// each with the text that names the case.
inline void ExpectColor(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

}  // namespace tv::test
