// The engine: one scene, the clock, input, the settings store, random numbers and
// the systems (physics, renderer, audio, interface) that plug into the frame.
//
//   Engine engine(SettingsStore::InMemory());
//   engine.SetSceneBuilder([](Scene& s) { BuildMenu(s); });
//   engine.LoadSceneNow();
//   while (!engine.quitRequested()) engine.Step(1.0f / 60);
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {

// A facility that takes part in the frame. Systems run in ascending `order`.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FixedStep(float /*dt*/) {}  // after every FixedUpdate pass: step and events
  virtual void BeforeRender() {}           // after LateUpdate, before any system renders
  virtual void Render() {}                 // after LateUpdate
  virtual void AfterRender() {}            // after every system rendered, before OnGUI
  virtual void AfterGUI() {}               // after OnGUI: present the frame
  virtual void FrameEnd() {}               // after deferred destroys
  virtual void SceneUnloaded() {}          // after a reload destroyed the old scene
};

class Engine {
 public:
  explicit Engine(std::unique_ptr<SettingsStore> prefs, uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  SettingsStore& prefs() { return *prefs_; }
  Scene& scene() { return *scene_; }

  // The function that fills the scene; run by LoadSceneNow and by every reload.
  void SetSceneBuilder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
  void LoadSceneNow();
  // Reloads the scene at the end of the current frame.
  void LoadScene() { reloadPending_ = true; }
  bool reloadPending() const { return reloadPending_; }
  uint64_t sceneLoads() const { return sceneLoads_; }

  // Runs one frame that took `unscaledSeconds` of real time.
  void Step(float unscaledSeconds);

  void AddSystem(EngineSystem& system, int order);
  void RemoveSystem(EngineSystem& system);
  // A system the engine keeps until after the scene is gone, so components can still
  // reach it while they are destroyed. Also registered as the service T.
  template <class T>
  T& AddOwnedSystem(std::unique_ptr<T> system, int order) {
    T& ref = *system;
    SetService<T>(&ref);
    AddSystem(ref, order);
    owned_.push_back(std::move(system));
    return ref;
  }

  // Typed services (the physics world, the renderer, ...) for components to find.
  template <class T>
  T* service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  void SetService(T* s) {
    if (s)
      services_[std::type_index(typeid(T))] = s;
    else
      services_.erase(std::type_index(typeid(T)));
  }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  void RunFixedSteps();
  void ReloadNow();

  Time time_;
  Input input_;
  Random random_;
  std::unique_ptr<SettingsStore> prefs_;
  std::unique_ptr<Scene> scene_;
  std::function<void(Scene&)> builder_;
  struct SystemEntry {
    EngineSystem* system;
    int order;
  };
  std::vector<SystemEntry> systems_;
  std::vector<std::unique_ptr<EngineSystem>> owned_;
  std::unordered_map<std::type_index, void*> services_;
  double fixedAccumulator_ = 0;
  bool reloadPending_ = false;
  bool quitRequested_ = false;
  uint64_t sceneLoads_ = 0;
};

}  // namespace tv
