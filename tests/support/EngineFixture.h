// A headless engine with an in-memory settings store, stepped frame by frame.
// Every test starts with the game's statics reset and a quiet log.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"

namespace tv::test {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;
  // The engine goes before the test's own members, which its components may use.
  void TearDown() override;

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }
  Time& time() { return engine_->time(); }
  Input& input() { return engine_->input(); }
  SettingsStore& prefs() { return engine_->prefs(); }

  // Runs `frames` frames of `dt` seconds each.
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  // Runs frames of `dt` until `seconds` of real time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60.0f);

  uint64_t logMark_ = 0;  // log lines written during the test start here
  std::unique_ptr<Engine> engine_;
};

}  // namespace tv::test
