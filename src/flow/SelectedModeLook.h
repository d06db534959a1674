// Shows which mode is chosen: the button of the stored "gameMode" takes the
// selected face colour, the others their own. Read every frame, so a choice made
// by a button, a key or a restored record shows at once.
#pragma once

#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/GameMode.h"

namespace tv {

class Image;

class SelectedModeLook : public Component {
 public:
  struct Entry {
    GameMode mode = GameMode::Traffic;
    Ref<Image> face;   // scene: the mode button's face
    Color normal;      // its colour when another mode is chosen
  };
  std::vector<Entry> modes;  // scene
  Color selected = Color::white();

  void Update() override;
};

}  // namespace tv
