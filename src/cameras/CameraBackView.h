// The fade over a view as it is entered (the chase and cinematic cameras carry one).
#pragma once

#include "platform/base/math/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Texture.h"

namespace tv {

class CameraBackView : public Component {
 public:
  void Awake() override { currentTime = 0; }
  void OnEnable() override { currentTime = 0; }
  void OnGUI() override;

  float time = 0.6f;          // scene: s the fade lasts
  TexturePtr fade;            // scene: drawn over the whole screen
  Color color = Color::black();  // the tint it starts from
  float currentTime = 0;      // s since the fade started
};

}  // namespace tv
