#include "scene/menus/MenuWidgets.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tv::scene {

std::string MenuText(Scene& scene, const std::string& term) {
  return Localization::Install(scene.engine(), Localization::DefaultDataDir()).Get(term);
}

SceneObject& MenuElement(Scene& scene, SceneObject& parent, const std::string& name, Box box, bool active) {
  SceneObject& o = scene.CreateObject(name, &parent.transform(), active);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors({box.left, box.bottom}, {box.right, box.top});
  rt.sizeDelta = {0, 0};
  rt.anchoredPosition = {0, 0};
  return o;
}

SceneObject& MenuPanel(Scene& scene, SceneObject& parent, const std::string& name, Box box, Color colour,
                       bool active) {
  SceneObject& o = MenuElement(scene, parent, name, box, active);
  o.AddComponent<Image>().color = colour;
  return o;
}

Text& MenuLabel(Scene& scene, SceneObject& parent, const std::string& name, Box box, const std::string& term,
                int fontSize) {
  return MenuTextLabel(scene, parent, name, box, MenuText(scene, term), fontSize);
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
  SceneObject& o = MenuElement(scene, parent, name, box);
  auto& img = o.AddComponent<Image>();
  img.color = colour;
  auto& b = o.AddComponent<Button>();
  b.targetGraphic = img;
  MenuLabel(scene, o, "Label", {0.04f, 0, 0.96f, 1}, term, fontSize);
  return b;
}

}  // namespace tv::scene
