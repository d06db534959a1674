// The player cars' data, their templates and the wheel sets, and the whole garage
// built from the real data: the car on show settles on the stage floor.
#include <algorithm>
#include <cmath>
#include <set>

#include "cameras/CameraClearsToFog.h"
#include "cameras/CameraDrawsEveryOtherFrame.h"
#include "car/MobileCarController.h"
#include "car/PlayerCarReferences.h"
#include "car/dashboard/DashBoard.h"
#include "garage/CustomWheels.h"
#include "car/lights/LightButtons.h"
#include "car/lights/PlayerLight.h"
#include "garage/carselector.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"
#include "platform/resources/Resources.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/Drivetrain.h"
#include "scene/cars/CarBodyMesh.h"
#include "scene/cars/CarLoft.h"
#include "scene/cars/CustomWheelTemplates.h"
#include "scene/cars/PlayerCarData.h"
#include "scene/garage/BuildGarage.h"
#include "platform/base/math/Mathf.h"
#include "support/EngineFixture.h"

namespace tv::test {
namespace {

// Checks the player cars from the data up: the car list, the body meshes and the wheel styles
// through plain function calls, then templates made in an engine with physics and texts, and last
// the whole garage. The template tests must register cars or wheel sets before Resources can make
// them by name; BuildGarage needs no such call from the test. Much of what is expected, such as
// names, prices and the number of cars, comes from the data directory named here, so a change to
// that data can fail a test with the code untouched.
const std::string kCars = std::string(TREVOLANT_DATA_DIR) + "/cars";

TEST(PlayerCarData, TheShippedListIsSixDistinctCarsWithAFreeStarter) {
  // Marks a place in the log, so messages left by earlier tests are not counted against this load.
  const uint64_t mark = Log::Mark();
  const scene::GarageData d = scene::LoadGarageData(kCars);
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning) + Log::CountSince(mark, LogLevel::Error), 0u)
      << (Log::Since(mark).empty() ? "" : Log::Since(mark).front().message);
  ASSERT_GE(d.cars.size(), 6u);
  std::string why;
  EXPECT_TRUE(scene::ValidCarList(d.cars, &why)) << why;
  std::set<float> masses, powers, torques;
  std::set<int> layouts;
  for (const auto& c : d.cars) {
    // The car in sort position 0 is the starter: it must have id 0 and cost nothing, while the
    // others must have a price.
    if (c.sort == 0) {
      EXPECT_EQ(c.id, 0);
      EXPECT_EQ(c.price, 0);
    } else {
      EXPECT_GT(c.price, 0) << c.name;
    }
    // Ties each list entry to its settings: a file read for the wrong car would carry another
    // name.
    EXPECT_EQ(c.settings.name, c.name);
    masses.insert(c.settings.body.mass);
    powers.insert(c.settings.motor.maxPower);
    torques.insert(c.settings.motor.maxTorque);
    layouts.insert(static_cast<int>(c.settings.drive.layout));
    EXPECT_GT(c.settings.motor.maxPower, 0);
    EXPECT_GE(c.settings.gearbox.ratios.size(), 6u) << c.name;
  }
  // A set drops duplicates, so its size equals the number of cars only when no two weigh the same.
  // Cars left at the default settings would fall together into one entry.
  EXPECT_EQ(masses.size(), d.cars.size()) << "settings files were read, not left at the defaults";
  EXPECT_EQ(powers.size(), d.cars.size());
  EXPECT_EQ(torques.size(), d.cars.size());
  EXPECT_EQ(layouts.size(), 3u) << "front, rear and all-wheel drive are all offered";
  // Dearer cars are stronger.
  std::vector<const scene::PlayerCarSpec*> bySort(d.cars.size());
  // Uses the sort position as an index, which needs the positions to run from 0 to one less than
  // the number of cars without repeats. A gap would leave a null pointer for the loop below.
  for (const auto& c : d.cars) bySort[static_cast<size_t>(c.sort)] = &c;
  for (size_t i = 1; i < bySort.size(); ++i) EXPECT_GT(bySort[i]->price, bySort[i - 1]->price);
  // The dearest car needs more than four times the starter's power: against a starter of 50 it
  // would have to exceed 200.
  EXPECT_GT(bySort.back()->settings.motor.maxPower, bySort.front()->settings.motor.maxPower * 4);
}

