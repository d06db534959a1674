/*
 * On enabling, the stored choice decides which of the two figures is active; that figure gets its
 * arm scale, and the shared body material gets the stored skin colour. Either figure or the
 * material may be absent and is then skipped.
 */
#include "car/driver/CharacterType.h"

#include "car/driver/SkinColor.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "run/SettingKeys.h"

namespace tv {

float CharacterType::ArmScaleFor(HandsLength length, const HandsAvatar& littleLong, const HandsAvatar& longArms) {
  switch (length) {
    case HandsLength::LittleLong: return littleLong.armScale;
    case HandsLength::Long: return longArms.armScale;
    case HandsLength::Default: break;
  }
  // Reached for Default and for a value outside the enum, so arms keep their normal length.
  return 1;
}

void CharacterType::OnEnable() {
  const bool isFemale = GetIntInRange(prefs(), setting::CharacterType.name, 0, 0, 1) == 1;
  if (male) male->gameObject().SetActive(!isFemale);
  if (female) female->gameObject().SetActive(isFemale);
  // Only the visible figure is scaled, from its own handsLength and the proportions of its sex: a
  // female figure with Long arms gets 1.24 by default.
  if (hands* shown = isFemale ? female.get() : male.get())
    shown->armScale = isFemale ? ArmScaleFor(shown->handsLength, femaleLittleLongHandsAvatar, femaleLongHandsAvatar)
                               : ArmScaleFor(shown->handsLength, maleLittleLongHandsAvatar, maleLongHandsAvatar);
  if (bodyMaterial)
    bodyMaterial->SetColor("_SkinColor", StoredSkinColor(prefs()));
}

}  // namespace tv
