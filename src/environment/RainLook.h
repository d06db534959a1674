// What rain does to the look of a world while it falls: a sun dimmed by cloud, less
// ambient light, thicker grey fog, an overcast sky on the dome, and wet surfaces
// (darker, with a sheen of the sky towards grazing angles and highlights of the
// lamps). It sits on the rain effect, so the weather roll that switches the rain on
// switches it on too; switched off, it gives everything back as it was.
//
// The clock rewrites the light every frame and a graphics level may rewrite the fog:
// each value is scaled after them, from the value they last wrote (Scaled).
#pragma once

#include <optional>
#include <vector>

#include "platform/base/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace tv {

class RealSky;

class RainLook : public Component {
 public:
  float sunLight = 0.3f;       // share of the sun's intensity that gets through the cloud
  float ambientLight = 0.72f;  // share of the ambient light
  float fogReach = 0.4f;       // share of the fog's start and end distances
  float fogGrey = 0.8f;        // 0 keeps the fog's colour, 1 turns it to a grey as bright
  float fogBrightness = 0.8f;  // times the fog's brightness

  // Wet surfaces: `wetDarken` times their colour, the highlight colour and gloss of
  // water, and a sheen of the sky.
  std::vector<MaterialPtr> wetMaterials;
  float wetDarken = 0.62f;
  Color wetSpecular{0.55f, 0.55f, 0.58f, 1};
  float wetGloss = 0.62f;
  float wetSheen = 0.55f;

  // Overcast skies for the dome, index for index with its own lists of each phase;
  // the dome is the scene's when not given.
  Ref<RealSky> dome;
  std::vector<TexturePtr> overcastSunRise, overcastDay, overcastSunSet, overcastNight;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // A value this component scales: what it wrote last and what it scaled it from,
  // taken again whenever someone else has written it since.
  template <class T>
  struct Scaled {
    T base{}, written{};
    bool held = false;
    template <class F>
    T Apply(T current, F scale) {
      if (!held || !(current == written)) base = current;
      held = true;
      written = scale(base);
      return written;
    }
    // The value to put back: the base, unless someone else wrote over ours.
    T Restore(T current) {
      const T out = held && current == written ? base : current;
      held = false;
      return out;
    }
  };

 private:
  struct WetSaved {
    MaterialPtr material;
    Color color, spec;
    float gloss, sheen;
  };
  void Wet();
  void Dry();
  void SwapSky(bool overcast);

  std::vector<WetSaved> saved_;
  Scaled<float> sun_, fogStart_, fogEnd_;
  Scaled<bool> fog_;
  Scaled<Color> fogColor_, ambientSky_, ambientEquator_, ambientGround_;
  bool skySwapped_ = false;
  std::optional<Color> dropColor_;  // the drops' own colour, in full daylight
};

}  // namespace tv