TEST(PlayerCarData, ABrokenListFallsBackToTheBuiltInCars) {
  struct Case {
    const char* what;
    const char* toml;
    const char* message;
  };
  // Each list breaks one thing. In the first, for example, the sort positions 0 and 1 are fine and
  // just the id repeats; in the third, id 5 lies outside the 0 to 1 that two cars allow.
  const Case cases[] = {
      {"id twice", "[[car]]\nname='A'\nid=0\nsort=0\n[[car]]\nname='B'\nid=0\nsort=1\n", "used twice"},
      {"starter not id 0", "[[car]]\nname='A'\nid=1\nsort=0\n[[car]]\nname='B'\nid=0\nsort=1\n", "sort position 0"},
      {"id past the end", "[[car]]\nname='A'\nid=0\nsort=0\n[[car]]\nname='B'\nid=5\nsort=1\n", "outside"},
      {"not TOML", "[[car]\nname=", "cannot parse"},
  };
  for (const Case& c : cases) {
    const uint64_t mark = Log::Mark();
    const scene::GarageData d = scene::ParseGarageData(c.toml, kCars, "test.toml");
    // One bad entry replaces the whole list with the built-in cars; the good entry beside it is
    // not kept.
    EXPECT_EQ(d.cars.size(), scene::DefaultGarageData().cars.size()) << c.what;
    EXPECT_TRUE(scene::ValidCarList(d.cars)) << c.what;
    EXPECT_TRUE(Log::ContainsSince(mark, c.message)) << c.what;
  }
  // A good two-car list is taken as it is.
  const scene::GarageData ok =
      scene::ParseGarageData("[[car]]\nname='A'\nid=0\nsort=0\n[[car]]\nname='B'\nid=1\nsort=1\nprice=10\n", kCars, "t");
  // Two cars prove that the given list was used, and the price proves that its values were read.
  ASSERT_EQ(ok.cars.size(), 2u);
  EXPECT_EQ(ok.cars[1].price, 10);
}

TEST(CarBody, EveryCarsBodyIsFineEnoughToDentFacesOutAndHasItsParts) {
  const scene::GarageData d = scene::LoadGarageData(kCars);
  for (const scene::PlayerCarSpec& spec : d.cars) {
    SCOPED_TRACE(spec.name);
    scene::LoftInput in;
    // Size and shape come from the car's data; the ground line and wheel places below are fixed
    // for the test.
    in.size = spec.settings.body.size;
    in.shape = spec.shape;
    in.bottomY = -0.3f;
    // Puts the axles 32% of the length either side of the middle: at 1.28 and -1.28 for a body 4
    // long.
    in.frontAxleZ = in.size.z * 0.32f;
    in.rearAxleZ = -in.size.z * 0.32f;
    in.wheelCentreY = -0.45f + 0.33f;
    const scene::CarBodyMeshes m = scene::BuildCarBody(in);
    const size_t n = m.body->vertices.size();
    RecordProperty("body_vertices_" + spec.name, static_cast<int>(n));
    // A dent moves vertices, so too few would bend in coarse folds; the upper limit keeps the mesh
    // from growing without notice.
    EXPECT_GE(n, 2000u);
    EXPECT_LE(n, 10000u);
    const Bounds& b = m.body->bounds();
    // The top is the ground line plus the height: a body 1.4 high from -0.3 ends at 1.1.
    EXPECT_NEAR(b.max().y, in.bottomY + in.size.y, 0.02f);
    EXPECT_NEAR(b.size().z, in.size.z, 0.02f);
    // The width has just an upper limit here, so a shape may stay narrower than its nominal size.
    EXPECT_LE(b.size().x, in.size.x + 1e-3f);
    EXPECT_GE(b.min().y, in.bottomY - 1e-3f);
    // Smooth normals that face out: away from the body's middle line nearly everywhere.
    int outward = 0;
    for (size_t i = 0; i < n; ++i) {
      const Vector3 v = m.body->vertices[i];
      // Cuts the lengthwise part to a quarter, or a long body's ends would outweigh its sides. At
      // (0.9, 0, 2) with the normal (0.9, 0, -0.4), full length gives 0.81 - 0.8 = 0.01, a quarter
      // gives 0.81 - 0.2 = 0.61.
      const Vector3 fromAxis{v.x, v.y - b.center.y, v.z * 0.25f};
      outward += Vector3::Dot(m.body->normals[i], fromAxis) > 0;
      // A normal that is not a number would merely count as not facing out above, and a few could
      // hide within the tenth allowed below. This stops at the first one with a broken x.
      ASSERT_TRUE(std::isfinite(m.body->normals[i].x));
    }
    EXPECT_GT(outward, static_cast<int>(n * 0.9));
    // More than three vertices means that each part has at least the corners of a four-sided
    // panel.
    for (const scene::CarPart* p : {&m.windscreen, &m.rearWindow, &m.windowL, &m.windowR, &m.doorL, &m.doorR,
                                    &m.bumperF, &m.bumperR, &m.headL, &m.headR, &m.tailL, &m.tailR})
      EXPECT_GT(p->mesh->vertices.size(), 3u) << p->mesh->name();
    // The pane sits in the shell's side, the door at the side's hinge.
    EXPECT_LT(m.windowL.at.x, 0);
    EXPECT_GT(m.windowR.at.x, 0);
    // Forward is +z, so the windscreen must lie ahead of the rear window.
    EXPECT_GT(m.windscreen.at.z, m.rearWindow.at.z);
    EXPECT_NEAR(std::fabs(m.doorL.at.x), in.size.x * 0.5f, 1e-4f);
    // Distant versions are cheaper step by step.
    size_t previous = n;
    // Starts from the full body's count, so level 0 must already be cheaper than the body itself.
    // After the loop, previous holds the count of the coarsest level.
    for (int level = 0; level < 3; ++level) {
      const size_t lod = scene::BuildCarLod(in, level)->vertices.size();
      EXPECT_LT(lod, previous) << "level " << level;
      previous = lod;
    }
    EXPECT_LT(previous, 300u);
  }
}

