// Registration of the drawable components with the render system, and their small logic.
#include <algorithm>
#include <cmath>

#include "platform/base/math/Mathf.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderWorld.h"

namespace tv {

namespace {
// The member pointer picks which RenderWorld list to change, so one helper serves every drawable
// type here. Without a render world the call does nothing.
template <class T>
void Register(T* self, RenderWorld::Registry<T> RenderWorld::*registry, bool add) {
  if (RenderWorld* rw = RenderWorld::Of(*self)) {
    if (add)
      (rw->*registry).Add(self);
    else
      (rw->*registry).Remove(self);
  }
}
}  // namespace

// ---------------------------------------------------------------- mesh filter and renderer

Mesh& MeshFilter::mesh() {
  // The first call replaces the shared mesh with a clone, so edits through the returned reference
  // don't reach other users of the original. Later calls return that same clone, and ownsMesh_
  // prevents another copy.
  if (!sharedMesh) sharedMesh = std::make_shared<Mesh>();
  if (!ownsMesh_) {
    sharedMesh = sharedMesh->Clone();
    ownsMesh_ = true;
  }
  return *sharedMesh;
}

void MeshRenderer::OnEnable() { Register(this, &RenderWorld::renderers, true); }
void MeshRenderer::OnDisable() { Register(this, &RenderWorld::renderers, false); }

void MeshRenderer::sharedMaterial(MaterialPtr m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials[0] = std::move(m);
  // Clearing the flag makes the next materials() call clone again, so the material just assigned
  // is not edited in place. That call clones every non-null slot, including those that were cloned
  // before.
  instanced_ = false;
}

// Clones replace the entries of sharedMaterials itself, so later readers of that list see the
// instances. Null slots stay null, and even reading through here or material() triggers the
// cloning.
std::vector<MaterialPtr>& MeshRenderer::materials() {
  if (!instanced_) {
    for (MaterialPtr& m : sharedMaterials)
      if (m) m = m->Clone();
    instanced_ = true;
  }
  return sharedMaterials;
}

Material* MeshRenderer::material() {
  auto& ms = materials();
  return ms.empty() ? nullptr : ms[0].get();
}

// A negative index sets the block for the whole renderer; other indices replace or add a slot's
// own block. Since negatives return early, slotBlocks_ never holds a negative index.
void MeshRenderer::SetPropertyBlock(const PropertyBlock& block, int materialIndex) {
  if (materialIndex < 0) {
    wholeBlock_ = block;
    hasWholeBlock_ = !block.isEmpty();
    return;
  }
  for (auto& [index, b] : slotBlocks_)
    if (index == materialIndex) {
      b = block;
      return;
    }
  slotBlocks_.emplace_back(materialIndex, block);
}

// Reports exactly what was set at that index: a slot without its own block yields an empty one,
// not the whole-renderer block. propertyBlockFor does fall back.
void MeshRenderer::GetPropertyBlock(PropertyBlock& out, int materialIndex) const {
  const PropertyBlock* b = materialIndex < 0 ? (hasWholeBlock_ ? &wholeBlock_ : nullptr) : nullptr;
  for (const auto& [index, blk] : slotBlocks_)
    if (index == materialIndex) b = &blk;
  out = b ? *b : PropertyBlock{};
}

// An empty slot block counts as unset, so setting one brings the slot back to the whole-renderer
// block. The pointer refers into this renderer, and a later SetPropertyBlock that adds a slot can
// invalidate it.
const PropertyBlock* MeshRenderer::propertyBlockFor(int materialIndex) const {
  for (const auto& [index, blk] : slotBlocks_)
    if (index == materialIndex && !blk.isEmpty()) return &blk;
  return hasWholeBlock_ ? &wholeBlock_ : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* f = GetComponent<MeshFilter>();
  if (!f || !f->sharedMesh) return Bounds(transform().position(), Vector3::zero());
  const Bounds local = f->sharedMesh->bounds();
  const Matrix4x4& m = transform().localToWorldMatrix();
  Bounds world(m.MultiplyPoint3x4(local.center), Vector3::zero());
  // All eight corners are needed because rotation can make any of them the extreme. The bits of i
  // choose max or min per axis: i = 5 takes max x, min y, max z.
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner{(i & 1) ? local.max().x : local.min().x, (i & 2) ? local.max().y : local.min().y,
                         (i & 4) ? local.max().z : local.min().z};
    world.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return world;
}

// ---------------------------------------------------------------- camera

void Camera::OnEnable() { Register(this, &RenderWorld::cameras, true); }
void Camera::OnDisable() { Register(this, &RenderWorld::cameras, false); }

float Camera::aspect(int w, int h) const {
  const float vw = rect.width * static_cast<float>(w), vh = rect.height * static_cast<float>(h);
  // A half-width, full-height rect on 1920x1080 gives 960 / 1080, about 0.89. The fallback of 1
  // avoids dividing by a zero height.
  return vh > 0 ? vw / vh : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // View space keeps the engine's axes: x right, y up, z forward.
  const Transform& t = transform();
  // Scale is fixed at one so that a scaled camera object does not stretch the view.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix(float a) const {
  if (orthographic)
    return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                            nearClipPlane, farClipPlane);
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

// The z returned is view depth, negative behind the camera; x and y are still computed there, so
// check z before using them. With rect.x and rect.width both 0.5 on a 1000-pixel target, a centred
// point lands at x = 750.
Vector3 Camera::WorldToScreenPoint(Vector3 world, int w, int h) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = projectionMatrix(aspect(w, h)) * Vector4(view, 1);
  // A w near zero has no usable projection, so x and y come back as 0 instead of huge or infinite
  // values.
  if (std::fabs(clip.w) < 1e-6f) return {0, 0, view.z};
  const float nx = clip.x / clip.w, ny = clip.y / clip.w;
  const float px = (rect.x + (nx * 0.5f + 0.5f) * rect.width) * static_cast<float>(w);
  const float py = (rect.y + (ny * 0.5f + 0.5f) * rect.height) * static_cast<float>(h);
  return {px, py, view.z};
}

