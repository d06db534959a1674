// The coin display's drawn face: one drum per digit in a dark window, grouped in threes
// from the right, each digit rolling up to its new value when the balance changes. It
// reads the number from the FlatOdometer on its object; that display's own text stays
// the number's plain form and shows instead when the number has more digits than drums.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class FlatOdometer;
class RectTransform;
class Text;

class OdometerDrums : public Component {
 public:
  struct Drum {
    Ref<SceneObject> window;   // the cell, clipping its digits (RectMask)
    Ref<Text> digit;           // the digit shown
    Ref<Text> incoming;        // the digit rolling in from below
    char shown = '0';
    char target = '0';
    float roll = -1;           // 0..1 while rolling, -1 at rest
  };

  Ref<FlatOdometer> odometer;
  Ref<SceneObject> coinIcon;   // sits left of the first drum
  std::vector<Drum> drums;     // left to right; the rightmost are used first
  float rollSeconds = 0.3f;    // real time, so the drums roll in a paused run too

  void OnEnable() override;
  void LateUpdate() override;

  // The digits shown by the drums for `points`: at least seven, empty when the drums
  // cannot show it (a sign, or more digits than there are drums).
  static std::string DrumDigits(long long points, size_t drumCount);

 private:
  void Show(const std::string& digits, bool animate, float dt);
  void Layout(size_t used);
};

}  // namespace tv
