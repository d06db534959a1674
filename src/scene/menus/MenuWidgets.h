// The pieces every menu screen is made of. Elements are placed by fractions of
// their parent (anchors apart, no fixed size), so a layout made for 1280x720 keeps
// its proportions on a phone held either way and buttons never run off the screen.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace tv {
class Scene;
class SceneObject;
class Button;
class Text;
}  // namespace tv

namespace tv::scene {

namespace menu_colors {
inline const Color kBackdrop{0.03f, 0.04f, 0.06f, 0.82f};
inline const Color kPanel{0.08f, 0.09f, 0.12f, 0.92f};
inline const Color kPrimary{0.95f, 0.55f, 0.1f, 1};   // start, resume: the way forward
inline const Color kSecondary{0.2f, 0.22f, 0.27f, 1};  // everything else
inline const Color kText{0.96f, 0.96f, 0.96f, 1};
}  // namespace menu_colors

// Fractions of the parent's rect: left, bottom, right, top, each 0..1.
struct Box {
  float left = 0, bottom = 0, right = 1, top = 1;
};

// An element covering `box` of `parent`.
SceneObject& MenuElement(Scene& scene, SceneObject& parent, const std::string& name, Box box, bool active = true);
// An element with a backdrop colour.
SceneObject& MenuPanel(Scene& scene, SceneObject& parent, const std::string& name, Box box, Color colour,
                       bool active = true);
// A label filling `box`, its text looked up by localisation `term`.
Text& MenuLabel(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& term,
                int fontSize);
// A label showing `text` as it is (names that are localised already).
Text& MenuTextLabel(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& text,
                    int fontSize);
// A button with a localised caption; the caller binds onClick.
Button& MenuButton(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& term,
                   Color colour = menu_colors::kSecondary, int fontSize = 30);
// The text of `term` in the current language.
std::string MenuText(Scene& scene, const std::string& term);

}  // namespace tv::scene
