// The toolkit's place in the frame: it keeps the enabled canvases, selectables and
// event systems, the fonts, and draws every canvas into the renderer's interface
// list in its Render hook (after the renderer has cleared the list for the frame,
// before OnGUI), so an interface reflects what Update and LateUpdate left.
// Components find it through UiSystem::Of, which installs it (and the renderer)
// on first use.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/math/Geometry.h"
#include "platform/core/Engine.h"

namespace tv {

class Canvas;
class EventSystem;
class FontCache;
class Graphic;
class Selectable;
class SceneObject;
class UiDrawList;

struct UiRaycastHit {
  Graphic* graphic = nullptr;
  SceneObject* object = nullptr;  // the graphic's object
  explicit operator bool() const { return graphic != nullptr; }
};

class UiSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 150;  // after the renderer's Render (100) clears the list
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  static UiSystem& Install(Engine& engine);
  static UiSystem& Of(const Component& c);

  Engine& engine() const { return engine_; }
  FontCache& fonts() { return *fonts_; }
  // The player's size of the interface's type, 0.5..2 (1 as laid out): texts shrink by
  // it, or grow by it as far as their box holds them (never below their laid-out size).
  float interfaceScale = 1;

  // Root canvases in drawing order: sorting order, then the order they were enabled.
  std::vector<Canvas*> RootCanvases() const;
  // The topmost raycast target under a screen point, or an empty hit.
  UiRaycastHit Raycast(Vector2 screenPoint) const;
  // Draws every canvas into `list` (the renderer's list in the frame).
  void DrawCanvases(UiDrawList& list) const;

  // The current event system: the one enabled last that is still enabled.
  EventSystem* currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }
  const std::vector<Selectable*>& selectables() const { return selectables_; }

  void Render() override;

  // Registration by the components themselves.
  void Add(Canvas* c) { canvases_.push_back(c); }
  void Remove(Canvas* c) { std::erase(canvases_, c); }
  void Add(EventSystem* e) { eventSystems_.push_back(e); }
  void Remove(EventSystem* e) { std::erase(eventSystems_, e); }
  void Add(Selectable* s) { selectables_.push_back(s); }
  void Remove(Selectable* s) { std::erase(selectables_, s); }

 private:
  Engine& engine_;
  std::unique_ptr<FontCache> fonts_;
  std::vector<Canvas*> canvases_;
  std::vector<EventSystem*> eventSystems_;
  std::vector<Selectable*> selectables_;
};

}  // namespace tv
