// Plain types shared by the physics layer's components and queries: force modes,
// freeze constraints, cast filters and the results of casts and contacts.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/base/Math.h"
#include "platform/core/Layers.h"

namespace tv {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// How AddForce and friends treat their vector.
enum class ForceMode : uint8_t {
  Force,           // N, applied over the next step, scaled by mass
  Impulse,         // N·s, instant, scaled by mass
  VelocityChange,  // m/s, instant, mass ignored
  Acceleration,    // m/s², applied over the next step, mass ignored
};

// Whether a cast or overlap reports trigger colliders.
enum class QueryTriggers : uint8_t { UseGlobal, Ignore, Collide };

// Stored for the renderer; the simulation itself never interpolates.
enum class Interpolation : uint8_t { None, Interpolate, Extrapolate };

// Per-axis freezes of a rigid body, in world axes. Combine with |.
namespace Constraints {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t FreezePositionX = 1u << 1;
inline constexpr uint32_t FreezePositionY = 1u << 2;
inline constexpr uint32_t FreezePositionZ = 1u << 3;
inline constexpr uint32_t FreezeRotationX = 1u << 4;
inline constexpr uint32_t FreezeRotationY = 1u << 5;
inline constexpr uint32_t FreezeRotationZ = 1u << 6;
inline constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace Constraints

// What a cast or overlap may see. Designated initialisers keep calls short:
//   physics.SphereCast(o, r, fwd, hit, 15, {.layerMask = mask, .ignoreCollider = ownBox});
struct QueryFilter {
  uint32_t layerMask = Layers::Everything;        // bit n lets layer n be seen
  QueryTriggers triggers = QueryTriggers::UseGlobal;  // UseGlobal: Physics::queriesHitTriggers
  const Collider* ignoreCollider = nullptr;       // never reported (e.g. one's own presence box)
  const RigidBody* ignoreBody = nullptr;          // none of this body's colliders are reported
};

// One hit of a ray or shape cast. The pointers are valid for the current call only.
struct CastHit {
  Vector3 point;                  // world point of first contact
  Vector3 normal;                 // world surface normal of what was hit, towards the caster
  float distance = 0;             // m along the cast direction from its origin
  Collider* collider = nullptr;   // what was hit
  RigidBody* rigidbody = nullptr; // its body, or null for a static collider
  Transform* transform() const;   // the collider's transform
  SceneObject* gameObject() const;
};

// One point of a contact, seen from the object that receives the event.
struct ContactPoint {
  Vector3 point;                       // world point, midway between the two surfaces
  Vector3 normal;                      // unit, world, from the other collider towards this one
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0;                // m; negative while the surfaces overlap
};

}  // namespace tv
