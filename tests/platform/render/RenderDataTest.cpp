// The drawing data that game logic writes and tests read without a GPU.
#include "platform/render/RenderWorld.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class RenderDataTest : public test::EngineFixture {
 protected:
  // The base fixture is constructed before this member, so engine() is ready to take the renderer.
  // Tests read from rw what components have registered.
  RenderWorld& rw = InstallRenderer(engine());
};

TEST_F(RenderDataTest, MaterialsKnowTheirShadersProperties) {
  Material sky("Sky");
  for (const char* p : {"_Blend", "_Blend2", "_Blend3", "_TintColor"}) EXPECT_TRUE(sky.HasProperty(p)) << p;
  EXPECT_FALSE(sky.HasProperty("_SkinColor"));
  sky.SetColor("_SkinColor", Color::red());  // ignored: not a property of the sky
  // Get gives null because the ignored SetColor left nothing behind.
  EXPECT_EQ(sky.Get("_SkinColor"), nullptr);
  sky.SetFloat("_Blend", 0.25f);
  EXPECT_FLOAT_EQ(sky.GetFloat("_Blend"), 0.25f);
  Material lamp("Emissive");
  // Nothing was set on this material, so the 1 is a default that comes with the "Emissive" shader.
  EXPECT_EQ(lamp.GetInt("_Emission"), 1);
  // An unknown shader name falls back to "Standard" instead of failing.
  EXPECT_TRUE(Shader::Get("NoSuchShader").name == "Standard");
}

TEST_F(RenderDataTest, RendererInstancesLeaveSharedMaterialsAlone) {
  auto shared = std::make_shared<Material>("Standard");
  auto& a = scene().CreateObject("a").AddComponent<MeshRenderer>();
  auto& b = scene().CreateObject("b").AddComponent<MeshRenderer>();
  a.sharedMaterial(shared);
  b.sharedMaterial(shared);
  // material() gives this renderer an instance of its own, so the red stays out of the material
  // that b still shares.
  a.material()->color(Color::red());
  EXPECT_EQ(shared->color(), Color::white());
  EXPECT_EQ(b.sharedMaterial(), shared);
  // A second call must return the same instance; a new copy of the shared material would be white
  // again.
  EXPECT_EQ(a.material()->color(), Color::red());

  PropertyBlock on;
  on.SetInt("_Emission", 1);
  // The block belongs to material index 1 alone, so index 0 still has none.
  b.SetPropertyBlock(on, 1);
  EXPECT_EQ(b.propertyBlockFor(1)->GetInt("_Emission"), 1);
  EXPECT_EQ(b.propertyBlockFor(0), nullptr);
  PropertyBlock read;
  b.GetPropertyBlock(read, 1);
  EXPECT_EQ(read.GetInt("_Emission"), 1);
}

TEST_F(RenderDataTest, ComponentsRegisterWhileEnabled) {
  SceneObject& o = scene().CreateObject("cam");
  auto& cam = o.AddComponent<Camera>();
  auto& light = o.AddComponent<Light>();
  EXPECT_EQ(rw.cameras.items.size(), 1u);
  EXPECT_EQ(rw.lights.items.size(), 1u);
  // Turning a component off takes it out of the renderer's list, although it stays attached to its
  // object.
  light.enabled(false);
  EXPECT_TRUE(rw.lights.items.empty());
  // Deactivating the object unregisters the camera without touching the camera's own enabled flag,
  // and reactivating it registers the camera again.
  o.SetActive(false);
  EXPECT_TRUE(rw.cameras.items.empty());
  o.SetActive(true);
  scene().CreateObject("sky").AddComponent<Camera>().depth = -10;
  ASSERT_EQ(rw.CamerasByDepth().size(), 2u);
  // Lower depth comes first: the sky camera at -10 takes index 0 even though it was created later.
  EXPECT_EQ(rw.CamerasByDepth()[1], &cam);
  scene().Destroy(o);
  // A step runs before the count, so the test does not ask for Destroy to take effect at once. The
  // sky camera is the one left.
  Step();
  EXPECT_EQ(rw.cameras.items.size(), 1u);
}

