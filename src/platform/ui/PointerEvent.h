// What the event system tells a component about a pointer (the mouse, pointer id
// kMousePointerId, or a finger), and the interfaces a component implements to hear
// of it. Events go to the topmost raycast target under the pointer, or, when that
// object has no handler of the kind, to its nearest ancestor that has one.
// A press's up, click and drag events go to the objects that took the press.
#pragma once

#include "platform/base/math/Vector.h"
#include "platform/input/Input.h"

namespace tv {

class SceneObject;

struct PointerEvent {
  int pointerId = kMousePointerId;
  Vector2 position;       // px, y up from the bottom
  Vector2 delta;          // px moved since the last frame
  Vector2 pressPosition;  // px where the pointer went down
  SceneObject* pointerEnter = nullptr;  // the object under the pointer (raycast hit)
  SceneObject* pointerPress = nullptr;  // the object that took the press
  bool dragging = false;
  bool useDragThreshold = true;  // a potential drag handler may clear it to drag at once
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEvent& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEvent& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEvent& e) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEvent& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEvent& e) = 0; };
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEvent& e) = 0;
};
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEvent& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEvent& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEvent& e) = 0; };
// Selection and keyboard.
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };
struct ISubmitHandler { virtual ~ISubmitHandler() = default; virtual void OnSubmit() = 0; };

}  // namespace tv
