#include "scene/cars/ContactShadow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture.h"

namespace tv::scene {

namespace {

// Darkest under the middle, fading out smoothly past the body's edges: a rounded
// rectangle's distance, eased. Made once for the process and shared by every car.
const MaterialPtr& ShadowMaterial() {
  static const MaterialPtr material = [] {
    auto tex = Texture::Generate(
        64, 64,
        [](float u, float v) {
          const float dx = std::max(std::abs(u - 0.5f) * 2 - 0.45f, 0.0f) / 0.55f;
          const float dz = std::max(std::abs(v - 0.5f) * 2 - 0.7f, 0.0f) / 0.3f;
          const float t = std::clamp(1 - std::sqrt(dx * dx + dz * dz), 0.0f, 1.0f);
          return Color{0, 0, 0, t * t * (3 - 2 * t)};
        },
        "ContactShadow");
    tex->wrap = TextureWrap::Clamp;
    auto m = std::make_shared<Material>("Transparent", "ContactShadow");
    m->color({0, 0, 0, 0.85f});
    m->SetTexture("_Texture01", tex);
    m->SetColor("_SpecColor", Color::black());  // no glint of the sun on a shadow
    m->renderQueue -= 10;  // still see-through, drawn before the glass and smoke over it
    return m;
  }();
  return material;
}

}  // namespace

SceneObject& AddContactShadow(SceneObject& car, float groundY, float halfWidth, float tailZ, float noseZ, int layer) {
  SceneObject& o = car.scene().CreateObject("ContactShadow", &car.transform());
  o.layer(layer);
  // A little above the road so it never fights the road's own depth; wider and
  // longer than the body so its soft edge shows round it.
  o.transform().localPosition({0, groundY + 0.03f, (noseZ + tailZ) * 0.5f});
  o.AddComponent<MeshFilter>().sharedMesh = Meshes::Plane(halfWidth * 3.2f, (noseZ - tailZ) * 1.2f);
  auto& r = o.AddComponent<MeshRenderer>();
  r.sharedMaterial(ShadowMaterial());
  r.castShadows = false;
  r.receiveShadows = false;
  return o;
}

}  // namespace tv::scene
