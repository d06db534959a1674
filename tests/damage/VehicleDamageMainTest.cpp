// The player car's dents on the small fixture car: when a collision deforms, which
// contacts count, what an impact does to vertices and parts, and that a repair puts
// every vertex back bit for bit.
#include <cmath>

#include "DamageFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/render/Light.h"

namespace tv::test {
namespace {

// The tests pass collisions straight to OnCollisionEnter or ApplyDamage instead of letting bodies
// meet, so speed, point and normal are exact. The car is kinematic and stays where it was built,
// which lets world points be written as constants.
class VehicleDamageMainTest : public DamageFixture {};

const Vector3 kDown{0, -1, 0};

TEST_F(VehicleDamageMainTest, OnlyStrongEnoughCollisionsOfTheFilteredTagDeform) {
  Car car = MakeCar();
  VehicleDamageMain& d = Damage(car);
  // Compared with the squared speed, and strictly: a speed of 2 gives 4 and is ignored, while 2.01
  // gives 4.0401 and deforms.
  d.minCollisionMagnitude = 4;
  SceneObject& wall = scene().CreateObject("Wall");
  wall.tag("Wall");
  const auto before = Verts(*car.panel);
  // The normal points from the other object into the car: down, for a hit from above.
  const ContactPoint top = Contact({0, 0.5f, 0}, {0, -1, 0});
  struct Case {
    const char* what;
    float speed;
    const char* filter;
    bool deforms;
  };
  const Case cases[] = {
      {"squared speed equal to the threshold", 2, "", false},
      {"a little above it", 2.01f, "", true},
      {"another tag than the filter's", 10, "Barrier", false},
      {"the filter's tag", 10, "Wall", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the panel back so that the one undamaged copy taken above serves every case.
    d.Repair();
    d.tagFilter = c.filter;
    // Read after Repair, so only the collision can account for the difference. A collision that is
    // turned away must not finalise the meshes either.
    const int finalized = d.finalizeCount();
    d.OnCollisionEnter(Hit(kDown * c.speed, {top}, &wall));
    EXPECT_EQ(Moved(before, Verts(*car.panel)) > 0, c.deforms);
    EXPECT_EQ(d.finalizeCount(), finalized + (c.deforms ? 1 : 0));
  }
}

TEST_F(VehicleDamageMainTest, ContactPointsAreCappedAndSoundAndSparksComeOncePerCollision) {
  struct Case {
    int maxPoints;
    int contacts;
    int regionsDented;
  };
  // A limit of 0 still lets one contact through, the same as 1. A limit above the number of
  // contacts uses them all, and a collision without contacts dents nothing.
  const Case cases[] = {{0, 3, 1}, {1, 3, 1}, {2, 3, 2}, {5, 3, 3}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "maxCollisionPoints " << c.maxPoints << ", contacts " << c.contacts);
    Car car = MakeCar();
    VehicleDamageMain& d = Damage(car);
    d.maxCollisionPoints = c.maxPoints;
    SceneObject& fx = scene().CreateObject("Sparks");
    d.sparks = &fx.AddComponent<ParticleSystem>();
    // Not looping and stopped beforehand, so sparks seen playing later can only have been started
    // by this collision.
    d.sparks->looping = false;
    d.sparks->Stop();
    // Three hits far apart along the panel (the car is 4 m long).
    const float zs[3] = {-1.5f, 0, 1.2f};
    std::vector<ContactPoint> contacts;
    for (int i = 0; i < c.contacts; ++i) contacts.push_back(Contact({-0.5f, 0.5f, zs[i]}, {0, -1, 0}));
    const auto before = Verts(*car.panel);
    const int finalized = d.finalizeCount();
    d.OnCollisionEnter(Hit({0, -3, 0}, contacts));  // reach about 0.77 m
    EXPECT_EQ(d.finalizeCount(), finalized + 1);  // also with no contact at all
    const auto after = Verts(*car.panel);
    int regions = 0;
    for (float z : zs) {
      bool dented = false;
      // A moved vertex counts for a hit only within 0.3 m of it along z. The closest hits are 1.2
      // m apart and reach about 0.77 m, so a neighbour's dent ends some 0.43 m short and cannot be
      // counted here.
      for (size_t i = 0; i < after.size(); ++i)
        dented |= !(after[i] == before[i]) && std::fabs(before[i].z - z) < 0.3f;
      regions += dented;
    }
    EXPECT_EQ(regions, c.regionsDented);
    // The sparks went to the first contact and nowhere else.
    if (c.contacts > 0) {
      EXPECT_TRUE(d.sparks->isPlaying());
      EXPECT_LT(Vector3::Distance(fx.transform().position(), contacts[0].point), 1e-5f);
    } else {
      EXPECT_FALSE(d.sparks->isPlaying());
    }
    // Destroyed at once, because the next case builds its car in the same place and runs a frame
    // straight away.
    scene().DestroyImmediate(*car.root);
    scene().DestroyImmediate(fx);
  }
}

// The crash sounds run from the softest to the hardest; the hit picks by its speed.
TEST_F(VehicleDamageMainTest, TheCrashSoundIsAsHardAsTheHit) {
  // The null backend still keeps its voices, so the test can read which clip was started and at
  // what gain.
  Audio& audio = InstallAudio(engine(), AudioBackendKind::Null);
  Car car = MakeCar();
  VehicleDamageMain& d = Damage(car);
  d.crashSnd = &car.root->AddComponent<AudioSource>();
  d.crashSnd->playOnAwake = false;
  const std::vector<float> silence(10, 0.0f);
  for (const char* name : {"knock", "crunch", "smash"}) d.crashClips.push_back(AudioClip::FromFloat(name, 1, 100, silence));
  d.crashSpeedStep = 7;
  struct Case {
    float speed;  // m/s
    const char* heard;
    float volume;
  };
  // The clip index is the speed divided by the step of 7, held to the last clip: 3 gives 0, 7.5
  // gives 1, 15 gives 2, and 55 would give 7 but stays at 2. The volume is a tenth of the speed,
  // at most 1, so 7.5 plays at 0.75.
  const Case cases[] = {{3, "knock", 0.3f}, {7.5f, "crunch", 0.75f}, {15, "smash", 1}, {55, "smash", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // Silences the previous case, otherwise the search through the voices could find its clip.
    d.crashSnd->Stop();
    d.OnCollisionEnter(Hit(kDown * c.speed, {Contact({0, 0.5f, 0}, {0, -1, 0})}));
    auto& mixer = static_cast<NullAudioBackend&>(audio.backend());
    const AudioClip* played = nullptr;
    float gain = 0;
    for (int v = 0; v < mixer.voiceCount(); ++v)
      if (mixer.IsPlaying(v)) played = mixer.clip(v), gain = mixer.params(v).gain;
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->name(), c.heard);
    EXPECT_FLOAT_EQ(gain, c.volume);
    d.Repair();
  }
}

TEST_F(VehicleDamageMainTest, ForcesAboveTheCapDentLikeTheCap) {
  Car a = MakeCar(), b = MakeCar();
  Damage(a).ApplyDamage(Vector3{0, 0.5f, 0}, Vector3{0, -100, 0});
  Damage(b).ApplyDamage(Vector3{0, 0.5f, 0}, Vector3{0, -4000, 0});
  // Shows that the first hit did dent something; two untouched panels would also pass the
  // comparison below. Entry 0 is the panel, the first mesh in the fixture's deformMeshes.
  EXPECT_GT(Moved(Verts(*a.panel), Damage(a).meshVertices[0].initialVerts), 0);
  EXPECT_TRUE(SameBits(Verts(*a.panel), Verts(*b.panel)));
}

// The force points up while the normal points down, so the alignment is 0. That has to stop parts
// as well as vertices, even at a strength of 80 placed exactly on each part.
TEST_F(VehicleDamageMainTest, AHitFromBehindTheSurfaceMovesHidesAndBreaksNothing) {
  Car car = MakeCar();
  VehicleDamageMain& d = Damage(car);
  const auto before = Verts(*car.panel);
  // Right at the glass, the lamp and the door, with a force away from the surface.
  for (Vector3 at : {Vector3{0, 0.5f, 1.5f}, Vector3{0.8f, 0.5f, 1.9f}, Vector3{1, 0.5f, 0}})
    d.ApplyDamage(Contact(at, {0, -1, 0}), {0, 80, 0});
  EXPECT_TRUE(SameBits(before, Verts(*car.panel)));
  EXPECT_FALSE(car.shatter->shattered);
  EXPECT_TRUE(car.lamp->activeSelf());
  EXPECT_FALSE(car.door->detached);
}

TEST_F(VehicleDamageMainTest, ADirectHitBreaksGlassHidesTheLampAndHangsTheDoor) {
  Car car = MakeCar();
  VehicleDamageMain& d = Damage(car);
  d.ApplyDamage(Vector3{0, 0.5f, 1.5f}, Vector3{0, -60, 0});  // the glass
  d.ApplyDamage(Vector3{0.8f, 0.5f, 1.9f}, Vector3{0, -60, 0});  // the lamp
  // The fixture's door has looseForce 3 and breakForce 25. This hit has to bring it loose without
  // tearing it from its hinge, so it ends up detached and still hanging.
  d.ApplyDamage(Vector3{1, 0.5f, 0}, Vector3{-20, -20, 0});   // the door, from the side
  EXPECT_TRUE(car.shatter->shattered);
  EXPECT_EQ(car.glass->GetComponent<MeshRenderer>()->sharedMaterial()->name(), "Broken");
  EXPECT_FALSE(car.lamp->activeSelf());
  EXPECT_TRUE(car.door->detached);
  EXPECT_TRUE(car.door->hanging());
  // A loose part leaves the car's hierarchy, so Repair has to put back its parent as well as its
  // local position.
  EXPECT_EQ(car.door->transform().parent(), nullptr);

  d.Repair();
  EXPECT_FALSE(car.shatter->shattered);
  EXPECT_EQ(car.glass->GetComponent<MeshRenderer>()->sharedMaterial()->name(), "Paint");
  EXPECT_TRUE(car.lamp->activeSelf());
  EXPECT_FALSE(car.door->detached);
  EXPECT_EQ(car.door->transform().parent(), &car.root->transform());
  EXPECT_EQ(car.door->transform().localPosition(), Vector3(1, 0.5f, 0));
}

TEST_F(VehicleDamageMainTest, RepairRestoresEveryVertexBitForBitAgainAndAgain) {
  Car car = MakeCar();
  VehicleDamageMain& d = Damage(car);
  d.usePerlinNoise = true;
  const auto undamaged = Verts(*car.panel);
  const auto normals = car.panel->sharedMesh->normals;
  // The second round finds anything the first Repair left behind, since it starts from the
  // repaired state and must end on the same bits.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const Vector3 points[3] = {{0.3f, 0.5f, -1}, {-0.4f, 0.5f, 0.2f}, {0, 0.5f, 1}};
    const int finalized = d.finalizeCount();
    d.ApplyDamage(std::span<const Vector3>(points), Vector3{0.3f, -50, 0.2f});
    EXPECT_EQ(d.finalizeCount(), finalized + 1);  // three points, finalised once
    EXPECT_GT(Moved(undamaged, Verts(*car.panel)), 20);
    // One test on the sum covers all three components: a NaN or an infinity in any of them keeps
    // the sum from being finite.
    for (const Vector3& v : Verts(*car.panel)) ASSERT_TRUE(std::isfinite(v.x + v.y + v.z));
    d.Repair();
    EXPECT_TRUE(SameBits(undamaged, Verts(*car.panel)));
    EXPECT_TRUE(SameBits(normals, car.panel->sharedMesh->normals));
    // The component's working vertices must go back too, not just the mesh being drawn, or the
    // next hit would build on the old dents.
    EXPECT_TRUE(SameBits(undamaged, d.meshVertices[0].verts));
  }
}

TEST_F(VehicleDamageMainTest, TheSeatZoneKeepsItsVerticesWhereTheyAre) {
  Car car = MakeCar();
  VehicleDamageMain& d = Damage(car);
  d.cockpit = true;
  d.cockpitZonePos = {-0.4f, 0.5f, 0.4f};
  d.duplicateToPassengerSide = true;
  const auto before = Verts(*car.panel);
  d.ApplyDamage(Vector3{0, 0.5f, 0.4f}, Vector3{0, -100, 0});
  const auto after = Verts(*car.panel);
  int movedOutside = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    // Vertices are in mesh space and the panel sits 0.5 m above the car's origin, while the zone
    // centres here are world points.
    const Vector3 world = car.panel->transform().TransformPoint(before[i]);
    const float toDriver = Vector3::Distance(world, {-0.4f, 0.5f, 0.4f});
    const float toPassenger = Vector3::Distance(world, {0.4f, 0.5f, 0.4f});
    // Only the core of the two zones is held to no movement at all. Vertices in the fade around it
    // may move in part, so they fall in the other branch. The passenger's centre is the driver's
    // with x mirrored, -0.4 to 0.4.
    if (std::min(toDriver, toPassenger) <= d.cockpitZoneSize)
      EXPECT_EQ(after[i], before[i]) << "vertex " << i;
    else
      movedOutside += !(after[i] == before[i]);
  }
  EXPECT_GT(movedOutside, 0);
}

TEST_F(VehicleDamageMainTest, ADestroyedCarTakesItsFallenPartsWithIt) {
  Car car = MakeCar();
  // With these limits the hit drops the door outright instead of leaving it on its hinge, as the
  // two assertions below confirm.
  car.door->looseForce = -1;
  car.door->breakForce = 2;
  Damage(car).ApplyDamage(Vector3{1, 0.5f, 0}, Vector3{-20, -20, 0});
  ASSERT_TRUE(car.door->detached);
  ASSERT_FALSE(car.door->hanging());
  // Turns false once the object is gone, whereas the plain pointer in car.door could no longer be
  // followed.
  Ref<SceneObject> door(car.door->gameObject());
  // The fallen door is no longer a child of the root, so destroying the root does not take it
  // along by itself; the car has to remove it.
  scene().Destroy(*car.root);
  Step();
  EXPECT_FALSE(door);
}

}  // namespace
}  // namespace tv::test
