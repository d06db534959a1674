// Small contact handlers: a traffic car body that crashes when the player or other
// traffic hits it, a throw-away object that goes a frame after it is touched, and a
// roadside object that is re-tagged "DisCrash" once the player has touched it.
#pragma once

#include "platform/core/Component.h"

namespace tv {

class TrafficCrash : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override;
};

class DestroyOnCollision : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override;

 private:
  Coroutine DestroyGameObject();
};

class DisCrashOnCollision : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override;

 private:
  Coroutine WaitForEndOfFrame();
};

}  // namespace tv
