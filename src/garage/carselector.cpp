#include "garage/carselector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "car/PlayerCarReferences.h"
#include "car/lights/BrakeLights.h"
#include "car/lights/PlayerLight.h"
#include "cameras/CarBackCameraCorrector.h"
#include "car/dashboard/FlatOdometer.h"
#include "garage/CustomWheels.h"
#include "garage/GarageKeys.h"
#include "platform/services/Analytics.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "platform/resources/Resources.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/SoundController.h"
#include "run/DevMode.h"
#include "run/PlayerCarSlot.h"
#include "run/Progress.h"

namespace tv {

using namespace garage;

namespace {

constexpr const char* kSelectedCar = progress::SelectedCar.name;
constexpr const char* kCurrentCar = progress::CurrentCar.name;

// A stored colour channel, 0 to 1 as its slider writes it.
float Channel(const SettingsStore& store, const std::string& key, float defaultValue) {
  return GetFloatInRange(store, key, defaultValue, 0, 1);
}

}  // namespace

void carselector::Awake() { obj = this; }

MenuCars* carselector::EntryAtSort(int sortID) {
  for (MenuCars& e : menuCars)
    if (e.carSortID == sortID) return &e;
  return nullptr;
}

MenuCars* carselector::EntryWithId(int id) {
  for (MenuCars& e : menuCars)
    if (e.carID == id) return &e;
  return nullptr;
}

MenuCars* carselector::ShownEntry() {
  if (MenuCars* e = EntryAtSort(currentCar)) return e;
  if (menuCars.empty()) {
    Log::Warning("garage: the car list is empty", name());
    return nullptr;
  }
  // A sort position that the list does not hold: show the first car rather than none.
  MenuCars* first = &*std::min_element(menuCars.begin(), menuCars.end(),
                                       [](const MenuCars& a, const MenuCars& b) { return a.carSortID < b.carSortID; });
  Log::Warning("garage: no car at sort position " + std::to_string(currentCar) + "; showing the first car", name());
  currentCar = first->carSortID;
  return first;
}

void carselector::OnEnable() {
  SettingsStore& store = prefs();
  selectedCar = store.GetInt(kSelectedCar);
  points = Progress(store).Coins();
  if (MenuCars* e = EntryWithId(selectedCar)) {
    currentCar = e->carSortID;
  } else if (!menuCars.empty()) {
    // An id the list does not hold (a cloud copy from a bigger garage, a hand-edited
    // store): drive the first car, leaving the stored value as it is.
    currentCar = 0;
    MenuCars* first = ShownEntry();
    Log::Warning("garage: stored selectedcar " + std::to_string(selectedCar) + " is not in the car list; using car " +
                     std::to_string(first->carID),
                 name());
    selectedCar = first->carID;
  }
  store.SetInt(kCurrentCar, currentCar);
  carStatus = store.GetInt(StatusKey(selectedCar));
  SetActiveIfAlive(garage, true);
  CreateSelectedCar();
  ButtonsUpdate();
}

void carselector::Update() {
  RereadBalanceIfChanged();
  // Developer keys (--dev): P gives 100000 coins, O erases the settings store.
  if (!DevMode::On()) return;
  Input& in = input();
  if (in.GetKeyDown(KeyCode::P)) {
    points = Progress(prefs()).AddCoins(100000);
  }
  if (in.GetKeyDown(KeyCode::O)) {
    prefs().DeleteAll();
    Progress::Announce({.reloaded = true});
  }
}

void carselector::LateUpdate() { RereadBalanceIfChanged(); }

// The buttons and the price line depend on the balance: the bonus, the shop and the
// coin conversion all change it while the garage is on screen.
void carselector::RereadBalanceIfChanged() {
  if (!FlatOdometer::PointsRefreshDue(*this)) return;
  points = Progress(prefs()).Coins();
  ButtonsUpdate();
}

std::string carselector::Term(const char* term) { return Localization::Of(*this).Get(term); }

void carselector::NextCar() {
  const int count = static_cast<int>(menuCars.size());
  if (count == 0) return;
  currentCar = currentCar + 1 >= count ? 0 : currentCar + 1;
  MenuCars* e = ShownEntry();
  carStatus = prefs().GetInt(StatusKey(e->carID));
  CreateNotSelectedCar();
  ButtonsUpdate();
  prefs().SetInt(kCurrentCar, currentCar);
}

void carselector::PrevCar() {
  const int count = static_cast<int>(menuCars.size());
  if (count == 0) return;
  currentCar = currentCar - 1 < 0 ? count - 1 : currentCar - 1;
  MenuCars* e = ShownEntry();
  carStatus = prefs().GetInt(StatusKey(e->carID));
  CreateNotSelectedCar();
  ButtonsUpdate();
  prefs().SetInt(kCurrentCar, currentCar);
}

void carselector::BuyCar() {
  MenuCars* e = ShownEntry();
  if (!e) return;
  SettingsStore& store = prefs();
  Progress progress(store);
  points = progress.Coins();
  if (store.GetInt(StatusKey(e->carID)) == 1) {
    // Already owned (a second tap before the buttons changed): never charge twice.
    carStatus = 1;
    SelectCar();
    return;
  }
  if (points < e->cost) {
    // The buy button is shown only when the balance covers the price; a call that
    // comes anyway must not leave a negative balance.
    Log::Warning("garage: " + std::to_string(points) + " coins do not cover car " + std::to_string(e->carID) +
                     " at " + std::to_string(e->cost),
                 name());
    ButtonsUpdate();
    return;
  }
  // Balance, status and selection are all stored before anything else can look at them.
  progress.BuyCar(StatusKey(e->carID), e->cost, e->carID);
  carStatus = 1;
  selectedCar = e->carID;
  points = progress.Coins();
  Analytics::Of(engine()).LogEvent("purchase", {{"item", "car"}, {"id", e->carID}, {"coins", e->cost}});
  ButtonsUpdate();
}

void carselector::SelectCar() {
  MenuCars* e = ShownEntry();
  if (!e) return;
  Progress(prefs()).SelectCar(e->carID);
  selectedCar = e->carID;
  ButtonsUpdate();
}

void carselector::SetSelectedCarBySortID(int sortID) {
  if (MenuCars* e = EntryAtSort(sortID))
    selectedCar = e->carID;
  else
    Log::Warning("garage: no car at sort position " + std::to_string(sortID), name());
}

void carselector::ButtonsUpdate() {
  MenuCars* e = ShownEntry();
  if (!e) return;
  const ButtonState s = ButtonsFor(e->carSortID, e->carID, selectedCar, carStatus, points, e->cost);
  SetActiveIfAlive(buyButton, s.buy);
  SetActiveIfAlive(selectButton, s.select);
  SetActiveIfAlive(customizeButton, s.customize);
  SetActiveIfAlive(priceGO, s.pricePanel);
  SetActiveIfAlive(selectedMark, e->carID == selectedCar);
  ShowCarDetails(*e, s);
  if (s.setPrice && priceValue) {
    std::string line = Term("price") + ": " + std::to_string(e->cost);
    if (s.noMoney) line += "\n" + Term("no_money");
    priceValue->text = std::move(line);
  }
}

void carselector::ShowCarDetails(MenuCars& e, const ButtonState& s) {
  if (carTitle) {
    const std::string term = "car_" + e.gameCarResourcesName;
    carTitle->text = Localization::Of(*this).Has(term) ? Term(term.c_str()) : e.gameCarResourcesName;
  }
  if (!carDetails) return;
  std::string line;
  if (e.settings) {
    if (!e.figures) e.figures = vehicle::ComputeCarFigures(*e.settings);
    const vehicle::CarFigures& f = *e.figures;
    line = std::to_string(std::lround(f.powerKw)) + " " + Term("unit_kw") + ", " +
           std::to_string(std::lround(f.topSpeedKmh)) + " " + Term("unit_kmh");
    if (f.zeroTo100s > 0) {
      char seconds[16];
      std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(f.zeroTo100s));
      line += "\n" + Term("garage_zero_to_100") + ": " + seconds + " " + Term("unit_s");
    }
  }
  // An owned car that is not the one driven says so (the driven one has its mark, one
  // not owned its price).
  if (s.select) line += (line.empty() ? "" : "\n") + Term("garage_owned");
  carDetails->text = std::move(line);
}

