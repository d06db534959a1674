/*
 * Two timings meet here: a crash takes effect inside the contact callback, while destroying or
 * re-tagging an object is left to a coroutine that waits until later in the frame or the next one.
 */
#include "traffic/ContactHandlers.h"

#include "platform/base/Log.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "traffic/TrafficLods.h"
#include "traffic/trafic.h"

namespace tv {

void TrafficCrash::OnCollisionEnter(const Collision& collision) {
  SceneObject* other = collision.gameObject;
  Log::Info("Crash", other ? std::string_view(other->name()) : std::string_view());
  if (!other || !(other->CompareTag(Tags::Player) || other->CompareTag(Tags::Car))) return;
  // The slot, a parent of the car body, must learn of the crash too, since it is what moves the
  // car.
  if (trafic* slot = GetComponentInParent<trafic>()) slot->Crash();
  if (TrafficLods* lods = GetComponent<TrafficLods>(); lods && lods->damageLodGameObject) {
    for (auto* lod : {lods->lod0.get(), lods->lod1.get(), lods->lod2.get()})
      if (lod) lod->SetActive(false);
    lods->damageLodGameObject->SetActive(true);
    // Switched off so that its Update can't show a detail version again beside the crashed one.
    lods->enabled(false);
  }
  // Masks out the rotation bits alone and keeps other freezes.
  if (RigidBody* body = GetComponent<RigidBody>())
    body->constraints(body->constraints() & ~Constraints::FreezeRotation);
}

void DestroyOnCollision::OnCollisionEnter(const Collision&) { StartCoroutine(DestroyGameObject()); }

Coroutine DestroyOnCollision::DestroyGameObject() {
  co_await NextFrame{};
  scene().Destroy(gameObject());
}

void DisCrashOnCollision::OnCollisionEnter(const Collision& collision) {
  if (collision.collider && collision.collider->gameObject().CompareTag(Tags::Player))
    StartCoroutine(WaitForEndOfFrame());
}

Coroutine DisCrashOnCollision::WaitForEndOfFrame() {
  co_await tv::WaitForEndOfFrame{};
  gameObject().tag(std::string(Tags::DisCrash));
}

}  // namespace tv
