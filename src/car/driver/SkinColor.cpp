#include "car/driver/SkinColor.h"

#include "platform/prefs/StoredRange.h"

namespace tv {

Color StoredSkinColor(const SettingsStore& p) {
  return {GetFloatInRange(p, "BodyColorR", 0.87f, 0, 1), GetFloatInRange(p, "BodyColorG", 0.56f, 0, 1),
          GetFloatInRange(p, "BodyColorB", 0.45f, 0, 1), 1};
}

}  // namespace tv
