/*
 * Builds the colour from three separately stored channels, each with its own default, and fixes
 * alpha at 1.
 */
#include "car/driver/SkinColor.h"

#include "platform/prefs/StoredRange.h"
#include "run/SettingKeys.h"

namespace tv {

Color StoredSkinColor(const SettingsStore& p) {
  return {GetFloatInRange(p, setting::BodyColorR.name, 0.87f, 0, 1), GetFloatInRange(p, setting::BodyColorG.name, 0.56f, 0, 1),
          GetFloatInRange(p, setting::BodyColorB.name, 0.45f, 0, 1), 1};
}

}  // namespace tv