// The tail and the nose round off alike on every side, into flat end panels. Drawn
// in towards a point instead, the wide sides slope less than the low top and bottom,
// and where they meet on the diagonals the end shaded as an X.
TEST(CarBody, BothEndsRoundOffAlikeOnEverySide) {
  const scene::GarageData d = scene::LoadGarageData(kCars);
  for (const scene::PlayerCarSpec& spec : d.cars) {
    SCOPED_TRACE(spec.name);
    scene::LoftInput in;
    in.size = spec.settings.body.size;
    in.shape = spec.shape;
    scene::LoftProfile pf;
    const scene::LoftGrid g = scene::LoftLowerBody(in, pf);
    // Per row of quads: the top's middle (highest) and the right side's middle (widest).
    std::vector<scene::LoftQuad> top(static_cast<size_t>(g.rows)), side(static_cast<size_t>(g.rows));
    // Column 0 seeds each row, so no quad is compared with an empty entry. This relies on a row's
    // column 0 being visited first; later it would overwrite a better find.
    scene::ForEachQuad(g, [&](const scene::LoftQuad& q) {
      scene::LoftQuad& t = top[static_cast<size_t>(q.row)];
      scene::LoftQuad& r = side[static_cast<size_t>(q.row)];
      if (q.col == 0 || q.centre.y > t.centre.y) t = q;
      if (q.col == 0 || q.centre.x > r.centre.x) r = q;
    });
    // Takes four rows from each end: with g.rows at 40 these are rows 0 to 3 and 35 to 38.
    for (int row : {0, 1, 2, 3, g.rows - 5, g.rows - 4, g.rows - 3, g.rows - 2}) {
      const size_t i = static_cast<size_t>(row);
      // Compares how far top and side have turned towards the end at the same row. The sign counts
      // too, so a top leaning forwards beside a side leaning backwards fails.
      EXPECT_NEAR(top[i].normal.z, side[i].normal.z, 0.15f) << "row " << row;
      // In a unit normal, 0.3 along z is a turn of about 17 degrees; without this check, two flat
      // surfaces would agree above and pass.
      EXPECT_GT(std::fabs(side[i].normal.z), 0.3f) << "row " << row << " still turns towards the end";
    }
  }
}

