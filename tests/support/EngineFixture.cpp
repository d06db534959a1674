/*
 * Each test gets a fresh engine between two resets of the statics; the engine goes before the
 * second reset, so nothing it destroys meets statics that are already cleared.
 */
#include "support/EngineFixture.h"

#include <cmath>

#include "platform/prefs/SettingsStore.h"

namespace tv::test {

EngineFixture::EngineFixture() {
  StaticsRegistry::ResetAll();
  Log::SetEchoLevel(LogLevel::Error);
  logMark_ = Log::Mark();
  engine_ = std::make_unique<Engine>(SettingsStore::InMemory(), 12345);
}

void EngineFixture::TearDown() { engine_.reset(); }

EngineFixture::~EngineFixture() {
  engine_.reset();
  StaticsRegistry::ResetAll();
}

void EngineFixture::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void EngineFixture::RunFor(float seconds, float dt) {
  // Rounds to the nearest frame, so a quotient just under 60 still gives 60.
  const int frames = static_cast<int>(std::lround(seconds / dt));
  Step(frames, dt);
}

}  // namespace tv::test
