// The three-level detail switch shared by road modules and traffic cars: which
// version a distance asks for, given the one shown now. The tests run in the order
// near, middle, far; at exactly a switch distance no test fires and the shown
// version stays.
#pragma once

namespace tv {

enum class LodLevel { None, Lod0, Lod1, Lod2 };

// The level to show at distance `d`, or `shown` when nothing changes.
constexpr LodLevel LodFor(float d, float lod1distance, float lod2distance, LodLevel shown) {
  LodLevel next = shown;
  if (d < lod1distance && next != LodLevel::Lod0) next = LodLevel::Lod0;
  if (lod1distance < d && d < lod2distance && next != LodLevel::Lod1) next = LodLevel::Lod1;
  if (d > lod2distance && next != LodLevel::Lod2) next = LodLevel::Lod2;
  return next;
}

}  // namespace tv
