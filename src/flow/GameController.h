// The boot component: on every scene load it writes the first-launch values once per
// install, applies the master volume and the frame-rate target (every screen is
// paced, not only a run); it offers the values a run start sets.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/RunClock.h"

namespace tv {

class GameStart;
class SettingsStore;

// The values of a fresh install (the volumes, the graphics level), the marker last.
void WriteFirstLaunchValues(SettingsStore& prefs);
// Frames per second the game aims at: 30 with "30fps" 1, otherwise 60.
int TargetFrameRate(const SettingsStore& prefs);

class GameController : public Component {
 public:
  void Awake() override;

  Ref<GameStart> gameStart;  // the scene's run starter (field `GameStart` of the scene)
  int veryFirstLaunch = 0;   // "veryfirstlaunch" as read at wake

  static inline Ref<GameController> obj;
  static inline int restartStatus = 0;  // 1 while a restart is pending across the scene reload
  // s, fixed physics step of the graphics level; 0 until a run start set it (kept by RunClock).
  static inline float& timeStep = RunClock::StepField();
};

}  // namespace tv
