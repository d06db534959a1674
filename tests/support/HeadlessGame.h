// What the whole game's scene needs from the engine to run headless: physics, the
// renderer's world (no drawing backend), sound on the null device and the interface.
// Each test then sets a scene builder: its own, or the game's with an autopilot.
#pragma once

#include <functional>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "scene/game/GameScene.h"
#include "tools/Autopilot.h"

namespace tv::test {

inline void InstallHeadlessGame(Engine& engine) {
  InstallPhysics(engine);
  InstallRenderer(engine);
  InstallAudio(engine, AudioBackendKind::Null);
  UiSystem::Install(engine);
}

// The game's scene from the data folder, driven by the autopilot when `autopilot` is
// on as the scene is built (a test may turn it off before loading).
inline std::function<void(Scene&)> GameSceneBuilder(const bool& autopilot) {
  return [&autopilot](Scene& s) {
    scene::BuildGameScene(s, {TREVOLANT_DATA_DIR});
    if (autopilot) s.CreateObject("Autopilot").AddComponent<Autopilot>();
  };
}

}  // namespace tv::test
