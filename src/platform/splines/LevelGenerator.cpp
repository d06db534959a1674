#include "platform/splines/LevelGenerator.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticsRegistry.h"
#include "platform/core/StopRequest.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Renderers.h"
#include "platform/splines/CustomPathGenerator.h"

namespace tv {

void LevelGenerator::Awake() { instance = this; }

void LevelGenerator::OnDestroy() {
  if (instance.get() == this) instance = {};
}

void LevelGenerator::StartGeneration() {
  for (Ref<SceneObject>& s : segments_)
    if (s) scene().Destroy(*s);
  segments_.clear();
  built_ = 0;
  ready = false;
  generationProgress = 0;
  generating_ = false;

  if (!customPath || customPath->points.size() < 3) {
    Log::Error("level generator: the custom path needs at least three points; no road is built", name());
    return;
  }
  count_ = finiteSegmentsCount > 0 ? finiteSegmentsCount : customPath->segmentCount;
  if (count_ < 1) {
    Log::Error("level generator: " + std::to_string(count_) + " segments asked for; no road is built", name());
    return;
  }
  spline_ = Spline();
  spline_.SetPoints(customPath->points);
  spline_.Close();
  spline_.Rebuild();
  segments_.reserve(static_cast<size_t>(count_));
  generating_ = true;
}

void LevelGenerator::Update() {
  if (!generating_) return;
  for (int i = 0; i < segmentsPerFrame && built_ < count_; ++i) BuildSegment(built_);
}

void LevelGenerator::FinishNow() {
  // A stop request leaves the rest to the frames that will not come.
  while (generating_ && built_ < count_ && !StopRequest::Raised()) BuildSegment(built_);
}

const SegmentSequence* LevelGenerator::Look() const {
  for (const SegmentSequence& s : sequences)
    if (s.enabled) return &s;
  return nullptr;
}

void LevelGenerator::BuildSegment(int index) {
  const double from = static_cast<double>(index) / count_;
  const double to = index + 1 == count_ ? 1.0 : static_cast<double>(index + 1) / count_;
  const Vector3 origin = spline_.EvaluatePosition(from);
  RoadPiece piece = BuildRoadPiece(spline_, from, to, profile, origin);

  // Built switched off, so the game's parts see a complete segment when it wakes.
  SceneObject& segment = scene().CreateObject("Segment " + std::to_string(index), &transform(), false);
  segment.transform().position(origin);
  const SegmentSequence* look = Look();
  segment.AddComponent<MeshFilter>().sharedMesh = piece.road;
  auto& roadRenderer = segment.AddComponent<MeshRenderer>();
  if (look) roadRenderer.sharedMaterials = {look->asphalt, look->markings, look->kerbRed, look->kerbWhite};
  segment.AddComponent<MeshCollider>(std::move(piece.surfaceVertices), std::move(piece.surfaceIndices));

  SceneObject& walls = scene().CreateObject("Walls", &segment.transform());
  walls.AddComponent<MeshFilter>().sharedMesh = piece.walls;
  auto& wallRenderer = walls.AddComponent<MeshRenderer>();
  if (look) wallRenderer.sharedMaterial(look->walls);
  walls.AddComponent<MeshCollider>(std::move(piece.wallVertices), std::move(piece.wallIndices));

  ++built_;
  generationProgress = static_cast<float>(built_) / static_cast<float>(count_);
  segments_.push_back(segment);
  if (onSegmentBuilt) onSegmentBuilt(segment, index);
  segment.SetActive(true);
  if (built_ == count_) {
    ready = true;
    generating_ = false;
  }
}

TV_REGISTER_STATICS(LevelGenerator, [] { LevelGenerator::instance = {}; });

}  // namespace tv