// The test errs towards visible: a box outside the view but not wholly beyond any single plane
// still returns true. Comparing with w instead of dividing by it avoids a division by zero and
// keeps the sign of w.
bool Camera::IsVisible(const Bounds& b, int w, int h) const {
  const Matrix4x4 vp = projectionMatrix(aspect(w, h)) * worldToCameraMatrix();
  // Outside when all eight corners lie beyond one clip plane.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    const Vector3 c{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y, (i & 4) ? b.max().z : b.min().z};
    const Vector4 p = vp * Vector4(c, 1);
    if (p.x < -p.w) ++outside[0];
    if (p.x > p.w) ++outside[1];
    if (p.y < -p.w) ++outside[2];
    if (p.y > p.w) ++outside[3];
    if (p.z < -p.w) ++outside[4];
    if (p.z > p.w) ++outside[5];
  }
  for (int n : outside)
    if (n == 8) return false;
  return true;
}

// ---------------------------------------------------------------- lights and effects

void Light::OnEnable() { Register(this, &RenderWorld::lights, true); }
void Light::OnDisable() { Register(this, &RenderWorld::lights, false); }
void LensFlare::OnEnable() { Register(this, &RenderWorld::flares, true); }
void LensFlare::OnDisable() { Register(this, &RenderWorld::flares, false); }
void TextMesh::OnEnable() { Register(this, &RenderWorld::texts, true); }
void TextMesh::OnDisable() { Register(this, &RenderWorld::texts, false); }
void PostProcessVolume::OnEnable() { Register(this, &RenderWorld::volumes, true); }
void PostProcessVolume::OnDisable() { Register(this, &RenderWorld::volumes, false); }

void ParticleSystem::OnEnable() {
  Register(this, &RenderWorld::particles, true);
  if (playOnAwake) Play();
}
// Particles and the playing flag survive disabling; only the registration is dropped.
void ParticleSystem::OnDisable() { Register(this, &RenderWorld::particles, false); }

void ParticleSystem::Play() { playing_ = true; }
void ParticleSystem::Stop() { playing_ = false; }
// Dropping the carry as well stops a leftover fraction from bringing the next particle early. The
// playing state is unchanged.
void ParticleSystem::Clear() {
  particles_.clear();
  emitCarry_ = 0;
}

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  // The cap is checked per particle: with 95 alive and maxParticles 100, a request for 10 adds 5.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vector3 dir = Vector3::forward() + spray_.insideUnitSphere() * spread;
    dir = dir.normalized();
    Particle p;
    Vector3 local = emitOffset;
    if (emitBox != Vector3::zero())
      local += Vector3(spray_.Range(-0.5f, 0.5f) * emitBox.x, spray_.Range(-0.5f, 0.5f) * emitBox.y,
                       spray_.Range(-0.5f, 0.5f) * emitBox.z);
    p.position = worldSpace ? t.TransformPoint(local) : local;
    // startVelocity is added after the rotation, so in world space it keeps its world direction
    // however the emitter is turned.
    p.velocity = (worldSpace ? t.TransformDirection(dir) : dir) * startSpeed + startVelocity;
    p.age = 0;
    p.lifetime = startLifetime;
    p.size = startSize;
    // From a count, not the shared random numbers, so drawing leaves the game's rolls alone.
    p.seed = ++emitted_ * 2654435761u;
    particles_.push_back(p);
  }
}

// Existing particles move and expire before new ones are emitted, which frees room under the cap
// and leaves newcomers unmoved until the next update. A stopped system still ages out the
// particles it has.
void ParticleSystem::Update() {
  const float dt = time().deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  // The carry keeps fractions between frames: at 50 per second and 0.016 s, each frame adds 0.8,
  // so the first emits none and the second emits 1 and keeps 0.6. Whole particles refused by the
  // cap are not carried over.
  emitCarry_ += std::max(0.0f, emissionRate) * dt;
  const int n = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(n);
  Emit(n);
  if (!looping && n > 0 && time().time > startLifetime) playing_ = false;
}

}  // namespace tv
