// One colour slider of the customise screen: it shows and stores one channel of one
// look (body paint, custom wheels, windows, headlights) of the selected car, and asks
// the garage to re-apply that look to the car on show at once.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;
class Slider;

class rgbcarcolor : public Component {
 public:
  enum class RGB { r, g, b, a };                      // the channel letter of the key
  enum class ColorType { car, wheel, windows, light };

  Ref<SceneObject> colorSelect;  // carries the garage
  RGB rgb = RGB::r;
  ColorType colorType = ColorType::car;
  float colorvalue = 0;          // the slider's last value
  int selectedCar = 0;           // id of the selected car, read when enabled
  Ref<Slider> slider;            // the slider this sets; the one on this object when empty

  void Awake() override;
  void OnEnable() override;
  // Bound to the slider's value change.
  void onValueChange();

  // The key suffix and the value a slider shows when the key is absent.
  struct Look {
    std::string_view suffix;
    float sliderDefault;
  };
  static std::optional<Look> LookOf(ColorType t);
  static char Letter(RGB c);
};

}  // namespace tv
