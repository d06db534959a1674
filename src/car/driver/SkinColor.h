// The driver's stored skin colour ("BodyColorR", "BodyColorG", "BodyColorB"), as the
// run start's hands, the driver figure and the garage's palette all show it: each
// channel 0 to 1, a value outside brought to the nearer end and one that is not a
// number read as its default, with one warning.
#pragma once

#include "platform/base/math/Color.h"

namespace tv {

class SettingsStore;

Color StoredSkinColor(const SettingsStore& prefs);

}  // namespace tv
