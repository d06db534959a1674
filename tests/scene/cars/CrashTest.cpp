// A real crash in the physics world: the player's car at 60 km/h into a standing
// traffic car. The player's car dents where it hit and nowhere in the seats, the
// traffic car loses glass or a part, and a repair restores every vertex exactly.
#include <cstring>

#include "damage/DetachablePart.h"
#include "damage/ShatterPart.h"
#include "damage/VehicleDamageForTraffic.h"
#include "damage/VehicleDamageMain.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderers.h"
#include "platform/resources/Resources.h"
#include "platform/text/Localization.h"
#include "roads/ObjectTemplate.h"
#include "scene/cars/RegisterPlayerCars.h"
#include "scene/traffic/TrafficTemplates.h"
#include "support/EngineFixture.h"

namespace tv::test {
namespace {

class Crash : public EngineFixture {
 protected:
  Crash() {
    InstallPhysics(engine());
    Localization::Install(engine(), TREVOLANT_DATA_DIR);
  }
};

TEST_F(Crash, SixtyIntoAStandingCarDentsTheFrontBreaksTheOtherAndRepairsExactly) {
  SceneObject& ground = scene().CreateObject("Road");
  ground.transform().position({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>(Vector3{40, 1, 200});

  const scene::GarageData garage = scene::LoadGarageData(std::string(TREVOLANT_DATA_DIR) + "/cars");
  scene::RegisterPlayerCars(engine(), garage);
  SceneObject* player = Resources::Of(engine()).Instantiate("PlayerCars/" + garage.cars[0].name, scene());
  ASSERT_NE(player, nullptr);
  const scene::TrafficWorldData world = scene::LoadTrafficWorldData(TREVOLANT_DATA_DIR, "city");
  const std::vector<TemplatePtr> variants = scene::MakeCarVariants(world.cars);
  SceneObject& other = Instantiate(*variants[1], scene(), {0, 0, 9}, Quaternion::identity());
  Step(5, time().fixedDeltaTime);

  VehicleDamageMain& damage = *player->GetComponent<VehicleDamageMain>();
  MeshFilter& body = *damage.deformMeshes[0].get();
  const std::vector<Vector3> undamaged = body.sharedMesh->vertices;
  // Where the lamps and loose parts sit on the undamaged car.
  const char* placed[] = {"HeadlightL", "HeadlightR", "DoorL", "DoorR", "Bonnet", "FrontBumper"};
  std::vector<Vector3> places;
  for (const char* name : placed) places.push_back(player->transform().Find(name)->localPosition());
  RigidBody& rb = *player->GetComponent<RigidBody>();
  rb.velocity(player->transform().forward() * (60 / 3.6f));
  const int finalized = damage.finalizeCount();
  for (int i = 0; i < 120 && damage.finalizeCount() == finalized; ++i) Step(1, time().fixedDeltaTime);
  ASSERT_GT(damage.finalizeCount(), finalized) << "the cars met";
  const std::vector<Vector3> dented = body.sharedMesh->vertices;

  // Moved vertices: at the front, none behind the middle and none in the seat zones.
  const Vector3 seat = damage.cockpitZonePos, mirror{-seat.x, seat.y, seat.z};
  int front = 0, rear = 0, inSeats = 0;
  for (size_t i = 0; i < undamaged.size(); ++i) {
    if (dented[i] == undamaged[i]) continue;
    ASSERT_TRUE(std::isfinite(dented[i].x + dented[i].y + dented[i].z));
    (undamaged[i].z > 0 ? front : rear)++;
    if (std::min(Vector3::Distance(undamaged[i], seat), Vector3::Distance(undamaged[i], mirror)) <=
        damage.cockpitZoneSize)
      ++inSeats;
  }
  EXPECT_GT(front, 20);
  EXPECT_EQ(rear, 0);
  EXPECT_EQ(inSeats, 0);

  // The traffic car shows its damageable version with glass broken or a part loose.
  auto& traffic = *other.GetComponent<VehicleDamageForTraffic>();
  EXPECT_TRUE(traffic.destructableLod->activeSelf());
  int broken = 0;
  for (const Ref<MeshFilter>& m : traffic.deformMeshes)
    if (auto* s = m ? m->GetComponent<ShatterPart>() : nullptr) broken += s->shattered;
  for (const Ref<SceneObject>& p : traffic.displaceParts)
    if (auto* d = p ? p->GetComponent<DetachablePart>() : nullptr) broken += d->detached;
  EXPECT_GT(broken, 0);

  damage.Repair();
  for (size_t i = 0; i < places.size(); ++i) {
    const Transform* part = player->transform().Find(placed[i]);
    ASSERT_NE(part, nullptr) << placed[i] << " is back on the car";
    EXPECT_EQ(part->localPosition(), places[i]) << placed[i];
    EXPECT_TRUE(part->gameObject().activeSelf()) << placed[i];
  }
  ASSERT_EQ(body.sharedMesh->vertices.size(), undamaged.size());
  EXPECT_EQ(std::memcmp(body.sharedMesh->vertices.data(), undamaged.data(), undamaged.size() * sizeof(Vector3)), 0);
}

}  // namespace
}  // namespace tv::test
