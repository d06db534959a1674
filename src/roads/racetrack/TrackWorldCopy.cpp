/*
 * One component instantiates the named world under its own transform when enabled; the other polls
 * the level generator for its progress and clears away the listed objects when it is ready.
 */
#include "roads/racetrack/TrackWorldCopy.h"

#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"
#include "platform/splines/LevelGenerator.h"
#include "platform/ui/Text.h"

namespace tv {

void createtesttrack::OnEnable() {
  if (copy) return;  // one world per run
  SceneObject* world = Resources::Of(engine()).Instantiate(trackGeneratorResourceName, scene(), &transform());
  if (!world) {
    Log::Error("race track: no resource \"" + trackGeneratorResourceName + "\"; the run has no road", name());
    return;
  }
  // Stored only on success, so after a failed load the next enable tries again.
  copy = *world;
}

void TestTrackCreateProgress::Update() {
  const LevelGenerator* generator = LevelGenerator::instance.get();
  if (!generator) return;
  if (progressUILable)
    progressUILable->text = std::to_string(static_cast<int>(std::floor(generator->generationProgress * 100))) + "%";
  // The latch limits this to one pass, so an object switched on again later stays on.
  if (generator->ready && !once) {
    once = true;
    for (const Ref<SceneObject>& o : disableAfterLoadingComplete) SetActiveIfAlive(o, false);
  }
}

}  // namespace tv
