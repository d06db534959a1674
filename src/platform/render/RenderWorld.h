// The drawing system: keeps the scene's cameras, renderers, lights and effects as
// they are enabled, the render and quality settings, and hands the frame to a
// backend. Without a backend (headless) every value is simply kept, so game logic
// and its tests run without a GPU.
//
//   RenderWorld& rw = InstallRenderer(engine);          // null backend
//   rw.settings().fogColor = Color(0.2f, 0.2f, 0.3f);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicResolution.h"
#include "platform/render/Effects.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderers.h"
#include "platform/render/UiDrawList.h"

namespace tv {

class RenderWorld;

// A drawing backend (OpenGL in a window, or none).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void DrawFrame(RenderWorld& world) = 0;
  // After the interface pass: draw the interface and show the frame.
  virtual void Present(RenderWorld& /*world*/) {}
  // PNG of the last frame; false (with a log line) when there is nothing to save.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
};

class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(Engine& engine) : engine_(engine) {}
  static RenderWorld* Of(const Component& c) { return c.engine().service<RenderWorld>(); }

  RenderSettings& settings() { return settings_; }
  // The graphics device's name as the backend reports it ("none" headless).
  std::string deviceName = "none";
  QualitySettings& quality() { return quality_; }
  Engine& engine() { return engine_; }

  void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  RenderBackend* backend() const { return backend_.get(); }
  bool SaveScreenshot(const std::string& path);

  // Enabled components, in the order they were enabled (cameras sorted by depth on use).
  template <class T>
  struct Registry {
    std::vector<T*> items;
    void Add(T* t) { items.push_back(t); }
    void Remove(T* t) { std::erase(items, t); }
  };
  Registry<Camera> cameras;
  Registry<MeshRenderer> renderers;
  Registry<Light> lights;
  Registry<LensFlare> flares;
  Registry<ParticleSystem> particles;
  Registry<TextMesh> texts;
  Registry<PostProcessVolume> volumes;
  std::vector<Camera*> CamerasByDepth() const;
  // The weighted blend of every enabled post-processing volume.
  ColorGrade BlendedGrade() const;

  // The interface drawn over the 3D view this frame (cleared when the frame's drawing starts).
  UiDrawList& ui() { return ui_; }


  // What a frame cost before any wait for the display or the frame-rate cap, against
  // its budget (1000 / the target frame rate); drives the dynamic resolution.
  void AddFrameWorkTime(double workMs, double budgetMs) { resolution_.AddFrame(workMs, budgetMs, quality_); }
  // The share of the window's size the 3D view is drawn at this frame.
  float renderScale() const { return resolution_.ScaleFor(quality_); }

  void Render() override;
  void AfterGUI() override;

 private:
  Engine& engine_;
  RenderSettings settings_;
  QualitySettings quality_;
  std::unique_ptr<RenderBackend> backend_;
  UiDrawList ui_;
  DynamicResolution resolution_;
};

// Creates the render system (order 100 in the frame) with no backend.
RenderWorld& InstallRenderer(Engine& engine);

}  // namespace tv
