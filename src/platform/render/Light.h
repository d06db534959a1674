// Lights and glows.
#pragma once

#include "platform/base/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"

namespace tv {

enum class LightType : uint8_t { Directional, Point, Spot };
enum class LightShadows : uint8_t { None, Hard, Soft };

class Light : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;   // 0..8
  float range = 10.0f;      // m, point and spot
  float spotAngle = 30.0f;  // degrees, full cone
  LightShadows shadows = LightShadows::None;
  uint32_t cullingMask = Layers::Everything;

  // Half the spot's cone in radians, the angle kept within 1..179 degrees.
  float halfConeRadians() const { return (spotAngle < 1 ? 1 : spotAngle > 179 ? 179 : spotAngle) * 0.5f * 0.0174532925f; }
};

// A glow drawn at the object's position, facing the camera (car lamps, street lamps).
class LensFlare : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  float brightness = 1.0f;  // 0 hides it
  Color color = Color::white();
  float size = 1.0f;        // m at brightness 1
  float fadeSpeed = 3.0f;
};

}  // namespace tv
