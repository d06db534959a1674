/*
 * Settles the race track and its task, then drives the countdown and mini-map. Enabling runs
 * CreateTrack, which fixes the points and length first, because the spline, the preview camera and
 * the task arithmetic are all derived from them. Results leave in two ways: static points, length
 * and weather for the track world, and a saved time task and prize that the loading screen and the
 * finish line read back. Update keeps no phase of its own; it goes by whether the generator is
 * ready and whether the run has started.
 */
#include "roads/racetrack/CreateTrackTask.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "platform/prefs/Vector3Array.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/splines/LevelGenerator.h"
#include "platform/splines/SplineComputer.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Drivetrain.h"
#include "roads/racetrack/TrackIfStart.h"
#include "roads/racetrack/TrackLabels.h"
#include "roads/racetrack/TrackRules.h"
#include "run/PlayerCarSlot.h"
#include "run/Progress.h"
#include "run/RunLinks.h"
#include "run/SettingKeys.h"

namespace tv {

using namespace racetrack;

namespace {
void SetText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}
// Update asks for the medal icons every frame, so SetActive is reached only when the state really
// changes.
void Switch(const Ref<SceneObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void CreateTrackTask::Awake() { obj = this; }

void CreateTrackTask::OnDestroy() {
  // Another instance may have taken `obj` in its own Awake; the test keeps this one from clearing
  // that entry.
  if (obj.get() == this) obj = {};
}

void CreateTrackTask::OnEnable() {
  CreateTrack();
  PaintMarker();
}

void CreateTrackTask::PaintMarker() {
  if (player)
    if (auto* r = player->GetComponent<MeshRenderer>(); r && r->material()) {
      // Paint is stored per car under its number plus a channel suffix, so car 3 reads "3rc",
      // "3gc" and "3bc".
      const std::string car = std::to_string(Read(prefs(), progress::SelectedCar));
      const Color c(GetFloatInRange(prefs(), car + "rc", 1, 0, 1), GetFloatInRange(prefs(), car + "gc", 1, 0, 1),
                    GetFloatInRange(prefs(), car + "bc", 1, 0, 1), 1);
      r->material()->color(c * 0.7f);
    }
}

void CreateTrackTask::ChangeTrack() {
  // With the flag at 0, CreateTrack skips the stored points; left at 1, it would bring the same
  // track back.
  prefs().SetInt(setting::TestTrackCreated.name, 0);
  CreateTrack();
}

void CreateTrackTask::MakeTrackRandom() {
  // The namespace qualifier is needed: unqualified, the name would find this member, which takes
  // no arguments.
  difficulty = racetrack::MakeTrackRandom(splinePointsStatic, distanceBetweenPoints, random());
}

void CreateTrackTask::CreateTrack() {
  // The spacing feeds the layout, the length and the time task, so zero or less is replaced before
  // its first use.
  if (distanceBetweenPoints <= 0) distanceBetweenPoints = 100;
  const int d = distanceBetweenPoints;
  std::vector<Vector3> stored;
  float storedLength = 0;
  bool useStored = false;
  if (Read(prefs(), setting::TestTrackCreated) != 0) {
    stored = GetVector3Array(prefs(), setting::TrackPoints);
    storedLength = Read(prefs(), setting::TrackLength);
    std::string why;
    useStored = StoredTrackIsBuildable(stored, storedLength, why);
    if (!useStored)
      Log::Warning("race track: the stored track cannot be built (" + why + "); a new one is made", name());
  }
  if (useStored) {
    splinePointsStatic.clear();
    for (const Vector3& v : stored) splinePointsStatic.push_back({v, Vector3::up(), 1});
    lengthStatic = storedLength;
  } else {
    // A new track (also when the stored one is missing, damaged or cannot be built: the
    // array reader or the check above has logged why).
    scaleMultiplayer = random().Range(2, 6);
    // A draw of 3 gives 24 points, 6 to a side.
    const int n = 8 * scaleMultiplayer;
    pointsCountBySide = n / 4;
    splinePointsStatic = DefaultSquare(n, d);
    MakeTrackRandom();
    // This length is nominal, not measured along the curve: 24 points at 100 m give 2400 plus a
    // random 1 to 98.
    lengthStatic = static_cast<float>(random().Range(1, 99) + d * n);
    prefs().SetFloat(setting::TrackLength.name, lengthStatic);
    std::vector<Vector3> keep;
    for (int i = 1; i <= n - 2; ++i) keep.push_back(splinePointsStatic[static_cast<size_t>(i)].position);
    // The flag is raised only after the points were stored, so a failed write does not announce a
    // track that cannot be read back.
    if (SetVector3Array(prefs(), setting::TrackPoints, keep)) prefs().SetInt(setting::TestTrackCreated.name, 1);
  }
  if (auto* spline = GetComponent<SplineComputer>()) {
    spline->SetPoints(splinePointsStatic, SplineSpace::World);
    spline->RebuildImmediate();
  }
  SetText(trackLengthText, std::to_string(static_cast<int>(lengthStatic)) + "m");
  // Weather is drawn on every call, for a restored track too, so the same track can come back with
  // another time task. One value in three, the 2, means rain.
  weatherStatic = random().Range(0, 3) == 2 ? 1 : 0;

  // The count is taken from the list itself, because restoring a track does not update
  // scaleMultiplayer or pointsCountBySide.
  const int n = static_cast<int>(splinePointsStatic.size());
  if (camera && n > 0) {
    // The first point and the one half the list further on lie across the loop from each other, so
    // their midpoint centres the view. With the two 800 m apart the view size becomes 500.
    const Vector3 a = splinePointsStatic.front().position, b = splinePointsStatic[static_cast<size_t>(n / 2)].position;
    Transform& t = camera->transform();
    t.position({(a.x + b.x) * 0.5f, t.position().y, (a.z + b.z) * 0.5f});
    scaleForCamera = Vector3::Distance(a, b);
    camera->orthographicSize = scaleForCamera * 0.5f + 100;
  }
  turning = TurningDegrees(splinePointsStatic);
  const float power = SelectedCarPower();
  // Needs the turning and the weather worked out above; a missing drivetrain enters as power 0.
  time = TimeTask(n, turning, d, weatherStatic == 1, power);
  prefs().SetFloat(setting::TrackTimeTask.name, time);
  prefs().SetInt(setting::TrackPrize.name, Prize(lengthStatic, power));
  // The countdown starts from the bronze time: a task of 60 s puts 90 s on the clock.
  trackTimer = 1.5f * time;
  ShowTask();
}

void CreateTrackTask::ShowTask() {
  SetText(menuTimeTaskLableGold, TimeText(time));
  SetText(menuTimeTaskLableSilver, TimeText(time * 1.2f));
  SetText(menuTimeTaskLableBronze, TimeText(time * 1.5f));
  // The prize comes from the settings, not from a field, so CreateTrack has to save it before
  // calling this.
  const int prize = Read(prefs(), setting::TrackPrize);
  SetText(menuTaskPrizeLableGold, std::to_string(prize));
  SetText(menuTaskPrizeLableSilver, std::to_string(PrizeShare(prize, 0.7f)));
  SetText(menuTaskPrizeLableBronze, std::to_string(PrizeShare(prize, 0.5f)));
}

float CreateTrackTask::SelectedCarPower() const {
  const vehicle::Drivetrain* drivetrain = PlayerCarSlot::Get().drivetrain.get();
  return drivetrain ? drivetrain->maxPower : 0;
}

void CreateTrackTask::Update() {
  LevelGenerator* generator = LevelGenerator::instance.get();
  const bool started = RunLinks::Started();
  const Ref<SceneObject> carRef = RunLinks::SelectedCar();
  SceneObject* car = carRef.get();
  if (generator && generator->ready) {
    // Loading costs no time, since this runs only with a ready generator. Stopping at the finish
    // keeps the medal shown here in step with the one the finish line pays.
    if (!TrackIfStart::finish) trackTimer = std::max(trackTimer - engine().time().deltaTime(), 0.0f);
    const Cup cup = CupFor(trackTimer, time);
    Switch(timeGold, cup == Cup::Gold);
    Switch(timeSilver, cup == Cup::Silver);
    Switch(timeBronze, cup == Cup::Bronze);
    if (car) {
      const float distance = RunLinks::Run() ? RunLinks::Run()->distanceGlobal : 0;
      DistanceUITrack::TrackUIDistance = ProgressText(generator->Project(car->transform().position()),
                                                      TrackIfStart::finish, distance);
    }
    TimeUITrack::TrackUITime = TimeText(trackTimer);
    if (started && car) {
      if (!onceOnGameStart) {
        onceOnGameStart = true;
        SetActiveIfAlive(miniCameraUI, true);
        PaintMarker();  // the car may have been repainted since the menu showed the task
      }
      const Vector3 at = car->transform().position();
      const float yaw = car->transform().eulerAngles().y;
      if (camera) {
        camera->orthographicSize = 150;
        // Both heights are absolute, so the marker at 50 stays under the camera at 100 whatever
        // the height of the road.
        camera->transform().position({at.x, 100, at.z});
        // The camera keeps its own downward pitch and takes only the car's yaw, which makes the
        // map turn with the car.
        camera->transform().eulerAngles({camera->transform().eulerAngles().x, yaw, 0});
      }
      if (player) {
        player->transform().position({at.x, 50, at.z});
        player->transform().eulerAngles({0, yaw, 0});
      }
    }
  } else if (started) {
    // The run has started but the road is not ready: this object's own renderer goes off and the
    // camera takes the full viewport, closer in than the menu preview. A distance of 810 gives a
    // size of 600.
    if (auto* r = GetComponent<MeshRenderer>()) r->enabled(false);
    if (camera) {
      camera->orthographicSize = scaleForCamera / 1.35f;
      camera->rect = {0, 0, 1, 1};
    }
  }
}

// Statics outlive the component, so their reset is registered separately; the track kept in the
// settings is not touched by it.
TV_REGISTER_STATICS(CreateTrackTask, [] {
  CreateTrackTask::splinePointsStatic.clear();
  CreateTrackTask::lengthStatic = 0;
  CreateTrackTask::weatherStatic = 0;
  CreateTrackTask::obj = {};
});

}  // namespace tv
