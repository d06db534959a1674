// What the whole game's scene needs from the engine to run headless: physics, the
// renderer's world (no drawing backend), sound on the null device and the interface.
// Each test then sets its own scene builder.
#pragma once

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"

namespace tv::test {

inline void InstallHeadlessGame(Engine& engine) {
  InstallPhysics(engine);
  InstallRenderer(engine);
  InstallAudio(engine, AudioBackendKind::Null);
  UiSystem::Install(engine);
}

}  // namespace tv::test
