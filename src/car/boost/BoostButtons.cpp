/*
 * Runs the hold-to-use nitro and slow-motion buttons, a separate slow-down component and the two
 * unlock checks. Pointer events and the bound key both end in Hold, which applies the button's
 * effect, plays its sound and restarts the fade; OnGUI then advances the fade and shows it.
 * Disabling a held button goes through ReleaseHidden instead, so no release sound plays.
 */
#include "car/boost/BoostButtons.h"

#include "car/MobileCarController.h"
#include "car/controls/ControlTarget.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/Drivetrain.h"
#include "run/Progress.h"
#include "run/RunClock.h"
#include "run/RunLinks.h"

namespace tv {

namespace {

// The run controller's own drivetrain reference wins; searching the selected car is the fallback.
// Callers must expect null.
vehicle::Drivetrain* DrivetrainOf(const Ref<PlayerRun>& rc) {
  if (!rc) return nullptr;
  if (rc->drivetrainScript) return rc->drivetrainScript.get();
  return rc->selectedCar ? rc->selectedCar->GetComponentInChildren<vehicle::Drivetrain>(true) : nullptr;
}

// The two flags are set independently, so a missing controller does not keep the drivetrain from
// switching, nor the reverse.
void SetNitro(const Ref<PlayerRun>& rc, MobileCarController* c, bool on) {
  if (c) c->nitro = on;
  if (vehicle::Drivetrain* d = DrivetrainOf(rc)) d->nitro = on;
}

}  // namespace

void FadingHoldButton::OnEnable() {
  currentTimeFade = 0;
  audioSource = GetComponent<AudioSource>();
}

void FadingHoldButton::OnDisable() {
  if (pointerDown) ReleaseHidden();
  pointerDown = pointerUp = heldByKey_ = false;
  currentTimeFade = 0;
  if (Image* image = tintImage.get()) image->enabled(false);  // no tint left standing
}

void FadingHoldButton::Play(const std::shared_ptr<const AudioClip>& clip) {
  if (!audioSource) return;
  audioSource->Stop();
  if (clip) audioSource->PlayOneShot(clip, 1);
}

void FadingHoldButton::Hold(bool down) {
  Press(down);
  Play(Sound(down));
  pointerUp = !down;
  pointerDown = down;
  currentTimeFade = 0;
}

void FadingHoldButton::Update() {
  // A key press counts only while nothing holds the button, and the key's release ends only a hold
  // that the key began. If a pointer's up came first, pointerDown is already false and the release
  // effect is not run twice.
  if (!pointerDown && ActionDown(prefs(), input(), BoundAction())) {
    Hold(true);
    heldByKey_ = true;
  } else if (heldByKey_ && !ActionHeld(prefs(), input(), BoundAction())) {
    heldByKey_ = false;
    if (pointerDown) Hold(false);
  }
}

void FadingHoldButton::OnGUI() {
  TintState s{pointerDown, pointerUp, currentTimeFade};
  const TintFrame f = StepTint(s, time().frameDeltaTime, timeFadeIn, timeFadeOut, colorFade);
  pointerDown = s.pointerDown;
  pointerUp = s.pointerUp;
  currentTimeFade = s.currentTimeFade;
  // With an image the tint goes there and the full-screen draw below is skipped.
  if (Image* image = tintImage.get()) {
    image->sprite = textureFade;
    image->color = f.draw && textureFade ? f.tint : Color(0, 0, 0, 0);
    image->enabled(f.draw && textureFade);
    return;
  }
  if (!f.draw || !textureFade) return;
  Gui& gui = Gui::Of(*this);
  const Color saved = gui.color;
  gui.color = f.tint;
  const Input& in = input();
  gui.DrawTexture(Rect(0, 0, static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())), textureFade);
  // Put back so that later drawing through the same Gui does not take the tint.
  gui.color = saved;
}

void Nitro::Press(bool down) { SetNitro(selectedGameCar, CarControllerFor(*this, selectedGameCar, warned_), down); }

// Looks the controller up without the warning, so hiding the button when there is no car logs
// nothing.
void Nitro::ReleaseHidden() { SetNitro(selectedGameCar, CarControllerOf(selectedGameCar), false); }

void Slowmotion::Press(bool down) {
  // The step keeps the graphics level's length, so physics runs fewer steps per real second.
  RunClock::SetScale(engine().time(), down ? kScale : 1.0f);
}

void BulletTime::OnEnable() { engine().time().timeScale = kScale; }
// Writes 1, not the scale that was in force before enabling.
void BulletTime::OnDisable() { engine().time().timeScale = 1; }

// Checked only on enabling, so a later unlock shows the next time this component is enabled.
void ActivateNitro::OnEnable() { SetActiveIfAlive(nitro, Read(prefs(), progress::Nitro) > 0); }
void ActivateSlowMotion::OnEnable() { SetActiveIfAlive(slowMotion, Read(prefs(), progress::SlowMotion) > 0); }

}  // namespace tv
