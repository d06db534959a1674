// How a dialog drawn by a service (the consent questions, the terms) looks: its shade,
// card, text and button colours and roundings. The game hands the services its own
// theme, so every dialog and pop-up looks alike; the defaults are a plain light card.
#pragma once

#include "platform/base/math/Color.h"
#include "platform/ui/Selectable.h"

namespace tv {

struct DialogStyle {
  Color shade{0, 0, 0, 0.75f};                // over everything under the dialog
  Color card{0.96f, 0.96f, 0.97f, 1};
  Color ink{0.1f, 0.1f, 0.12f, 1};            // titles and body text
  Color mutedInk{0.3f, 0.3f, 0.34f, 1};       // descriptions, On / Off
  Color primary{0.16f, 0.45f, 0.9f, 1};       // the button that answers
  Color primaryInk = Color::white();
  Color secondary{0.86f, 0.87f, 0.9f, 1};     // links and the other buttons
  Color secondaryInk{0.1f, 0.1f, 0.12f, 1};
  Color toggleFace{0.8f, 0.82f, 0.86f, 1};    // a check box
  Color mark{0.16f, 0.45f, 0.9f, 1};          // the tick in it
  float cardRounding = 0;                     // as a share of the shorter side
  float buttonRounding = 0;
  int titleSize = 36;
  ColorBlock buttonColors;                    // the buttons' state tints and focus ring
};

}  // namespace tv