TEST(WheelSets, StylesVaryAndStayWithinTheirRanges) {
  std::set<int> styles, spokes;
  std::set<std::pair<int, int>> looks;
  // Sets are numbered from 1 to 100, the same numbers that end their resource names.
  for (int n = 1; n <= 100; ++n) {
    const scene::WheelSetStyle s = scene::WheelSetStyleFor(n);
    EXPECT_GE(s.radius, 0.32f);
    EXPECT_LE(s.radius, 0.39f);
    EXPECT_GE(s.width, 0.22f);
    EXPECT_LE(s.width, 0.32f);
    EXPECT_GE(s.spokes, 3);
    EXPECT_LE(s.spokes, 12);
    styles.insert(static_cast<int>(s.style));
    spokes.insert(s.spokes);
    looks.insert({static_cast<int>(s.style), s.spokes});
    // The style must depend on the number alone. The template test below asks for it again to
    // check the size of a set that is already built.
    const scene::WheelSetStyle again = scene::WheelSetStyleFor(n);
    EXPECT_EQ(again.radius, s.radius);
    EXPECT_EQ(again.spokes, s.spokes);
  }
  EXPECT_EQ(styles.size(), 4u);
  EXPECT_GE(spokes.size(), 8u);
  // Four styles with 3 to 12 spokes allow 40 pairs, and at least 25 of them must turn up.
  EXPECT_GE(looks.size(), 25u);
}

class PlayerCarTemplates : public EngineFixture {
 protected:
  // Runs before any test body, so the cars find physics and the texts in place when they are made.
  PlayerCarTemplates() {
    InstallPhysics(engine());
    Localization::Install(engine(), TREVOLANT_DATA_DIR);
  }
};

TEST_F(PlayerCarTemplates, EveryCarBuildsWithItsPartsAndSharedGlass) {
  const scene::GarageData d = scene::LoadGarageData(kCars);
  // The catalogue returned here holds the materials that the cars are drawn with, which the
  // identity checks below compare against.
  const scene::PlayerCarCatalog cat = scene::RegisterPlayerCars(engine(), d);
  Resources& res = Resources::Of(engine());
  EXPECT_EQ(res.Names("PlayerCars/").size(), d.cars.size());
  EXPECT_EQ(res.Names("CustomWheels/CustomWheel").size(), 100u);
  for (const scene::PlayerCarSpec& spec : d.cars) {
    SceneObject* car = res.Instantiate("PlayerCars/" + spec.name, scene());
    ASSERT_NE(car, nullptr) << spec.name;
    EXPECT_TRUE(car->CompareTag("Player"));
    EXPECT_NE(car->GetComponent<RigidBody>(), nullptr);
    // Follows the mass and power from the settings file through to the components of the finished
    // car.
    EXPECT_FLOAT_EQ(car->GetComponent<RigidBody>()->mass(), spec.settings.body.mass);
    EXPECT_NE(car->GetComponent<MobileCarController>(), nullptr);
    auto* drive = car->GetComponent<vehicle::Drivetrain>();
    ASSERT_NE(drive, nullptr);
    EXPECT_FLOAT_EQ(drive->baseMaxPower, spec.settings.motor.maxPower) << spec.name;
    auto* refs = car->GetComponent<PlayerCarReferences>();
    ASSERT_NE(refs, nullptr);
    ASSERT_TRUE(refs->dashboard);
    EXPECT_NE(refs->dashboard->GetComponent<DashBoard>(), nullptr) << "the run start sets its speedometer mode";
    for (const Ref<SceneObject>* r : {&refs->gameCarCamera, &refs->hands, &refs->dashboard, &refs->bottomPoint,
                                      &refs->characterSpawnPosition})
      EXPECT_TRUE(*r) << spec.name;
    // The wheels stand on the road the bottom point marks.
    auto& axles = *car->GetComponent<vehicle::Axles>();
    const float ground = refs->bottomPoint->transform().position().y;
    for (int i = 0; i < 4; ++i) {
      const vehicle::Wheel& w = axles.wheel(i);
      ASSERT_TRUE(w.model);
      // The hub's height less the radius is where the tyre touches: a hub at 0.33 with a radius of
      // 0.33 touches at 0.
      EXPECT_NEAR(w.model->transform().position().y - w.radius, ground, 1e-4f) << spec.name << " wheel " << i;
      // Wheels 0 and 1 are the front pair, 2 and 3 the rear; even numbers are on the left.
      EXPECT_FLOAT_EQ(w.radius, i < 2 ? spec.settings.front.wheelRadius : spec.settings.rear.wheelRadius);
      EXPECT_EQ(w.model->transform().position().x < car->transform().position().x, i % 2 == 0) << "left wheels at -x";
    }
    EXPECT_NEAR(ground, 0, 0.05f) << "the template stands on the road at the origin";
    for (const char* pane : {"Windows/Windscreen", "Windows/RearWindow", "Windows/WindowL", "Windows/WindowR"}) {
      const Transform* t = car->transform().Find(pane);
      ASSERT_NE(t, nullptr) << pane;
      // Compares the material objects themselves, not their looks: an equal copy per pane would
      // fail.
      EXPECT_EQ(t->gameObject().GetComponent<MeshRenderer>()->sharedMaterial(), cat.materials.windows) << pane;
    }
    auto* body = car->transform().Find("Body")->gameObject().GetComponent<MeshRenderer>();
    const MenuCars* entry = nullptr;
    // Matched by car id, since nothing here promises that the menu list keeps the order of the
    // data.
    for (const MenuCars& e : cat.menuCars)
      if (e.carID == spec.id) entry = &e;
    ASSERT_NE(entry, nullptr);
    // It has to be the same object, or a colour chosen in the garage would change a material that
    // the body does not use.
    EXPECT_EQ(body->sharedMaterial(), entry->material) << "the garage paints what the car draws with";
    auto* tint = car->GetComponent<PlayerLight>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->frontLenses.size(), 2u);
    ASSERT_TRUE(tint->highlight);
    EXPECT_EQ(tint->highlight->GetComponentsInChildren<Light>(true).size(), 2u) << "a spot beam per side";
    // The glass no controller switches glows at the level fixed when the car woke.
    auto* glow = car->GetComponentInChildren<HeadlightsOn>();
    ASSERT_NE(glow, nullptr);
    for (const char* lamp : {"ReverseLightL", "IndicatorFR"}) {
      const Transform* t = car->transform().Find(lamp);
      ASSERT_NE(t, nullptr) << lamp;
      EXPECT_FLOAT_EQ(t->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->GetFloat("_Intensity"),
                      glow->intensityValue)
          << lamp;
    }
  }
}

