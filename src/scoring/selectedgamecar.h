// The run controller of the player's car: counts the distance driven, takes the pass
// and drift scores and shows them on two side labels that fade, plays the pass sound
// panned to its side, and lifts the car back onto its wheels when it is stuck off the
// ground. All of a run's points go into `distance`, which the coin conversion empties.
// Other subsystems read the car, its drivetrain and the points through run/RunLinks.h.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/math/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/RunLinks.h"
#include "run/SoundVolumes.h"

namespace tv {

class AudioClip;
class AudioSource;
class CanvasGroup;
class MobileCarController;
class SceneObject;
class Transform;
namespace vehicle {
class Drivetrain;
class SoundController;
}  // namespace vehicle

class selectedgamecar : public PlayerRun {
 public:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // A pass on that side: shows the score, adds it to the run and plays a pass sound.
  int passes = 0;  // pass scores of this run, both sides (for reports)
  void LeftScores(float score);
  void RightScores(float score);
  // A drift payment on that side: the label shows the streak's running total.
  void DriftLeftScore(float score);
  void DriftRightScore(float score);
  // The stuck-car recovery: upright (roll 0) and lifted by heightRespawn.
  void Respawn();

  Ref<SceneObject> carSelector;        // scene: the object that carries the garage (the run start finds it here)
  // Filled by the run start's hook-up (flow/RunCarHookup.h):
  Ref<SceneObject> selectedCarCamera;  // the car's own camera
  Ref<SceneObject> backCamera;         // scene: the rear camera
  Ref<MobileCarController> mobilecarcontroller;  // the car's touch controller
  Ref<vehicle::SoundController> soundController;
  Ref<SceneObject> distanceNGUIlable;                 // scene: text showing distanceGlobal
  Ref<SceneObject> scoresLeftLable, scoresRightLable;  // scene: texts of the side scores
  Ref<SceneObject> driftLeftLable, driftRightLable;    // scene: shown in the drift mode only
  Ref<CanvasGroup> leftScores, rightScores;            // scene: the fading groups of the side scores
  float driftScore = 0;      // points of the current drift streak
  GameMode mode = GameMode::Traffic;  // stored "gameMode", read before the first frame
  std::vector<std::shared_ptr<const AudioClip>> overtakes;  // scene: the pass sounds
  bool leftScore = false, rightScore = false;  // that side's score is showing and fading
  Ref<AudioSource> leftAudio, rightAudio;      // made before the first frame
  bool distanceOn = true;    // scene: distance counting and pass sounds are on
  float currentDistance = 0; // m, the step last measured
  Transform* myTransform() const;  // the car's transform, or null without a car
  Vector3 newPosition, oldPosition;  // the car's local position (y 0) now and at the last counted step
  float driven = 0;          // m driven this run, without the pass and drift points
  int coinsEarned = 0;       // coins the run's conversions have paid so far
  float currentSpeed = 0;    // km/h, the drivetrain's currentspeed this frame
  float timeWhenRespawn = 5;      // s off the ground (slow) before the recovery; default 5
  float maxSpeedWhenRespawn = 4;  // km/h below which an airborne car counts as stuck; default 4
  float heightRespawn = 2;        // m the recovery lifts the car; default 2
  float timerWhenNotOnGround = 0; // s stuck so far; only Respawn clears it
  // The run is over (no lives left): the game over has converted the points, so
  // nothing more is counted while the car coasts to a stop. A repair clears it.
  bool over = false;

  static inline Ref<selectedgamecar> obj;

 private:
  void ShowScore(const Ref<SceneObject>& label, float value);
  void Fade(const Ref<CanvasGroup>& group, bool& showing, float dt, bool driftMode);
  void PlayPass(const Ref<AudioSource>& source);
  float OvertakeVolume() const;
  VolumeWatch volumeWatch_;
};

}  // namespace tv
