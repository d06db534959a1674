/*
 * Drives the frame: advances the clocks, then runs scene hooks and systems in a fixed order. Game
 * time is capped and scaled first, and feeds an accumulator that decides how many fixed steps the
 * frame gets. Systems are kept sorted by order, and a requested reload waits until the frame's
 * hooks and deferred destroys are done.
 */
#include "platform/core/Engine.h"

#include <algorithm>

namespace tv {

Engine::Engine(std::unique_ptr<SettingsStore> prefs, uint64_t seed)
    : random_(seed), prefs_(std::move(prefs)), scene_(std::make_unique<Scene>(*this)) {}

Engine::~Engine() {
  scene_.reset();  // components die while every system still exists
  while (!owned_.empty()) {
    // Unregistered before it is destroyed, so systems_ never points at a dead system; the last one
    // added goes first.
    RemoveSystem(*owned_.back());
    owned_.pop_back();
  }
}

void Engine::AddSystem(EngineSystem& system, int order) {
  // Adding a system again moves it to the new order instead of running it twice.
  RemoveSystem(system);
  // Finds the place after all entries of equal order, so ties run in the order they were added.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                             [](int o, const SystemEntry& e) { return o < e.order; });
  systems_.insert(at, SystemEntry{&system, order});
}

void Engine::RemoveSystem(EngineSystem& system) {
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](const SystemEntry& e) { return e.system == &system; }),
                 systems_.end());
}

void Engine::LoadSceneNow() {
  if (scene_->objectCount() > 0) {
    ReloadNow();
    return;
  }
  if (builder_) builder_(*scene_);
  ++sceneLoads_;
}

void Engine::ReloadNow() {
  // Cleared before the builder runs, so a LoadScene call from the builder stays pending for the
  // next frame.
  reloadPending_ = false;
  scene_->UnloadForReload();
  for (const SystemEntry& e : systems_) e.system->SceneUnloaded();
  if (builder_) builder_(*scene_);
  ++sceneLoads_;
}

void Engine::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  if (step <= 0) return;
  // With a step of 0.02, a scaled frame of 0.05 runs two steps and carries 0.01 over, giving a
  // step fraction of 0.5.
  fixedAccumulator_ += time_.frameDeltaTime;
  // A little slack so that 60 frames of 1/60 s always make 60 steps of 1/60 s.
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    scene_->RunHook(Hook::FixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->FixedStep(static_cast<float>(step));
    time_.inFixedStep = false;
  }
  // The slack can leave a tiny negative remainder, which would make the fraction negative.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  time_.fixedStepFraction = static_cast<float>(std::min(1.0, fixedAccumulator_ / step));
}

void Engine::Step(float unscaledSeconds) {
  if (!(unscaledSeconds >= 0)) unscaledSeconds = 0;  // also catches NaN
  time_.unscaledDeltaTime = unscaledSeconds;
  time_.unscaledTime += unscaledSeconds;
  time_.realtimeSinceStartup += unscaledSeconds;
  // The cap limits game time only; the unscaled clocks above keep the full length. With a cap of
  // 0.1 and time scale 0.5, a 0.4 s frame adds 0.05 s.
  const float capped = std::min(unscaledSeconds, time_.maximumDeltaTime);
  time_.frameDeltaTime = capped * std::max(0.0f, time_.timeScale);
  time_.time += time_.frameDeltaTime;
  ++time_.frameCount;

  input_.BeginFrame();
  Scene& s = *scene_;
  s.RunPendingStarts();
  RunFixedSteps();
  // Catches components that became due for Start during the fixed steps, before their first
  // Update.
  s.RunPendingStarts();
  s.RunHook(Hook::Update);
  s.RunSequencesAndInvokes();
  s.RunHook(Hook::LateUpdate);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->BeforeRender();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->Render();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->AfterRender();
  s.RunHook(Hook::OnGUI);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->AfterGUI();
  s.RunEndOfFrame();
  s.FlushDestroys();
  if (reloadPending_) ReloadNow();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->FrameEnd();
}

}  // namespace tv
