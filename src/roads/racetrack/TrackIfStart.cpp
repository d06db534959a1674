/*
 * Arms the line on the first built segment and, at a valid crossing, ends the run: it slows the
 * car, hides the driving interface, sets the payout and opens the panels. `start` belongs to one
 * segment, while `finish` is shared and also stops CreateTrackTask's countdown, from which the cup
 * is worked out.
 */
#include "roads/racetrack/TrackIfStart.h"

#include <string>

#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Renderers.h"
#include "platform/splines/LevelGenerator.h"
#include "platform/ui/Text.h"
#include "roads/racetrack/CreateTrackTask.h"
#include "roads/racetrack/TrackRules.h"
#include "run/RunLinks.h"
#include "run/SettingKeys.h"
#include "scoring/selectedgamecar.h"

namespace tv {

void TrackIfStart::Awake() {
  finish = false;
  const LevelGenerator* generator = LevelGenerator::instance.get();
  const int built = generator ? generator->segmentsBuilt() : 0;
  // A missing generator counts as 0 built segments, so the line is then switched off as well.
  if (built != 1) {
    if (auto* box = GetComponent<BoxCollider>()) box->enabled(false);
    return;
  }
  if (renderer && startMaterial) renderer->sharedMaterial(startMaterial);
  start = true;
}

void TrackIfStart::OnTriggerEnter(Collider& other) {
  if (!start || finish) return;
  if (!other.gameObject().CompareTag("Player")) {
    // The car's body may be a child collider of the tagged car object.
    const RigidBody* body = other.attachedRigidbody();
    if (!body || !body->gameObject().CompareTag("Player")) return;
  }
  // The half-lap test keeps a car that is placed at the start from finishing there: with a length
  // of 2400, distanceGlobal has to pass 1200. A refused crossing changes nothing, so a later one
  // is tested afresh.
  selectedgamecar* run = selectedgamecar::obj.get();
  const LevelGenerator* generator = LevelGenerator::instance.get();
  // The lap's points, not `distance`: a pause converts that into coins and empties it.
  if (!run || !generator || run->distanceGlobal <= generator->CalculateLength(0, 1) * 0.5) return;

  if (Ref<SceneObject> car = RunLinks::SelectedCar())
    if (auto* body = car->GetComponent<RigidBody>()) body->drag(3);
  CreateTrackTask* task = CreateTrackTask::obj.get();
  if (task)
    for (const Ref<SceneObject>& o : task->runInterface) SetActiveIfAlive(o, false);
  // A car may enter with several colliders; once this is set, the later ones return at the top and
  // the payout is not repeated.
  finish = true;

  const float T = Read(prefs(), setting::TrackTimeTask);
  const int prize = Read(prefs(), setting::TrackPrize);
  // Without a task the time left counts as 0; the payout is still set, and only the panels are
  // skipped.
  const float left = task ? task->trackTimer : 0;
  const racetrack::Cup cup = racetrack::CupFor(left, T);
  const float share = racetrack::CupShare(cup);
  run->distance = static_cast<float>(prize) * share;
  // The car still coasts to a stop; counting that on would pay more than the panel shows.
  run->distanceOn = false;
  if (!task) return;
  if (task->earnedPointsLable)
    task->earnedPointsLable->text = cup == racetrack::Cup::Gold ? std::to_string(prize)
                                                                : std::to_string(racetrack::PrizeShare(prize, share));
  switch (cup) {
    case racetrack::Cup::Gold: SetActiveIfAlive(task->goldCupFinishPanel, true); break;
    case racetrack::Cup::Silver: SetActiveIfAlive(task->silverCupFinishPanel, true); break;
    case racetrack::Cup::Bronze: SetActiveIfAlive(task->bronzeCupFinishPanel, true); break;
    case racetrack::Cup::None: SetActiveIfAlive(task->nullCupFinishPanel, true); break;
  }
  SetActiveIfAlive(task->finishPanel, true);
  // With time left the stored track is given up, so the next CreateTrack makes a new one. At 0 the
  // flag stays, which lets the same track be restored for another try.
  if (left > 0) {
    SetActiveIfAlive(task->nextTrackFinishPanel, true);
    prefs().SetInt(setting::TestTrackCreated.name, 0);
  } else {
    SetActiveIfAlive(task->restartTrackFinishPanel, true);
  }
}

TV_REGISTER_STATICS(TrackIfStart, [] { TrackIfStart::finish = false; });

}  // namespace tv
