/*
 * Makes the labels, panels, icons and buttons of the menu screens with one look. Each piece starts
 * as a MenuElement, which stretches it over a Box of its parent, and the other builders add a
 * graphic, a text or a Button to it. The localised versions wrap the plain-text ones: they look
 * the term up for the first display and attach a LocalizedText holding the same term. Buttons with
 * captions keep them in a child named "Label", a name that other code searches for.
 */
#include "scene/menus/MenuWidgets.h"

#include <memory>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/text/Localization.h"
#include "platform/text/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace tv::scene {

// Returns the text as it is at the moment of the call; a caller that stores it does not follow a
// later language change.
std::string MenuText(Scene& scene, const std::string& term) {
  return Localization::Of(scene.engine()).Get(term);
}

SceneObject& MenuElement(Scene& scene, SceneObject& parent, const std::string& name, Box box, bool active) {
  // The active flag goes into the creation itself, so a hidden element is already hidden when its
  // components are added.
  SceneObject& o = scene.CreateObject(name, &parent.transform(), active);
  auto& rt = o.AddComponent<RectTransform>();
  // Anchors on the box's corners with no extra size or offset make the rect equal to the box. In a
  // 1280 x 720 parent, {0.3, 0.47, 0.7, 0.61} comes out 512 wide and 100.8 high.
  rt.SetAnchors({box.left, box.bottom}, {box.right, box.top});
  rt.sizeDelta = {0, 0};
  rt.anchoredPosition = {0, 0};
  return o;
}

// These are tints over the face colour, not colours of their own: at rest a red of 0.24 becomes
// 0.24 * 0.86, about 0.21, while white under the pointer leaves the face as it was given.
ColorBlock MenuButtonColors() {
  ColorBlock c;
  c.normalColor = {0.86f, 0.86f, 0.86f, 1};
  c.highlightedColor = Color::white();
  c.selectedColor = Color::white();
  c.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  c.disabledColor = {0.55f, 0.55f, 0.55f, 0.45f};
  c.focusOutline = 0.07f;
  c.focusOutlineColor = menu_colors::kFocus;
  return c;
}

DialogStyle MenuDialogStyle() {
  DialogStyle d;
  d.shade = menu_colors::kBackdrop;
  d.card = menu_colors::kPanel;
  // The panel colour lets a little of the background through; a dialog's card is made opaque.
  d.card.a = 1;
  d.ink = menu_colors::kText;
  d.mutedInk = menu_colors::kTextMuted;
  d.primary = menu_colors::kPrimary;
  d.primaryInk = menu_colors::kText;
  d.secondary = menu_colors::kSecondary;
  d.secondaryInk = menu_colors::kText;
  d.toggleFace = menu_colors::kSecondary;
  d.mark = menu_colors::kPrimary;
  d.cardRounding = kPanelRounding;
  d.buttonRounding = kButtonRounding;
  d.titleSize = menu_type::kHeading + 6;
  d.buttonColors = MenuButtonColors();
  return d;
}

void RoundButton(Image& image) { image.cornerRadius = kButtonRounding; }
void RoundPanel(Image& image) { image.cornerRadius = kPanelRounding; }

SceneObject& MenuPanel(Scene& scene, SceneObject& parent, const std::string& name, Box box, Color colour,
                       bool active) {
  SceneObject& o = MenuElement(scene, parent, name, box, active);
  Image& img = o.AddComponent<Image>();
  img.color = colour;
  // Full-screen backdrops stay square; boxes within the screen get rounded corners.
  if (box.left > 0 || box.bottom > 0 || box.right < 1 || box.top < 1) RoundPanel(img);
  return o;
}

Text& MenuLabel(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& term,
                int fontSize) {
  Text& t = MenuTextLabel(scene, parent, name, box, MenuText(scene, term), fontSize);
  t.gameObject().AddComponent<LocalizedText>().term = term;
  return t;
}

Text& MenuTextLabel(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& text,
                    int fontSize) {
  Text& t = MenuElement(scene, parent, name, box).AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = TextAnchor::MiddleCenter;
  t.color = menu_colors::kText;
  return t;
}

Button& MenuButton(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& term,
                   Color colour, int fontSize) {
  Button& b = MenuTextButton(scene, parent, name, box, MenuText(scene, term), colour, fontSize);
  // Relies on MenuTextButton having just made the "Label" child; renaming it there breaks this
  // line.
  b.transform().Find("Label")->gameObject().AddComponent<LocalizedText>().term = term;
  return b;
}

// Buttons without a "Label" child or without a Text on it, such as icon buttons, are passed over.
// The pointers themselves must not be null.
void ShareCaptionSize(std::initializer_list<Button*> buttons) {
  const auto group = std::make_shared<TextSizeGroup>();
  for (Button* b : buttons)
    if (Transform* label = b->transform().Find("Label"))
      if (Text* caption = label->gameObject().GetComponent<Text>()) TextSizeGroup::Join(group, *caption);
}

Button& MenuTextButton(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& text,
                       Color colour, int fontSize) {
  SceneObject& o = MenuElement(scene, parent, name, box);
  auto& img = o.AddComponent<Image>();
  img.color = colour;
  RoundButton(img);
  auto& b = o.AddComponent<Button>();
  // The state tints act on the face; the caption keeps its own colour.
  b.targetGraphic = img;
  b.colors = MenuButtonColors();
  MenuTextLabel(scene, o, "Label", {0.06f, 0, 0.94f, 1}, text, fontSize);
  return b;
}

VectorIcon& MenuIcon(Scene& scene, SceneObject& parent, const std::string& name, Box box, VectorIcon::Shape icon,
                     Color colour) {
  VectorIcon& v = MenuElement(scene, parent, name, box).AddComponent<VectorIcon>();
  v.shape = icon;
  v.color = colour;
  return v;
}

// Here colour paints the face, while the icon takes MenuIcon's default text colour. There is no
// "Label" child, so code that looks for a caption finds none.
Button& MenuIconButton(Scene& scene, SceneObject& parent, const std::string& name, Box box, VectorIcon::Shape icon,
                       Color colour) {
  SceneObject& o = MenuElement(scene, parent, name, box);
  auto& img = o.AddComponent<Image>();
  img.color = colour;
  RoundButton(img);
  auto& b = o.AddComponent<Button>();
  b.targetGraphic = img;
  b.colors = MenuButtonColors();
  MenuIcon(scene, o, "Icon", {0.2f, 0.2f, 0.8f, 0.8f}, icon);
  return b;
}

}  // namespace tv::scene
