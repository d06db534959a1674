// Tunables of the physics world (data only; the world's state lives in Physics).
#pragma once

#include "platform/base/Math.h"

namespace tv {

struct PhysicsSettings {
  Vector3 gravity{0, -9.81f, 0};  // m/s²; default (0, -9.81, 0)
  bool queriesHitTriggers = true;  // casts and overlaps report triggers unless a query says otherwise
  int solverIterations = 10;       // 1..100; default 10
  float contactEnterSlop = 0.01f;  // m; a new contact begins once the surfaces are this close; default 0.01
  float sleepLinearSpeed = 0.05f;  // m/s below which a body may fall asleep; default 0.05
  float sleepAngularSpeed = 0.05f; // rad/s likewise; default 0.05
  float kinematicTeleportDistance = 10;  // m; a kinematic body moved further in one step jumps without pushing
  float maxCastDistance = 10000;   // m; an infinite cast is cut here; default 10 km
};

}  // namespace tv