void carselector::CreateSelectedCar() {
  const int stored = prefs().GetInt(kSelectedCar);
  MenuCars* e = EntryWithId(stored);
  if (!e) {
    currentCar = 0;
    e = ShownEntry();
    if (!e) return;
    Log::Warning("garage: stored selectedcar " + std::to_string(stored) + " is not in the car list; showing car " +
                     std::to_string(e->carID),
                 name());
  }
  currentCar = e->carSortID;
  CreateCar(*e);
}

void carselector::ShowSelectedCar() {
  const int stored = prefs().GetInt(kSelectedCar);
  // A stored id the list does not hold drives the fallback car CreateSelectedCar picks.
  const int wanted = EntryWithId(stored) ? stored : selectedCar;
  if (selectedGameCar && shownCarId == wanted) return;
  CreateSelectedCar();
  carStatus = prefs().GetInt(StatusKey(selectedCar));
  ButtonsUpdate();
}

bool carselector::ShowsSelectedCar() const { return selectedGameCar && shownCarId == selectedCar; }

bool carselector::ShownCarOwned() {
  const MenuCars* e = ShownEntry();
  return e && (e->carSortID == 0 || prefs().GetInt(StatusKey(e->carID)) == 1);
}

void carselector::CreateNotSelectedCar() {
  if (MenuCars* e = ShownEntry()) CreateCar(*e);
}

