/*
 * Translates between layer names and numbers in both directions by scanning one small table, so
 * the two lookups agree on the named layers.
 */
#include "platform/core/Layers.h"

#include <array>
#include <charconv>

namespace tv::Layers {

namespace {
struct Named {
  int layer;
  std::string_view name;
};
constexpr std::array<Named, 11> kNames{{{Default, "Default"},
                                       {UI, "UI"},
                                       {SkyDome, "SkyDome"},
                                       {ColliderForTC, "ColliderForTC"},
                                       {LooseParts, "LooseParts"},
                                       {PlayerCar, "PlayerCar"},
                                       {FixedParts, "FixedParts"},
                                       {TrackPreview, "TrackPreview"},
                                       {OutsideViews, "OutsideViews"},
                                       {Cockpit, "Cockpit"},
                                       {2, "Ignore Raycast"}}};
}  // namespace

int NameToLayer(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.layer;
  int value = -1;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The parse must use up the whole text and land in 0..31: "12" gives 12, while "12a" stops at
  // the a, "32" is too large and "" has nothing to parse, so those three end as -1.
  if (ec == std::errc() && end == name.data() + name.size() && value >= 0 && value < 32) return value;
  return -1;
}

// The view points at a string literal in the table, so the caller may keep it.
std::string_view LayerToName(int layer) {
  for (const Named& n : kNames)
    if (n.layer == layer) return n.name;
  return {};
}

}  // namespace tv::Layers