TEST_F(PlayerCarTemplates, TheCabinNeedlesFollowRevsAndSpeedAndTheSpeedReadsWithItsUnit) {
  const scene::GarageData d = scene::LoadGarageData(kCars);
  scene::RegisterPlayerCars(engine(), d);
  SceneObject* car = Resources::Of(engine()).Instantiate("PlayerCars/" + d.cars.front().name, scene());
  ASSERT_NE(car, nullptr);
  auto* dash = car->GetComponentInChildren<DashBoard>(true);
  auto* drive = car->GetComponent<vehicle::Drivetrain>();
  ASSERT_TRUE(dash && drive);
  Step();  // the dashboard takes its drivetrain and read-outs before its first frame
  ASSERT_TRUE(dash->tachoMeterNeedleOnBoard && dash->speedoMeterNeedleOnBoard);
  // The needles hang from pivots whose parents are the dials, so angles measured in a dial's space
  // leave out how the dashboard is tilted.
  const Transform* tachoDial = dash->tachoMeterNeedleOnBoard->transform().parent();
  const Transform* speedoDial = dash->speedoMeterNeedleOnBoard->transform().parent();
  // Where a needle points on its dial's face, in degrees clockwise from 12 o'clock as
  // the driver sees it: the needle's own tip, in the dial's space.
  auto pointing = [](const Ref<SceneObject>& pivot, const Transform* dial) {
    const Transform* needle = pivot->transform().Find("Needle");
    // The needle's length runs along its own z axis. Just the direction from the pivot matters
    // afterwards, so the point need not be the exact end of the mesh.
    const Vector3 tip = dial->InverseTransformPoint(needle->TransformPoint({0, 0, 0.5f * 0.065f}));
    const Vector3 base = dial->InverseTransformPoint(pivot->transform().position());
    // Passing x before z puts 0 at the dial's +z, 12 o'clock, and 90 at +x, 3 o'clock.
    return std::atan2(tip.x - base.x, tip.z - base.z) * Mathf::Rad2Deg;
  };
  // The rev counter's sweep ends a thousand above the redline, rounded up to a thousand.
  const float dialMax = std::ceil(drive->maxRPM / 1000) * 1000 + 1000;
  // Both sweeps cover 270 degrees, from -135 to 135, so half the range points straight up: 130 of
  // 260 km/h gives 0.
  struct Case {
    float rpm, kmh;
    float tacho, speedo;  // degrees
    const char* speedText;
  } cases[] = {
      {0, 0, -135, -135, "0"},
      {dialMax / 2, 130, 0, 0, "130"},
      {dialMax, 260, 135, 135, "260"},
  };
  for (const Case& c : cases) {
    drive->rpm = c.rpm;
    // The drivetrain holds speeds in metres a second: 130 km/h is 130 / 3.6, about 36.1. Both
    // speeds are set alike, as for a car whose wheels do not slip.
    drive->velo = drive->wheelTireVelo = c.kmh / 3.6f;
    // Called directly instead of stepping a frame, which would let the drivetrain work out its own
    // revs and speed over the values just set.
    dash->UpdateInstruments();
    EXPECT_NEAR(pointing(dash->tachoMeterNeedleOnBoard, tachoDial), c.tacho, 0.5f) << c.rpm << " rpm";
    EXPECT_NEAR(pointing(dash->speedoMeterNeedleOnBoard, speedoDial), c.speedo, 0.5f) << c.kmh << " km/h";
    ASSERT_TRUE(dash->textMeshSpeed);
    EXPECT_EQ(dash->textMeshSpeed->text, c.speedText);
  }
  // Needles that read: long enough to reach into the marks (from 0.66 of the radius
  // out), thin against the dial.
  for (const Ref<SceneObject>& pivot : {dash->tachoMeterNeedleOnBoard, dash->speedoMeterNeedleOnBoard}) {
    const Transform* needle = pivot->transform().Find("Needle");
    const Bounds box = needle->gameObject().GetComponent<MeshFilter>()->sharedMesh->bounds();
    // The needle's offset from its pivot plus the far end of its mesh. This takes no scale into
    // account, so it holds for a needle drawn at scale 1.
    const float tip = needle->localPosition().z + box.max().z;
    // The dial's radius is 0.065, so the tip has to end between 0.052 and about 0.062, and the
    // needle must be narrower than 0.0039.
    EXPECT_GT(tip, 0.8f * 0.065f) << "the tip reaches the scale";
    EXPECT_LT(tip, 0.95f * 0.065f) << "inside the bezel";
    EXPECT_LT(box.size().x, 0.06f * 0.065f) << "thin";
  }
  // The night glow of the instruments: dim and near white, not a bright coloured spot.
  const Transform* glow = dash->transform().Find("Speedometer");
  ASSERT_NE(glow, nullptr);
  const Color e = glow->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->GetColor("_EmissionColor");
  // The gap between the strongest and weakest channel measures the tint: (0.3, 0.3, 0.25) has 0.05
  // and passes, (0.3, 0.1, 0.1) has 0.2 and fails.
  EXPECT_LT(std::max({e.r, e.g, e.b}) - std::min({e.r, e.g, e.b}), 0.1f) << "no strong tint";
  EXPECT_LT(std::max({e.r, e.g, e.b}), 0.4f) << "soft";
  const Transform* unit = speedoDial->Find("SpeedUnit");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->gameObject().GetComponent<TextMesh>()->text, "km/h");
  EXPECT_EQ(dash->textMeshSpeed->gameObject().transform().parent(), speedoDial) << "the digits sit in the speedometer";
}

