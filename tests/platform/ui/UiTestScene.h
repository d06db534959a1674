// A headless engine with an 800×600 screen, one canvas and an event system, and
// helpers to place elements by their screen rect and to drive pointers frame by frame.
#pragma once

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace tv::test {

class UiTestScene : public EngineFixture {
 protected:
  UiTestScene() {
    input().SetScreen(800, 600, 96);
    canvasObject = &scene().CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvas = &canvasObject->AddComponent<Canvas>();
    events = &scene().CreateObject("EventSystem").AddComponent<EventSystem>();
  }

  // An element whose screen rect is `r` (px, bottom-left origin) when its parent is
  // the canvas at scale 1; anchors and pivot at the parent's bottom-left.
  SceneObject& Element(const std::string& name, Rect r, SceneObject* parent = nullptr) {
    SceneObject& o = scene().CreateObject(name, &(parent ? *parent : *canvasObject).transform());
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    return o;
  }
  template <class T = Image>
  T& ElementWith(const std::string& name, Rect r, SceneObject* parent = nullptr) {
    SceneObject& o = Element(name, r, parent);
    o.AddComponent<Image>();
    if constexpr (std::is_same_v<T, Image>)
      return *o.GetComponent<Image>();
    else
      return o.AddComponent<T>();
  }

  void Down(Vector2 p, int id = kMousePointerId) {
    input().QueuePointerDown(id, p);
    Step();
  }
  void Move(Vector2 p, int id = kMousePointerId) {
    input().QueuePointerMove(id, p);
    Step();
  }
  void Up(Vector2 p, int id = kMousePointerId) {
    input().QueuePointerUp(id, p);
    Step();
  }
  void Click(Vector2 p, int id = kMousePointerId) {
    Down(p, id);
    Up(p, id);
  }

  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

}  // namespace tv::test
