// The pieces every menu screen is made of. Elements are placed by fractions of
// their parent (anchors apart, no fixed size), so a layout made for 1280x720 keeps
// its proportions on a phone held either way and buttons never run off the screen.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/base/Math.h"
#include "platform/ui/DialogStyle.h"
#include "platform/ui/VectorIcon.h"

namespace tv {
class Scene;
class SceneObject;
class Button;
class Image;
class Text;
struct ColorBlock;
}  // namespace tv

namespace tv::scene {

// One palette for every screen. Button faces are given at their brightest (the
// pointer over them); at rest they are a little darker, pressed darker still.
namespace menu_colors {
inline const Color kBackdrop{0.03f, 0.04f, 0.06f, 0.82f};
inline const Color kPanel{0.08f, 0.09f, 0.12f, 0.92f};
inline const Color kPrimary{0.98f, 0.58f, 0.12f, 1};   // start, resume: the way forward
inline const Color kSecondary{0.24f, 0.27f, 0.33f, 1};  // everything else
inline const Color kSelected{0.16f, 0.58f, 0.86f, 1};  // the chosen one of a set (the mode)
inline const Color kDanger{0.86f, 0.2f, 0.18f, 1};     // lives, the end of a run
inline const Color kText{0.96f, 0.96f, 0.96f, 1};
inline const Color kTextMuted{0.7f, 0.73f, 0.78f, 1};  // captions and secondary figures
inline const Color kFocus{0.62f, 0.9f, 1, 1};          // the ring round the keyboard or gamepad focus
}  // namespace menu_colors

// Type sizes, in the 1280 x 720 layout's pixels.
namespace menu_type {
inline constexpr int kTitle = 44;
inline constexpr int kHeading = 34;
inline constexpr int kButton = 30;
inline constexpr int kBody = 24;
inline constexpr int kSmall = 18;
}  // namespace menu_type

// Corner rounding as a share of an element's shorter side.
inline constexpr float kButtonRounding = 0.22f;
inline constexpr float kPanelRounding = 0.05f;

// The state tints of every themed control: darker at rest than under the pointer,
// clearly darker pressed, faded and greyed when it cannot be used, and ringed while
// it has the keyboard or gamepad focus.
ColorBlock MenuButtonColors();
// The theme for the dialogs the services draw (consent, terms), so they look like the game's own.
DialogStyle MenuDialogStyle();
// Gives `image` the theme's rounding for a button (or a panel).
void RoundButton(Image& image);
void RoundPanel(Image& image);

// Fractions of the parent's rect: left, bottom, right, top, each 0..1.
struct Box {
  float left = 0, bottom = 0, right = 1, top = 1;
};

// An element covering `box` of `parent`.
SceneObject& MenuElement(Scene& scene, SceneObject& parent, const std::string& name, Box box, bool active = true);
// An element with a backdrop colour.
SceneObject& MenuPanel(Scene& scene, SceneObject& parent, const std::string& name, Box box, Color colour,
                       bool active = true);
// A label filling `box`, its text looked up by localisation `term` (and again when the language changes).
Text& MenuLabel(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& term,
                int fontSize);
// A label showing `text` as it is (names that are localised already).
Text& MenuTextLabel(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& text,
                    int fontSize);
// A button with a localised caption; the caller binds onClick.
Button& MenuButton(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& term,
                   Color colour = menu_colors::kSecondary, int fontSize = menu_type::kButton);
// A button whose caption (its child "Label") is `text` as it is, for captions the
// caller writes itself.
Button& MenuTextButton(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& text,
                       Color colour = menu_colors::kSecondary, int fontSize = menu_type::kButton);
// The buttons' captions, grown by the interface scale, take one size: the largest all fit.
void ShareCaptionSize(std::initializer_list<Button*> buttons);
// A button showing a drawn icon in place of a caption.
Button& MenuIconButton(Scene& scene, SceneObject& parent, const std::string& name, Box box, VectorIcon::Shape icon,
                       Color colour = menu_colors::kSecondary);
// An icon filling the middle of `box` of `parent`.
VectorIcon& MenuIcon(Scene& scene, SceneObject& parent, const std::string& name, Box box, VectorIcon::Shape icon,
                     Color colour = menu_colors::kText);
// The text of `term` in the current language.
std::string MenuText(Scene& scene, const std::string& term);

}  // namespace tv::scene