TEST_F(PlayerCarTemplates, TheRearViewMirrorShowsTheRoadBehindFromASmallPicture) {
  const scene::GarageData d = scene::LoadGarageData(kCars);
  scene::RegisterPlayerCars(engine(), d);
  SceneObject* car = Resources::Of(engine()).Instantiate("PlayerCars/" + d.cars.front().name, scene());
  ASSERT_NE(car, nullptr);
  Transform* mirror = car->transform().Find("CabinFrame/Mirror");
  ASSERT_NE(mirror, nullptr);
  // Includes inactive objects, so the camera is found even while the driver's view is off.
  auto* eye = mirror->gameObject().GetComponentInChildren<Camera>(true);
  ASSERT_NE(eye, nullptr) << "a camera draws the mirror's picture";
  ASSERT_TRUE(eye->targetTexture);
  // Limits the number of pixels, 32768, and not the shape, so another aspect ratio may pass.
  EXPECT_LE(eye->targetTexture->width * eye->targetTexture->height, 256 * 128) << "at low resolution";
  // A dot product below -0.9 allows the mirror to aim up to about 26 degrees away from straight
  // back.
  EXPECT_LT(Vector3::Dot(eye->transform().forward(), car->transform().forward()), -0.9f) << "looking back";
  EXPECT_LE(eye->farClipPlane, 200) << "a short far plane";
  EXPECT_TRUE(eye->DrawsLayer(Layers::Default));
  for (int own : {Layers::PlayerCar, Layers::Cockpit, Layers::UI, Layers::OutsideViews})
    EXPECT_FALSE(eye->DrawsLayer(own)) << "not the car's own inside or the HUD: layer " << own;
  // The glass shows that picture, and only in the driver's view (the cabin's group).
  bool shown = false;
  // The glass counts as a mirror only if it samples the very texture that the camera draws into.
  for (MeshRenderer* r : mirror->gameObject().GetComponentsInChildren<MeshRenderer>(true))
    if (r->sharedMaterial() && r->sharedMaterial()->GetTexture("_Texture01") == eye->targetTexture->texture) shown = true;
  EXPECT_TRUE(shown) << "the glass samples the mirror's picture";
  EXPECT_EQ(mirror->parent()->gameObject().name(), "CabinFrame");
  // Its sky is the world's, which darkens at night.
  RenderWorld& world = RenderWorld::Of(*eye) ? *RenderWorld::Of(*eye) : InstallRenderer(engine());
  // Sets a night colour on the world alone. The sky behind the mirror can turn dark only if the
  // component copies it over.
  world.settings().fogColor = Color(0.02f, 0.03f, 0.06f);
  auto* sky = eye->GetComponent<CameraClearsToFog>();
  ASSERT_NE(sky, nullptr);
  sky->LateUpdate();
  EXPECT_LT(eye->backgroundColor.b, 0.1f) << "a night sky behind at night";
  // It draws every other frame, and never stays off.
  auto* pace = eye->GetComponent<CameraDrawsEveryOtherFrame>();
  ASSERT_NE(pace, nullptr);
  std::string drawn;
  // Calls the component directly, so each pass stands for one frame. The camera draws in the
  // first, rests in the second and comes back in the third, which shows that switching it off does
  // not also stop the switching.
  for (int frame = 0; frame < 4; ++frame) {
    pace->LateUpdate();
    drawn += eye->enabled() ? '1' : '0';
  }
  EXPECT_EQ(drawn, "1010");
  // The door mirrors are glass with that picture too, not bare paint.
  int doorGlass = 0;
  // Finds the door glass by its parent's name and adds one for each pane with the mirror's
  // picture; two in all are expected.
  for (MeshRenderer* r : car->GetComponentsInChildren<MeshRenderer>(true))
    if (r->transform().parent()->gameObject().name().starts_with("MirrorL") ||
        r->transform().parent()->gameObject().name().starts_with("MirrorR"))
      doorGlass += r->sharedMaterial() && r->sharedMaterial()->GetTexture("_Texture01") == eye->targetTexture->texture;
  EXPECT_EQ(doorGlass, 2);
}

