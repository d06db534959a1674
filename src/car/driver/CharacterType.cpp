/*
 * Picks the figure, arm factor and skin colour from the settings in a single pass when enabled. A
 * later change to the settings or to handsLength therefore needs another OnEnable to show.
 */
#include "car/driver/CharacterType.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {

float CharacterType::ArmScaleFor(HandsLength length, const HandsAvatar& littleLong, const HandsAvatar& longArms) {
  switch (length) {
    case HandsLength::LittleLong: return littleLong.armScale;
    case HandsLength::Long: return longArms.armScale;
    case HandsLength::Default: break;
  }
  return 1;
}

void CharacterType::OnEnable() {
  // Any stored value other than 1 selects the male figure.
  const bool isFemale = prefs().GetInt("CharacterType") == 1;
  if (male) male->gameObject().SetActive(!isFemale);
  if (female) female->gameObject().SetActive(isFemale);
  if (hands* shown = isFemale ? female.get() : male.get())
    shown->armScale = isFemale ? ArmScaleFor(shown->handsLength, femaleLittleLongHandsAvatar, femaleLongHandsAvatar)
                               : ArmScaleFor(shown->handsLength, maleLittleLongHandsAvatar, maleLongHandsAvatar);
  // Each colour channel falls back to its own default, and alpha is fixed at 1.
  if (bodyMaterial)
    bodyMaterial->SetColor("_SkinColor", {prefs().GetFloat("BodyColorR", 0.87f), prefs().GetFloat("BodyColorG", 0.56f),
                                          prefs().GetFloat("BodyColorB", 0.45f), 1});
}

}  // namespace tv
