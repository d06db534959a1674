// Pop-ups and the keyboard's way back. A pop-up (the no-money notice, the bonus
// offer, the shop, the street-racing hint) carries PopupPanel with its close button;
// Escape presses the close button of the newest open pop-up (Return too, for a notice
// that only closes). With no pop-up open, Escape or the pause's key or pad button (P
// and Start by default) pauses a run that is under way,
// and Escape resumes a paused one. The window losing the focus or a gamepad unplugged
// pauses a run under way too; only the player resumes it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Button;
class Pause;
class Resume;
class SceneObject;

class PopupPanel : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // What its close button does (the button's own handlers, then the panel goes).
  void Close();

  Ref<Button> closeButton;  // scene: the panel's close control; empty closes it only
  Ref<SceneObject> blocker; // scene: a shade behind the panel, shown and hidden with it
  bool closesOnReturn = false;  // scene: Return closes it as Escape does
  uint64_t openedAt = 0;    // order of opening, newest highest

 private:
  static inline uint64_t openings_ = 0;
};

class BackKeys : public Component {
 public:
  void Update() override;

  Ref<Pause> pause;
  Ref<Resume> resume;
  Ref<SceneObject> pauseMenu;      // open while paused
  Ref<SceneObject> gameOverPanel;  // no pause once the run is over
};

}  // namespace tv
