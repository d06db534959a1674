// A view into the scene. Cameras draw in ascending depth; each draws only the
// layers in its culling mask.
#pragma once

#include <memory>

#include "platform/base/math/Color.h"
#include "platform/base/math/Geometry.h"
#include "platform/base/math/Matrix4x4.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/render/Texture.h"

namespace tv {

enum class CameraClearFlags : uint8_t { Skybox, SolidColor, Depth, Nothing };

// An off-screen target a camera can draw into (the mini-map); the backend fills
// `texture` with the result after each frame.
struct RenderTexture {
  RenderTexture(int w, int h) : width(w), height(h), texture(std::make_shared<Texture>(w, h, "RenderTexture")) {}
  int width, height;
  TexturePtr texture;
  // The picture is copied into the texture's pixels (and its version moves on) each
  // time it is drawn, for the game to read or keep. The copy waits for the drawing to
  // finish; a picture only ever shown on screen turns it off.
  bool readBack = true;
};

class Camera : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  float fieldOfView = 60.0f;   // degrees, vertical
  float nearClipPlane = 0.3f;  // m
  float farClipPlane = 1000.0f;  // m
  Rect rect{0, 0, 1, 1};       // viewport in 0..1 of the target, origin bottom-left
  uint32_t cullingMask = Layers::Everything;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  float depth = 0;             // lower draws first
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in m
  std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
  // A backdrop (a sky) for the next screen camera when that one has the same rect and
  // clears only depth: the renderer may draw it after that camera's opaque objects,
  // only where they left the picture empty, with its own objects at the far plane in
  // their drawing order and its blended ones left out. The picture is the same.
  bool backdrop = false;

  // Aspect of the viewport on a target of this many pixels.
  float aspect(int targetWidth, int targetHeight) const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix(float aspect) const;
  // Screen point (pixels, y up) of a world point; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;
  // True when the bounds are at least partly inside the view.
  bool IsVisible(const Bounds& worldBounds, int targetWidth, int targetHeight) const;
  bool DrawsLayer(int layer) const { return (cullingMask & Layers::Mask(layer)) != 0; }
};

}  // namespace tv
