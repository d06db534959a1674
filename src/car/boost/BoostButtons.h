// Nitro and slow motion: two hold-to-use buttons of the driving interface. Each plays
// a sound when pressed and when released and tints the whole screen with a fading
// colour. Nitro gives full throttle and raises the drivetrain's power and torque
// limits while held; slow motion runs game time at half speed while held. Each one's
// key and pad button (the bindings) hold it as a finger would.
#pragma once

#include <memory>

#include "car/boost/ScreenTint.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/PointerEvent.h"
#include "run/ControlBindings.h"

namespace tv {

class AudioClip;
class AudioSource;
class Image;
class PlayerRun;

// What both buttons share: the press and release handling, the sounds and the tint.
class FadingHoldButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<PlayerRun> selectedGameCar;        // the run controller: the car's controller and drivetrain
  float timeFadeIn = 0.5f;               // s of game time, the tint fading away after release
  float timeFadeOut = 0.5f;              // s of game time, the tint fading up while held
  Color colorFade{1, 1, 1, 0.3f};        // the full tint
  TexturePtr textureFade;                // drawn over the whole screen in the tint; none draws nothing
  float currentTimeFade = 0;             // s into the current fade
  // Where the tint shows: an image under the run's interface, so the controls and
  // figures stay untinted. None draws it over the whole screen, interface included.
  Ref<Image> tintImage;
  Ref<AudioSource> audioSource;          // on the button's own object, taken when enabled
  bool pointerUp = false;                // fading away after release
  bool pointerDown = false;              // held

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;
  void OnPointerDown(PointerEvent&) override { Hold(true); }
  void OnPointerUp(PointerEvent&) override { Hold(false); }

 protected:
  virtual void Press(bool down) = 0;  // the button's own effect
  virtual const std::shared_ptr<const AudioClip>& Sound(bool down) const = 0;
  // Hidden while held (a pause, the end of the run), the button would never hear its up.
  virtual void ReleaseHidden() = 0;
  virtual Action BoundAction() const = 0;

 private:
  void Hold(bool down);
  bool heldByKey_ = false;  // pressed by the key or pad button, which alone lets it go
  void Play(const std::shared_ptr<const AudioClip>& clip);
};

class Nitro : public FadingHoldButton {
 public:
  std::shared_ptr<const AudioClip> audioClipNitroOn, audioClipNitroOff;

 protected:
  void Press(bool down) override;  // the controller's and the drivetrain's nitro
  const std::shared_ptr<const AudioClip>& Sound(bool down) const override {
    return down ? audioClipNitroOn : audioClipNitroOff;
  }
  void ReleaseHidden() override;
  Action BoundAction() const override { return Action::Nitro; }

 private:
  bool warned_ = false;
};

class Slowmotion : public FadingHoldButton {
 public:
  std::shared_ptr<const AudioClip> audioSlowMotionOn, audioSlowMotionOff;

  static constexpr float kScale = 0.5f;  // game time per real second while held

 protected:
  void Press(bool down) override;  // time scale 0.5 / 1, the graphics level's fixed step
  const std::shared_ptr<const AudioClip>& Sound(bool down) const override {
    return down ? audioSlowMotionOn : audioSlowMotionOff;
  }
  // The time scale is left alone: a pause set it to 0 and its resume sets it back.
  void ReleaseHidden() override {}
  Action BoundAction() const override { return Action::SlowMotion; }
};

// Slows game time to a fifth while its object is active.
class BulletTime : public Component {
 public:
  static constexpr float kScale = 0.2f;
  void OnEnable() override;
  void OnDisable() override;
};

class SceneObject;

// Shows the nitro button in a run only when nitro is unlocked ("nitro" above 0).
class ActivateNitro : public Component {
 public:
  Ref<SceneObject> nitro;
  void OnEnable() override;
};

// Shows the slow-motion button only when slow motion is unlocked ("slowmotion" above 0).
class ActivateSlowMotion : public Component {
 public:
  Ref<SceneObject> slowMotion;
  void OnEnable() override;
};

}  // namespace tv
