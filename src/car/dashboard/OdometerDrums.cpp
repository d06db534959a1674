/*
 * Each LateUpdate turns the odometer's number into digits and passes them to Show, which chooses
 * between the drums and the plain text, has Layout place the drums and advances each drum's roll.
 * The digits are aligned to the right end of the drums array, so unused drums are the leftmost
 * ones. Each Drum keeps its own roll state between frames, and OnEnable resets the drums in use to
 * rest on the current number.
 */
#include "car/dashboard/OdometerDrums.h"

#include <algorithm>
#include <cmath>

#include "car/dashboard/FlatOdometer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {
constexpr size_t kMinDigits = 7;
constexpr float kDrumWidth = 0.62f;  // of the row's height
constexpr float kGroupGap = 0.3f;    // between groups of three, of a drum's width
constexpr float kDrumGap = 0.06f;    // between drums of a group, of a drum's width
constexpr float kIconGap = 0.25f;    // between the coin and the first drum, of the row's height
}  // namespace

// With seven drums 1234 becomes "0001234", while 12345678 gives an empty string, which Show takes
// as the signal to fall back to the plain text. Because of the padding, fewer than seven drums can
// never show a number.
std::string OdometerDrums::DrumDigits(long long points, size_t drumCount) {
  if (points < 0) return {};
  std::string s = std::to_string(points);
  if (s.size() < kMinDigits) s.insert(0, kMinDigits - s.size(), '0');
  return s.size() <= drumCount ? s : std::string{};
}

void OdometerDrums::OnEnable() {
  // No animation here: the drums jump to the balance instead of rolling from digits left over from
  // before they were hidden.
  if (odometer) Show(DrumDigits(odometer->currentPoints, drums.size()), false, 0);
}

void OdometerDrums::LateUpdate() {
  // Running after the Update calls lets the drums pick up a balance that the odometer refreshed in
  // its Update of the same frame.
  if (odometer) Show(DrumDigits(odometer->currentPoints, drums.size()), true, time().unscaledDeltaTime);
}

void OdometerDrums::Show(const std::string& digits, bool animate, float dt) {
  const bool fits = !digits.empty();
  if (odometer && odometer->OdometerText) odometer->OdometerText->enabled(!fits);
  if (coinIcon) coinIcon->SetActive(fits);
  // With nine drums and seven digits first is 2, so drums 0 and 1 are hidden. When the number does
  // not fit, first lies past the end and every window is hidden.
  const size_t first = fits ? drums.size() - digits.size() : drums.size();
  for (size_t i = 0; i < drums.size(); ++i)
    if (drums[i].window) drums[i].window->SetActive(i >= first);
  if (!fits) return;
  Layout(digits.size());

  const RectTransform* row = gameObject().GetComponent<RectTransform>();
  const float height = row ? row->canvasRect().height : 0;
  for (size_t i = first; i < drums.size(); ++i) {
    Drum& d = drums[i];
    const char want = digits[i - first];
    if (!animate) {
      d.shown = d.target = want;
      d.roll = -1;
    } else if (want != d.target) {
      if (d.roll >= 0) d.shown = d.target;  // a change mid-roll: the old roll lands at once
      d.target = want;
      d.roll = d.shown == want ? -1 : 0;
    } else if (d.roll >= 0) {
      // A 0.015 s frame with rollSeconds at 0.3 advances the roll by 0.05. A rollSeconds of zero
      // or less completes the roll in one step and avoids the division.
      d.roll += rollSeconds > 0 ? dt / rollSeconds : 1;
      if (d.roll >= 1) {
        d.shown = d.target;
        d.roll = -1;
      }
    }
    // The curve starts and ends slowly: a roll of 0.25 gives about 0.16, and 0.5 gives 0.5. At
    // rest t is 0, which centres the shown digit.
    const float t = d.roll < 0 ? 0 : d.roll * d.roll * (3 - 2 * d.roll);  // eased
    if (d.digit) {
      d.digit->text = std::string(1, d.shown);
      if (auto* r = d.digit->gameObject().GetComponent<RectTransform>()) r->anchoredPosition = {0, t * height};
    }
    if (d.incoming) {
      d.incoming->gameObject().SetActive(d.roll >= 0);
      d.incoming->text = std::string(1, d.target);
      // The new digit stays exactly one row height below the old one, so both move as one strip:
      // at t = 0.25 they stand at 0.25 and -0.75 of the height.
      if (auto* r = d.incoming->gameObject().GetComponent<RectTransform>())
        r->anchoredPosition = {0, (t - 1) * height};
    }
  }
}

// The coin and the drums in use, centred in the row as one line: drums of the row's
// height, narrowed together when the row is too short for them.
void OdometerDrums::Layout(size_t used) {
  const RectTransform* row = gameObject().GetComponent<RectTransform>();
  if (!row || used == 0) return;
  const Rect r = row->canvasRect();
  if (r.width <= 0 || r.height <= 0) return;
  // Rounded up: seven digits make three groups, which leaves 7 - 3 = 4 narrow gaps and 3 - 1 = 2
  // wide ones.
  const size_t groups = (used + 2) / 3;
  auto widthFor = [&](float h) {
    const float drum = kDrumWidth * h;
    return h + kIconGap * h + float(used) * drum + float(used - groups) * kDrumGap * drum +
           float(groups - 1) * kGroupGap * drum;
  };
  // Every term of widthFor is proportional to h, so one division finds the height that fits. Seven
  // drums need about 6.11 times the height: in a row of 300 by 100 px, h becomes 100 * 300 / 611,
  // about 49 px.
  const float h = std::min(r.height, r.height * r.width / std::max(widthFor(r.height), 1e-3f));
  const float drum = kDrumWidth * h;
  float x = 0.5f * (r.width - widthFor(h));
  const float y0 = 0.5f * (r.height - h);
  auto place = [&](SceneObject* o, float width) {
    if (auto* rt = o ? o->GetComponent<RectTransform>() : nullptr) {
      // The anchors are fractions of the row and sizeDelta is zero, so the rectangle is exactly
      // the span between its anchors.
      rt->SetAnchors({x / r.width, y0 / r.height}, {(x + width) / r.width, (y0 + h) / r.height});
      rt->sizeDelta = {0, 0};
      rt->anchoredPosition = {0, 0};
    }
  };
  place(coinIcon.get(), h);
  x += h + kIconGap * h;
  const size_t first = drums.size() - used;
  for (size_t i = first; i < drums.size(); ++i) {
    place(drums[i].window.get(), drum);
    x += drum;
    const size_t fromRight = drums.size() - 1 - i;
    // The gap depends on how many drums remain to the right: with seven, the wide gaps follow the
    // first and the fourth, as in 1 234 567. The last drum adds none.
    if (fromRight > 0) x += (fromRight % 3 == 0 ? kGroupGap : kDrumGap) * drum;
    for (Text* t : {drums[i].digit.get(), drums[i].incoming.get()})
      if (t) t->fontSize = std::max(1, static_cast<int>(std::lround(0.72f * h)));
  }
}

}  // namespace tv