TEST_F(PlayerCarTemplates, WheelSetVisualsComeFourWithTheSetsSize) {
  auto rim = std::make_shared<Material>("Standard", "Rim");
  scene::RegisterWheelSets(engine(), rim, rim);
  // The first, a middle and the last set, so a numbering that is off by one at either end shows.
  for (int n : {1, 50, 100}) {
    SceneObject* set = Resources::Of(engine()).Instantiate("CustomWheels/CustomWheel" + std::to_string(n), scene());
    ASSERT_NE(set, nullptr);
    auto* w = set->GetComponent<CustomWheels>();
    ASSERT_NE(w, nullptr);
    // The radius kept with the visuals must be the one that the style function gives for the same
    // number, or the wheels would be drawn at a size they do not have.
    EXPECT_FLOAT_EQ(w->radius, scene::WheelSetStyleFor(n).radius);
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(w->visual(i));
      EXPECT_FALSE(w->visual(i)->GetComponentsInChildren<MeshRenderer>().empty());
    }
  }
}

TEST_F(PlayerCarTemplates, TheGarageShowsTheStarterSettledOnTheStage) {
  scene::Garage g = scene::BuildGarage(scene(), kCars);
  ASSERT_TRUE(g.selector);
  // Waking the selector is what puts the first car on the stage, so nothing about the car can be
  // read before this.
  g.selector->gameObject().SetActive(true);
  ASSERT_TRUE(g.selector->selectedGameCar);
  SceneObject& car = *g.selector->selectedGameCar;
  EXPECT_EQ(car.name(), "Hatch");
  EXPECT_EQ(g.selector->carName->GetComponent<Text>()->text, "1/6");
  // The starter is already owned, so it offers customising and no purchase.
  EXPECT_TRUE(g.selector->customizeButton->activeSelf());
  EXPECT_FALSE(g.selector->buyButton->activeSelf());
  const Vector3 stage = g.stage.carSpot->transform().position();
  const Vector3 start = car.transform().position();
  auto& body = *car.GetComponent<RigidBody>();
  // A moment of physics first, so the mass centre noted next is one that the simulation has
  // already worked with.
  RunFor(0.05f);
  const Vector3 com = body.worldCenterOfMass();

  RunFor(3.0f);
  const Vector3 p = car.transform().position();
  // The mass centre has the tight limit because a car that tips on its springs turns about it. The
  // car's origin shifts a little in doing so, hence the wider 0.02 below.
  EXPECT_NEAR(body.worldCenterOfMass().x, com.x, 1e-3f) << "frozen sideways";
  EXPECT_NEAR(body.worldCenterOfMass().z, com.z, 1e-3f) << "frozen along";
  EXPECT_NEAR(p.x, stage.x, 0.02f);
  EXPECT_NEAR(p.z, stage.z, 0.02f);
  // The car may rise by no more than 0.01 and sink by less than 0.2 from where it was placed.
  EXPECT_LT(p.y, start.y + 0.01f);
  EXPECT_GT(p.y, start.y - 0.2f) << "settles on its springs, never through the floor";
  const auto& axles = *car.GetComponent<vehicle::Axles>();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(axles.wheel(i).grounded) << "wheel " << i;
  EXPECT_NEAR(car.GetComponent<RigidBody>()->velocity().magnitude(), 0, 0.05f);

  // The arrows' handlers browse and fit wheels on the real car.
  g.screen.nextCar->GetComponent<Button>()->onClick.Invoke();
  Step();
  // The selector now holds another car. The references taken above still mean the first one, so
  // from here on the car is read from the selector again.
  EXPECT_EQ(g.selector->selectedGameCar->name(), "Saloon");
  EXPECT_TRUE(g.selector->priceGO->activeSelf());
  // Looks just for the digits, so a currency sign or other text around the price does not matter.
  EXPECT_NE(g.selector->priceValue->text.find("15000"), std::string::npos);
  g.screen.prevWheel->GetComponent<Button>()->onClick.Invoke();
  // One step back lands on the last of the 100 sets, so the list wraps round.
  EXPECT_EQ(g.selector->wheelsName->text, "100/100");
  RunFor(0.5f);
  const auto& saloon = *g.selector->selectedGameCar->GetComponent<vehicle::Axles>();
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(saloon.wheel(i).model);
    // A search that may match at position 0 alone is a test for a prefix, so the models may carry
    // an ending after the set's name.
    EXPECT_EQ(saloon.wheel(i).model->name().rfind("CustomWheel100", 0), 0u);
  }
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

