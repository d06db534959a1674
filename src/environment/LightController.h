// Tints a set of light materials (lit windows) by the clock: the night tint
// before 260 s and after 720 s of the 900-second day, the day tint between.
#pragma once

#include <vector>

#include "platform/base/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tv {

class GameTime;

class LightController : public Component {
 public:
  static constexpr float kMorning = 260;  // s, day tint after this
  static constexpr float kEvening = 720;  // s, night tint after this

  Ref<GameTime> gameTimeScript;  // the clock; GameTime::obj when empty
  bool dayLight = false;         // the day tint is applied
  bool nightLight = false;       // the night tint is applied
  Color lightsOff;               // tint by day
  Color lightsOn;                // tint by night
  std::vector<MaterialPtr> lightMaterials;  // get "_TintColor"

  void OnEnable() override;
  void Update() override;

  void EnableLights();
  void DisableLights();

 private:
  // False (with one warning) when there is no clock to read.
  bool ReadClock(float& t);
  void Tint(Color c);
  bool warned_ = false;
};

}  // namespace tv