void carselector::CreateCar(MenuCars& entry) {
  SettingsStore& store = prefs();
  // 1. The previous car goes, and its skid marks (which live outside its tree) with it.
  if (selectedGameCar) {
    if (auto* dyn = selectedGameCar->GetComponent<vehicle::CarDynamics>(); dyn && dyn->skidmarks)
      scene().Destroy(*dyn->skidmarks);
    scene().Destroy(*selectedGameCar);
    selectedGameCar.reset();
    PlayerCarSlot::Clear();
  }
  // 2. The template, at its own position and rotation.
  SceneObject* car = Resources::Of(engine()).Instantiate("PlayerCars/" + entry.gameCarResourcesName, scene());
  if (!car) {
    Log::Error("garage: car " + std::to_string(entry.carID) + " has no template 'PlayerCars/" +
                   entry.gameCarResourcesName + "'",
               name());
    return;
  }
  selectedGameCar = car;
  shownCarId = entry.carID;
  // 3. Body paint; an absent channel is the car's own, so the garage's cars differ.
  const int id = entry.carID;
  if (entry.material)
    entry.material->SetColor("_Color", {Channel(store, ColorKey(id, 'r', "c"), entry.paint.r),
                                        Channel(store, ColorKey(id, 'g', "c"), entry.paint.g),
                                        Channel(store, ColorKey(id, 'b', "c"), entry.paint.b), 1});
  // 4. "k/N".
  if (carName)
    if (Text* t = carName->GetComponent<Text>())
      t->text = std::to_string(entry.carSortID + 1) + "/" + std::to_string(menuCars.size());
  // 5. Remembered wheel models belonged to the car just destroyed.
  if (originalWheelFL) {
    originalWheelFL.reset();
    originalWheelFR.reset();
    originalWheelRL.reset();
    originalWheelRR.reset();
  }
  // 6.
  SetSuspensionTravel();
  SetWheels();
  // 7.
  Transform& t = car->transform();
  initialPosition = t.position();
  // 8. On the stage floor: the lowest point on the floor, lifted by a third of the
  // front suspension travel so the car settles onto its springs.
  auto* refs = car->GetComponent<PlayerCarReferences>();
  auto* axles = car->GetComponent<vehicle::Axles>();
  if (garage) {
    const Vector3 g = garage->transform().position();
    const float bottom = refs && refs->bottomPoint ? refs->bottomPoint->transform().localPosition().y : 0.0f;
    const float travel = axles ? axles->wheel(0).suspensionTravel : 0.0f;
    t.position({g.x, g.y - bottom + travel / 3, g.z});
    t.SetParent(&garage->transform(), true);
  }
  // 9. The rear lamps glow at half on the stage.
  if (auto* rear = car->GetComponent<BrakeLights>()) rear->BrakeLightTurnOff(true);
  // 10.
  if (refs) {
    gameCarCamera = refs->gameCarCamera;
    hands = refs->hands;
    dashboard = refs->dashboard;
    character = refs->characterSpawnPosition;
  } else {
    Log::Warning("garage: car '" + entry.gameCarResourcesName + "' has no PlayerCarReferences", name());
    gameCarCamera.reset();
    hands.reset();
    dashboard.reset();
    character.reset();
  }
  PlayerCarSlot::Fill(*car, gameCarCamera, hands, character, dashboard);
  // 11.
  SetActiveIfAlive(hands, false);
  SetActiveIfAlive(character, true);
  SetActiveIfAlive(gameCarCamera, false);
  SetActiveIfAlive(dashboard, false);
  // 12. It may settle on its springs, but neither roll off nor slide.
  if (auto* body = car->GetComponent<RigidBody>())
    body->constraints(Constraints::FreezePositionX | Constraints::FreezePositionZ);
  // 13. The stage is silent and uses the garage's own camera.
  if (auto* listener = car->GetComponentInChildren<AudioListener>(true)) listener->enabled(false);
  if (auto* corrector = car->GetComponentInChildren<CarBackCameraCorrector>(true)) corrector->enabled(false);
  if (auto* sound = car->GetComponent<vehicle::SoundController>()) sound->enabled(false);
  // 14.
  car->SetActive(true);
}

