/*
 * Gathers a run's points from the car's movement and from the scores reported for its sides. Awake
 * publishes the controller, OnEnable takes the car from its slot and Start sets the measuring
 * point again before Update begins to count. The score methods add to the same totals as driving
 * and light a side label, which Update then fades. Once `over` is set the counting stops, while
 * the fading and the stuck-car recovery go on.
 */
#include "scoring/selectedgamecar.h"

#include <string>

#include "platform/audio/AudioFilters.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/SoundController.h"
#include "run/PlayerCarSlot.h"
#include "run/SettingKeys.h"
#include "run/SoundVolumes.h"
#include "scoring/ScoreRules.h"

namespace tv {

namespace {
// The car's horizontal position in its parent's plane: recentring the world moves
// the parent, not this.
Vector3 Flat(Vector3 p) { return {p.x, 0, p.z}; }
}  // namespace

void selectedgamecar::Awake() {
  obj = this;
  current = this;
}

Transform* selectedgamecar::myTransform() const { return selectedCar ? &selectedCar->transform() : nullptr; }

void selectedgamecar::OnEnable() {
  // The car the garage left in the player's car slot; the run start hooks it up to the
  // cameras and controls (flow/RunCarHookup.h).
  const PlayerCarSlot& slot = PlayerCarSlot::Get();
  if (!slot.car) {
    Log::Warning("run controller: the garage has not created the player's car", name());
    return;
  }
  selectedCar = slot.car;
  drivetrainScript = selectedCar->GetComponentInChildren<vehicle::Drivetrain>(true);
  // Flat from the start, so the car's height never counts as distance driven.
  newPosition = oldPosition = Flat(selectedCar->transform().localPosition());
}

void selectedgamecar::Start() {
  // With counting off no sources are made, and PlayPass then stays silent because both references
  // are empty.
  if (distanceOn) {
    const float volume = OvertakeVolume();
    for (int side : {-1, 1}) {
      AudioSource& s = gameObject().AddComponent<AudioSource>();
      // -1 pans fully left and 1 fully right, matching the side that was passed.
      s.panStereo = static_cast<float>(side);
      s.priority = 0;
      s.volume = volume;
      s.playOnAwake = false;
      (side < 0 ? leftAudio : rightAudio) = &s;
    }
    gameObject().AddComponent<HighPassFilter>().cutoffFrequency = 300;
    gameObject().AddComponent<LowPassFilter>().cutoffFrequency = 3000;
  }
  // The run start has moved the car from the garage stage into the world since it was
  // taken: that move is no distance driven.
  if (Transform* car = myTransform()) newPosition = oldPosition = Flat(car->localPosition());
  mode = ReadGameMode(prefs());
  if (mode == GameMode::Drift) {
    if (driftLeftLable) driftLeftLable->SetActive(true);
    if (driftRightLable) driftRightLable->SetActive(true);
  }
}

float selectedgamecar::OvertakeVolume() const { return Read(prefs(), setting::OvertakeVolume) * 0.75f; }

void selectedgamecar::Update() {
  // Picks up a changed volume setting during the run, since Start sets it just once.
  if (volumeWatch_.Changed())
    for (const Ref<AudioSource>& s : {leftAudio, rightAudio})
      if (s) s->volume = OvertakeVolume();
  Transform* car = myTransform();
  if (!car || !drivetrainScript) return;
  currentSpeed = drivetrainScript->currentspeed;
  const bool grounded = drivetrainScript->OnGround();

  if (distanceOn && !over) {
    newPosition = Flat(car->localPosition());
    if (grounded) {
      // Measured from the last counted point, not from the last frame, so slow driving is not
      // lost. At 0.4 m a frame the third frame reaches 1.2 m, which is added whole before the
      // point moves on.
      currentDistance = Vector3::Distance(oldPosition, newPosition);
    } else if (mode == GameMode::Traffic) {
      // Fallen through the road: put it back on top.
      Vector3 p = car->position();
      if (p.y < -0.6f) car->position({p.x, 1, p.z});
    }
    if (currentDistance > 1 && grounded) {
      // Three totals with different uses: `distance` is emptied by the coin conversion,
      // `distanceGlobal` keeps growing for the display, and `driven` leaves out the scores so that
      // the results can show real metres.
      distance += currentDistance;
      distanceGlobal += currentDistance;
      driven += currentDistance;
      oldPosition = newPosition;
      ShowScore(distanceNGUIlable, distanceGlobal);
    }
  }

  // A slow car off the ground drags the measuring point along, so being lifted or rolling over
  // earns nothing. A fast jump leaves the point at take-off, and the straight line to the landing
  // is counted.
  if (!grounded && currentSpeed < maxSpeedWhenRespawn) {
    oldPosition = newPosition;
    timerWhenNotOnGround += time().deltaTime();
    if (timerWhenNotOnGround > timeWhenRespawn) Respawn();
  }

  const float dt = time().unscaledDeltaTime;
  const bool drift = mode == GameMode::Drift;
  Fade(leftScores, leftScore, dt, drift);
  Fade(rightScores, rightScore, dt, drift);
  // A drift streak ends when both labels have faded out. Until then further payments add to the
  // same total.
  if (drift && !leftScore && !rightScore) driftScore = 0;
}

void selectedgamecar::Fade(const Ref<CanvasGroup>& group, bool& showing, float dt, bool driftMode) {
  if (!showing) return;
  // Without a group there is no alpha to fade, so the flag is dropped here; left set, it would
  // keep a drift streak from ending.
  if (!group) {
    showing = false;
    return;
  }
  group->alpha = scoring::FadeSideScore(group->alpha, dt, driftMode);
  // Each frame takes off a share of what is left, so the alpha would approach 0 without reaching
  // it. In drift mode, frames of 0.02 s keep 94 % each and pass the threshold after about 2.2 s.
  if (group->alpha <= scoring::kFadeDone) showing = false;
}

void selectedgamecar::Respawn() {
  if (Transform* car = myTransform()) {
    Vector3 e = car->localEulerAngles();
    // Clears the roll but keeps pitch and heading, so the car goes on facing the way it did.
    car->localEulerAngles({e.x, e.y, 0});
    car->localPosition(car->localPosition() + Vector3(0, heightRespawn, 0));
  }
  timerWhenNotOnGround = 0;
}

void selectedgamecar::ShowScore(const Ref<SceneObject>& label, float value) {
  if (!label) return;
  if (Text* t = label->GetComponent<Text>()) t->text = std::to_string(Mathf::RoundToInt(value));
}

void selectedgamecar::PlayPass(const Ref<AudioSource>& source) {
  if (!source || overtakes.empty()) return;
  const auto& clip = overtakes[static_cast<size_t>(random().Range(0, static_cast<int>(overtakes.size())))];
  if (clip) source->PlayOneShot(clip);
}

void selectedgamecar::LeftScores(float score) {
  if (over) return;
  ShowScore(scoresLeftLable, score);
  ++passes;
  distance += score;
  distanceGlobal += score;
  // Full alpha restarts the fade, so a second pass on this side during it shows its score just as
  // long.
  if (leftScores) leftScores->alpha = 1;
  leftScore = true;
  PlayPass(leftAudio);
}

void selectedgamecar::RightScores(float score) {
  if (over) return;
  ShowScore(scoresRightLable, score);
  ++passes;
  distance += score;
  distanceGlobal += score;
  if (rightScores) rightScores->alpha = 1;
  rightScore = true;
  PlayPass(rightAudio);
}

void selectedgamecar::DriftLeftScore(float score) {
  if (over) return;
  driftScore += score;
  // A payout below one point arrives here truncated to 0, for example 0.6. It must not light the
  // label again, or it would prolong the streak without earning anything.
  if (score == 0) return;
  ShowScore(scoresLeftLable, driftScore);
  distance += score;
  distanceGlobal += score;
  if (leftScores) leftScores->alpha = 1;
  leftScore = true;
}

void selectedgamecar::DriftRightScore(float score) {
  if (over) return;
  // Both sides share one streak: 3 points on the left followed by 2 on the right show 5 on the
  // right label, while the run's totals grow by 2.
  driftScore += score;
  if (score == 0) return;
  ShowScore(scoresRightLable, driftScore);
  distance += score;
  distanceGlobal += score;
  if (rightScores) rightScores->alpha = 1;
  rightScore = true;
}

// Awake sets both references to this component. They are static and not tied to its lifetime, so
// the reset empties them together.
TV_REGISTER_STATICS(selectedgamecar, [] {
  selectedgamecar::obj = {};
  PlayerRun::current = {};
});

}  // namespace tv