TEST_F(PlayerCarTemplates, TheViewCirclesTheCarOnShow) {
  scene::GarageData data = scene::LoadGarageData(kCars);
  // Set in the loaded data before the garage is built, so the test does not hang on the turning
  // speed in the shipped file.
  data.stage.turnSpeed = 10;
  scene::Garage g = scene::BuildGarage(scene(), data);
  g.selector->gameObject().SetActive(true);
  RunFor(0.5f);  // the orbit takes its place round the car, at the radius fitted to the screen
  const Vector3 spot = g.stage.carSpot->transform().position();
  auto distance = [&] {
    const Vector3 c = g.stage.camera->transform().position();
    // Measures on the ground plane alone and leaves out the camera's height.
    return Vector2{c.x - spot.x, c.z - spot.z}.magnitude();
  };
  const float d0 = distance();
  const float yaw0 = g.stage.camera->transform().eulerAngles().y;
  RunFor(3.0f);
  // Three seconds at 10 degrees make 30. The difference is taken the short way round the circle,
  // so a turn from 350 to 20 also counts as 30.
  EXPECT_NEAR(Mathf::DeltaAngle(yaw0, g.stage.camera->transform().eulerAngles().y), 30, 1) << "10 degrees a second";
  EXPECT_NEAR(distance(), d0, 1e-3f) << "round the car, at the same distance";
  const Vector3 toCar = (g.selector->selectedGameCar->transform().position() - g.stage.camera->transform().position());
  // A dot product above 0.95 keeps the car within about 18 degrees of the middle of the view.
  EXPECT_GT(Vector3::Dot(toCar.normalized(), g.stage.camera->transform().forward()), 0.95f) << "still looking at it";
}

}  // namespace
}  // namespace tv::test