int carselector::StoredWheel(int id) {
  const int n = prefs().GetInt(WheelKey(id));
  if (n < 0 || n > kWheelSets) {
    Log::Warning("garage: stored wheel set " + std::to_string(n) + " of car " + std::to_string(id) +
                     " is outside 0.." + std::to_string(kWheelSets) + "; fitting the car's own wheels",
                 name());
    return 0;
  }
  return n;
}

Ref<SceneObject>& carselector::Remembered(int wheel) {
  switch (wheel) {
    case 0: return originalWheelFL;
    case 1: return originalWheelFR;
    case 2: return originalWheelRL;
    default: return originalWheelRR;
  }
}

void carselector::SetWheels() {
  MenuCars* e = ShownEntry();
  if (!e) return;
  int n = StoredWheel(e->carID);
  if (wheelsName) wheelsName->text = std::to_string(n) + "/" + std::to_string(kWheelSets);
  vehicle::Axles* axles = selectedGameCar ? selectedGameCar->GetComponent<vehicle::Axles>() : nullptr;

  if (n != 0 && axles) {
    SceneObject* set = Resources::Of(engine()).Instantiate("CustomWheels/CustomWheel" + std::to_string(n), scene());
    CustomWheels* wheels = set ? set->GetComponent<CustomWheels>() : nullptr;
    if (!wheels) {
      if (set) {
        Log::Warning("garage: wheel set " + std::to_string(n) + " has no CustomWheels", name());
        scene().Destroy(*set);
      }
      n = 0;  // keep (or put back) the car's own wheels
    } else {
      SetActiveIfAlive(wheelColor, true);
      if (!originalWheelFL)
        for (int i = 0; i < 4; ++i) Remembered(i) = axles->wheel(i).model;
      const float setWidth = wheels->width > 0 ? wheels->width : 1.0f;
      const float setRadius = wheels->radius > 0 ? wheels->radius : 1.0f;
      for (int i = 0; i < 4; ++i) {
        Ref<SceneObject> v = wheels->visual(i);
        vehicle::Wheel& w = axles->wheel(i);
        if (!v || !w.model) continue;
        Transform& vt = v->transform();
        Transform& mt = w.model->transform();
        // The visual takes the wheel's frame, then its place and the car's tyre size.
        vt.SetParent(mt.parent(), false);
        vt.position(mt.position());
        const Vector3 s = vt.localScale();
        const float byRadius = w.radius / setRadius;
        vt.localScale({s.x * w.width / setWidth, s.y * byRadius, s.z * byRadius});
        if (w.model != Remembered(i)) scene().Destroy(*w.model);  // an earlier custom visual
        w.model = v;
        w.modelTransform = v;
        SetActiveIfAlive(Remembered(i), false);
      }
      scene().Destroy(*set);  // its visuals now live on the car
    }
  }
  if (n == 0) {
    if (originalWheelFL && axles) {
      for (int i = 0; i < 4; ++i) {
        Ref<SceneObject>& own = Remembered(i);
        if (!own) continue;
        vehicle::Wheel& w = axles->wheel(i);
        own->SetActive(true);
        if (w.model && w.model != own) scene().Destroy(*w.model);
        w.model = own;
        w.modelTransform = own;
      }
    }
    SetActiveIfAlive(wheelColor, false);
  }
  SetNewWheelColor();
  SetNewWindowsColor();
  SetLightsColor();
}

