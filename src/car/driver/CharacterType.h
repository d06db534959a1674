// The driver figure's template component: two figures, the first male, the second
// female ("CharacterType" 0 or 1). When enabled it shows the chosen one with the arm
// length its car asks for and colours the skin with the stored colour.
#pragma once

#include "car/driver/hands.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tv {

// The proportions a figure's arms take for a car that asks for longer arms.
struct HandsAvatar {
  float armScale = 1;  // × the arms' bone lengths, 0.5..2
};

class CharacterType : public Component {
 public:
  void OnEnable() override;

  Ref<hands> male, female;  // the two figures' posing components
  HandsAvatar maleLittleLongHandsAvatar{1.1f}, maleLongHandsAvatar{1.2f};
  HandsAvatar femaleLittleLongHandsAvatar{1.12f}, femaleLongHandsAvatar{1.24f};
  MaterialPtr bodyMaterial;  // the figures' skin; "_SkinColor" takes the stored colour
  float standingHeight = 0.92f;  // m from the feet up to the figure's seat point in its standing rest pose

  // The arm factor a figure gets for an arm length (Default keeps 1).
  static float ArmScaleFor(HandsLength length, const HandsAvatar& littleLong, const HandsAvatar& longArms);
};

}  // namespace tv
