/*
 * Hands the points, length and weather in CreateTrackTask's statics to the level generator and
 * fills the loading labels from the saved task. CreateTrack must therefore have run before Start.
 * Start sets the segment count before SetStaticPoints, whose last step begins the generation.
 * Whenever a road is requested from Start or Update, ForeverPlayer::once is cleared so that the
 * car is placed again.
 */
#include "roads/racetrack/SetPointsCustomPath.h"

#include <cmath>

#include "environment/GameTime.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/math/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/splines/CustomPathGenerator.h"
#include "platform/splines/LevelGenerator.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"
#include "roads/racetrack/CreateTrackTask.h"
#include "roads/racetrack/ForeverPlayer.h"
#include "roads/racetrack/TrackRules.h"
#include "run/DevMode.h"
#include "run/SettingKeys.h"

namespace tv {

using namespace racetrack;

namespace {
void SetText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}
}  // namespace

// The assigned generator wins; otherwise the shared instance is looked up on every call, so one
// that appears later is still found. The result may be null, and callers test it.
LevelGenerator* SetPointsCustomPath::Generator() const {
  return levelGenerator ? levelGenerator.get() : LevelGenerator::instance.get();
}

void SetPointsCustomPath::Start() {
  SetActiveIfAlive(TrackMiniMap, true);
  const int n = 8 * scaleMultiplayer;
  pointsCountBySide = n / 4;
  splinePoints = DefaultSquare(n, distanceBetweenPoints);
  LevelGenerator* generator = Generator();
  const int segments = SegmentCount(CreateTrackTask::lengthStatic);
  if (customPathGenerator) {
    // These points last only until SetStaticPoints puts the current track in their place;
    // `splinePoints` keeps the square for the R key.
    customPathGenerator->points = splinePoints;
    customPathGenerator->segmentCount = segments;
  }
  if (generator) generator->finiteSegmentsCount = segments;
  SetStaticPoints();

  const float task = Read(prefs(), setting::TrackTimeTask);
  SetText(menuLoadingTimeTaskLableGold, TimeText(task));
  SetText(menuLoadingTimeTaskLableSilver, TimeText(task * 1.2f));
  SetText(menuLoadingTimeTaskLableBronze, TimeText(task * 1.5f));
  const int prize = Read(prefs(), setting::TrackPrize);
  SetText(menuLoadingTaskPrizeLableGold, std::to_string(prize));
  SetText(menuLoadingTaskPrizeLableSilver, std::to_string(PrizeShare(prize, 0.7f)));
  SetText(menuLoadingTaskPrizeLableBronze, std::to_string(PrizeShare(prize, 0.5f)));
  const GameTime* clock = GameTime::obj.get();
  const float minutes = clock ? clock->dayCycleInMinutes : 15;
  // With a 15 minute day, a timeOfDay of 450 s gives 450 / 900 * 24 = 12. A day length of zero
  // yields 0 instead of a division by it.
  oclock = minutes > 0 ? GameTime::timeOfDay / (minutes * 60) * 24 : 0;
  oclockhours = std::floor(oclock);
  // The fraction of the hour becomes minutes: 13.5 splits into 13 and 30.
  oclockminutes = std::floor((oclock - oclockhours) * 60);
  oclockstring = ClockText(GameTime::timeOfDay, minutes);
  SetText(menuLoadingTrackTime, oclockstring);
  SetText(menuLoadingTrackLength, std::to_string(static_cast<int>(CreateTrackTask::lengthStatic)) + "m");
  ForeverPlayer::once = false;
}

void SetPointsCustomPath::SetStaticPoints() {
  LevelGenerator* generator = Generator();
  if (customPathGenerator) customPathGenerator->points = CreateTrackTask::splinePointsStatic;
  const bool rain = CreateTrackTask::weatherStatic == 1;
  if (generator) {
    // The first sequence is the dry road and the second the wet one; the size tests allow a
    // generator that has fewer.
    if (generator->sequences.size() > 0) generator->sequences[0].enabled = !rain;
    if (generator->sequences.size() > 1) generator->sequences[1].enabled = rain;
  }
  if (rain) {
    SetActiveIfAlive(rainParticle, true);
    if (rainAudioSource) rainAudioSource->Play();
    SetText(menuLoadingTrackWeather, Localization::Of(*this).Get("rain"));
  } else if (dryAudioSource) {
    dryAudioSource->Play();
  }
  // Comes last so that the points and the choice of sequence are in place when generation starts.
  if (generator) generator->StartGeneration();
}

void SetPointsCustomPath::Update() {
  if (!DevMode::On() || !input().GetKeyDown(KeyCode::R)) return;
  // A rough square of its own: each inner point moves up to half a step sideways.
  const int n = static_cast<int>(splinePoints.size());
  const int s = n / 4, d = distanceBetweenPoints;
  splinePoints = DefaultSquare(n, d);
  for (int a = 0; a < n; ++a) {
    // Corners stay put: with 8 points s is 2, so 0, 2, 4 and 6 are skipped. Fewer than 4 points
    // make s 0, which must be caught before the remainder.
    if (s == 0 || a % s == 0) continue;
    const Vector3 pa = splinePoints[static_cast<size_t>(a)].position;
    // The last point looks on to point 0. The next point has not been moved yet when it is read,
    // so each direction comes from the plain square.
    const Vector3 pb = splinePoints[static_cast<size_t>(a + 1 == n ? 0 : a + 1)].position;
    // Turns the step a quarter in the ground plane: a step of (0, 0, 100) gives the side (1, 0,
    // 0).
    const Vector3 side = Vector3{pb.z - pa.z, 0, -(pb.x - pa.x)}.normalized();
    splinePoints[static_cast<size_t>(a)].position += side * static_cast<float>(random().Range(-d / 2, d / 2));
    splinePoints[static_cast<size_t>(a)].position.y += static_cast<float>(random().Range(-3, 3));
  }
  SmoothStartAndCorners(splinePoints);
  if (customPathGenerator) customPathGenerator->points = splinePoints;
  if (LevelGenerator* generator = Generator()) generator->StartGeneration();
  ForeverPlayer::once = false;
}


}  // namespace tv