TEST_F(RenderDataTest, CameraProjectsAndCullsByLayerAndFrustum) {
  auto& cam = scene().CreateObject("cam").AddComponent<Camera>();
  cam.transform().position({0, 0, 0});
  // A camera at the origin looks along +z, so a point straight ahead lands in the middle of an 800
  // by 600 picture, at (400, 300). The z of the result is the distance, 10.
  const Vector3 centre = cam.WorldToScreenPoint({0, 0, 10}, 800, 600);
  EXPECT_NEAR(centre.x, 400, 1e-2);
  EXPECT_NEAR(centre.y, 300, 1e-2);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  EXPECT_GT(cam.WorldToScreenPoint({1, 1, 10}, 800, 600).x, 400) << "+x is right on screen";
  EXPECT_TRUE(cam.IsVisible(Bounds({0, 0, 10}, {1, 1, 1}), 800, 600));
  EXPECT_FALSE(cam.IsVisible(Bounds({0, 0, -10}, {1, 1, 1}), 800, 600)) << "behind the camera";
  EXPECT_FALSE(cam.IsVisible(Bounds({0, 0, 2000}, {1, 1, 1}), 800, 600)) << "beyond the far plane";
  cam.cullingMask = Layers::Mask(Layers::SkyDome);
  EXPECT_TRUE(cam.DrawsLayer(Layers::SkyDome));
  EXPECT_FALSE(cam.DrawsLayer(Layers::Default));
}

TEST_F(RenderDataTest, PostProcessWeightsBlend) {
  auto& day = scene().CreateObject("day").AddComponent<PostProcessVolume>();
  auto& night = scene().CreateObject("night").AddComponent<PostProcessVolume>();
  day.profile.exposure = 1;
  night.profile.exposure = -1;
  day.weight = 0.75f;
  night.weight = 0.25f;
  // 0.75 * 1 + 0.25 * -1 = 0.5.
  EXPECT_NEAR(rw.BlendedGrade().exposure, 0.5f, 1e-5);
  day.weight = 0;
  night.weight = 0.5f;
  // The weights add up to 0.5 and are not scaled up to 1, which would give -1. The other half
  // counts as a neutral exposure of 0.
  EXPECT_NEAR(rw.BlendedGrade().exposure, -0.5f, 1e-5) << "half a volume grades half way";
  // The missing half has to be filled with a neutral grade here too; a plain weighted sum of a
  // saturation of 1 would give 0.5.
  EXPECT_NEAR(rw.BlendedGrade().saturation, 1.0f, 1e-5);
}

TEST_F(RenderDataTest, ParticlesEmitAtTheirRateOnlyWhilePlaying) {
  auto& ps = scene().CreateObject("rain").AddComponent<ParticleSystem>();
  ps.emissionRate = 15;
  // Longer than the two seconds the test runs, so no particle expires and the count equals the
  // number emitted: 15 a second for one second, give or take one.
  ps.startLifetime = 10;
  RunFor(1.0f);
  EXPECT_NEAR(static_cast<int>(ps.particles().size()), 15, 1);
  // Stop ends the emission but leaves living particles in place, so the count neither grows nor
  // drops to zero.
  ps.Stop();
  RunFor(1.0f);
  EXPECT_NEAR(static_cast<int>(ps.particles().size()), 15, 1);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(RenderDataTest, MeshesFaceOutwardAndCopyOnWrite) {
  auto box = Meshes::Box({2, 2, 2}, 3);
  // Copied first, because RecalculateNormals overwrites the normals that the check compares
  // against.
  const auto normals = box->normals;
  box->RecalculateNormals();
  for (size_t i = 0; i < normals.size(); ++i)
    EXPECT_GT(Vector3::Dot(normals[i], box->normals[i]), 0.99f) << "winding agrees with the face normal at " << i;
  // The box is centred on the origin, so an outward normal points the same way as its vertex's
  // position and their dot product is positive.
  for (size_t i = 0; i < box->vertices.size(); ++i)
    EXPECT_GT(Vector3::Dot(box->vertices[i], box->normals[i]), 0.0f) << "normals point out";
  auto sphere = Meshes::Sphere(1);
  const auto sn = sphere->normals;
  sphere->RecalculateNormals();
  EXPECT_GT(Vector3::Dot(sn[30], sphere->normals[30]), 0.9f);

  SceneObject& a = scene().CreateObject("a");
  SceneObject& b = scene().CreateObject("b");
  auto& fa = a.AddComponent<MeshFilter>();
  auto& fb = b.AddComponent<MeshFilter>();
  fa.sharedMesh = fb.sharedMesh = box;
  // mesh() has to give fa its own copy before the write, because box, fa and fb all point at one
  // mesh here.
  fa.mesh().vertices[0] = {9, 9, 9};
  EXPECT_NE(box->vertices[0], (Vector3{9, 9, 9})) << "denting one car leaves the others whole";
  EXPECT_EQ(fb.sharedMesh, box);
}

}  // namespace
}  // namespace tv