void carselector::NextWheel() {
  MenuCars* e = ShownEntry();
  if (!e) return;
  prefs().SetInt(WheelKey(e->carID), NextWheelIndex(StoredWheel(e->carID)));
  SetWheels();
}

void carselector::PrevWheel() {
  MenuCars* e = ShownEntry();
  if (!e) return;
  prefs().SetInt(WheelKey(e->carID), PrevWheelIndex(StoredWheel(e->carID)));
  SetWheels();
}

void carselector::SetNewColor(Color colour) {
  MenuCars* e = EntryWithId(selectedCar);
  if (!e) {
    Log::Warning("garage: no car with id " + std::to_string(selectedCar) + " to paint", name());
    return;
  }
  if (e->material) e->material->SetColor("_Color", colour);
  e->color = colour;
}

void carselector::SetNewWheelColor() {
  MenuCars* e = ShownEntry();
  if (!e || !wheelMaterial) return;
  const SettingsStore& store = prefs();
  const int id = e->carID;
  wheelMaterial->SetColor("_Color", {Channel(store, ColorKey(id, 'r', "w"), 1), Channel(store, ColorKey(id, 'g', "w"), 1),
                                     Channel(store, ColorKey(id, 'b', "w"), 1), 1});
  const float shine = 0.7f * Channel(store, ColorKey(id, 'a', "w"), 1);
  wheelMaterial->SetColor("_SpecColor", {shine, shine, shine, shine});
}

void carselector::SetNewWindowsColor() {
  MenuCars* e = ShownEntry();
  if (!e || !windowsMaterial) return;
  const SettingsStore& store = prefs();
  const int id = e->carID;
  windowsMaterial->SetColor("_Color", {Channel(store, ColorKey(id, 'r', "windows"), 0),
                                       Channel(store, ColorKey(id, 'g', "windows"), 0),
                                       Channel(store, ColorKey(id, 'b', "windows"), 0),
                                       Channel(store, ColorKey(id, 'a', "windows"), 0.3f)});
}

void carselector::SetLightsColor() {
  MenuCars* e = ShownEntry();
  if (!e || !selectedGameCar) return;
  auto* lamps = selectedGameCar->GetComponent<PlayerLight>();
  if (!lamps) return;
  const SettingsStore& store = prefs();
  const int id = e->carID;
  lamps->headLightsColorCorrector = {Channel(store, ColorKey(id, 'r', "light"), 1),
                                     Channel(store, ColorKey(id, 'g', "light"), 1),
                                     Channel(store, ColorKey(id, 'b', "light"), 1), 1};
  lamps->ModifyHeadlightColor();
}

void carselector::SetSuspensionTravel() {
  MenuCars* e = ShownEntry();
  if (!e || !selectedGameCar) return;
  auto* axles = selectedGameCar->GetComponent<vehicle::Axles>();
  if (!axles) return;
  // The slider's range; a larger offset lifts the body off its wheels.
  axles->frontAxle.suspensionTravelOffset = GetFloatInRange(prefs(), FrontSuspensionKey(e->carID), 0, -0.1f, 0.1f);
  axles->rearAxle.suspensionTravelOffset = GetFloatInRange(prefs(), RearSuspensionKey(e->carID), 0, -0.1f, 0.1f);
  axles->updateAxleParams = true;
}

void carselector::UpdateCharacter() {
  auto* refs = selectedGameCar ? selectedGameCar->GetComponent<PlayerCarReferences>() : nullptr;
  if (!refs) return;
  refs->CreateCharacter();
  character = refs->characterSpawnPosition;
}

}  // namespace tv
