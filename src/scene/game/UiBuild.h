// Small helpers for laying out the game scene's own interface elements.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tv::scene::ui {

// When both anchors are the same point, `size` is the element's real size and `pos` its offset
// from that point. When they differ, the element spans the gap and `size` is added on top.
inline SceneObject& Panel(Scene& s, Transform& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 pos, Vector2 size, bool active = true) {
  SceneObject& o = s.CreateObject(std::move(name), &parent, active);
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors(anchorMin, anchorMax);
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

// The text box stretches over the whole parent, so centred alignment centres the words on it
// whatever its size.
inline Text& Label(Scene& s, SceneObject& parent, const std::string& text, int fontSize, Color colour = Color::white()) {
  SceneObject& o = s.CreateObject(parent.name() + "Label", &parent.transform());
  o.AddComponent<RectTransform>().Stretch();
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = colour;
  t.alignment = TextAnchor::MiddleCenter;
  return t;
}

// Passes one anchor for both corners, so `size` is literal.
inline Button& MakeButton(Scene& s, Transform& parent, std::string name, const std::string& caption, Vector2 anchor,
                          Vector2 pos, Vector2 size, Color colour, std::function<void()> onClick = {}) {
  SceneObject& o = Panel(s, parent, std::move(name), anchor, anchor, pos, size);
  auto& img = o.AddComponent<Image>();
  img.color = colour;
  auto& b = o.AddComponent<Button>();
  b.targetGraphic = img;
  // An empty function gets no listener, since calling an empty `std::function` throws; the caller
  // can still add one to the returned button.
  if (onClick) b.onClick.AddListener(std::move(onClick));
  Label(s, o, caption, 24);
  return b;
}

}  // namespace tv::scene::ui
