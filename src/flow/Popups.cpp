#include "flow/Popups.h"

#include "flow/PauseFlow.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/prefs/SettingsStore.h"
#include "run/ControlBindings.h"
#include "run/RunLinks.h"

namespace tv {

void PopupPanel::OnEnable() {
  // Reopening takes a new number: A gets 1, B gets 2, and A opened again gets 3 and is the newest.
  openedAt = ++openings_;
  SetActiveIfAlive(blocker, true);
}

void PopupPanel::OnDisable() { SetActiveIfAlive(blocker, false); }

void PopupPanel::Close() {
  if (closeButton && closeButton->gameObject().activeInHierarchy()) closeButton->onClick.Invoke();
  // A close handler may have done it already (or moved on to another screen).
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void BackKeys::Update() {
  const Input& in = input();
  const bool escape = in.GetKeyDown(KeyCode::Escape);
  const bool p = ActionDown(prefs(), in, Action::Pause);
  const bool enter = in.GetKeyDown(KeyCode::Return);
  const bool interrupted = in.focusLost() || in.padRemoved();  // the player is away or lost the pad
  if (!escape && !p && !enter && !interrupted) return;

  PopupPanel* newest = nullptr;
  for (PopupPanel* panel : scene().FindObjectsOfType<PopupPanel>())
    if (!newest || panel->openedAt > newest->openedAt) newest = panel;
  if (newest) {
    // P does not pause under a pop-up: resuming would bring the controls back over it.
    if (escape || (enter && newest->closesOnReturn)) newest->Close();
    return;
  }
  if (!escape && !p && !interrupted) return;
  if (!RunLinks::Started() || (gameOverPanel && gameOverPanel->activeInHierarchy())) return;
  const bool paused = pauseMenu && pauseMenu->activeInHierarchy();
  if (!paused) {
    if (pause) pause->PauseGame();
  } else if (escape && resume) {
    resume->ResumeGame();
  }
}

}  // namespace tv
