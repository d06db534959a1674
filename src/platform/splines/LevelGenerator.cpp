/*
 * Cuts a closed spline into road segments over several frames and merges finished runs of them
 * into chunks that do the drawing. StartGeneration clears the old road and prepares the spline;
 * Update or FinishNow then calls BuildSegment with built_ as the next index, so segments_ stays in
 * road order. DrawInChunk relies on that order to pick its run by index. The segments stay in
 * place after merging, with their colliders, and only their renderers are switched off.
 */
#include "platform/splines/LevelGenerator.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StopRequest.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Renderers.h"
#include "platform/splines/CustomPathGenerator.h"

namespace tv {

void LevelGenerator::Awake() { instance = this; }

void LevelGenerator::OnDestroy() {
  // Clears the pointer only if it still names this generator, so destroying an old one does not
  // wipe out a newer one that has already woken.
  if (instance.get() == this) instance = {};
}

void LevelGenerator::StartGeneration() {
  // The Refs are tested because a segment or chunk may have been destroyed elsewhere in the
  // meantime.
  for (Ref<SceneObject>& s : segments_)
    if (s) scene().Destroy(*s);
  for (Ref<SceneObject>& c : chunks_)
    if (c) scene().Destroy(*c);
  segments_.clear();
  chunks_.clear();
  built_ = 0;
  ready = false;
  generationProgress = 0;
  // The reset is finished before the checks below, so a refused start leaves no road, `ready`
  // false and Update idle.
  generating_ = false;

  if (!customPath || customPath->points.size() < 3) {
    Log::Error("level generator: the custom path needs at least three points; no road is built", name());
    return;
  }
  // Zero or a negative count falls back to the path's own segmentCount.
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
  // BuildSegment advances built_ itself. With 122 segments at 4 per frame this takes 31 frames,
  // the last one building 2.
  for (int i = 0; i < segmentsPerFrame && built_ < count_; ++i) BuildSegment(built_);
}

void LevelGenerator::FinishNow() {
  // A stop request leaves the rest to the frames that will not come.
  while (generating_ && built_ < count_ && !StopRequest::Raised()) BuildSegment(built_);
}

const SegmentSequence* LevelGenerator::Look() const {
  for (const SegmentSequence& s : sequences)
    if (s.enabled) return &s;
  // With no enabled sequence the road is still built, with its colliders, but no materials are
  // assigned.
  return nullptr;
}

void LevelGenerator::BuildSegment(int index) {
  // Neighbours get their shared boundary from the same division: with 122 segments, segment 0 ends
  // and segment 1 starts at 1 / 122, so no gap opens between them.
  const double from = static_cast<double>(index) / count_;
  const double to = index + 1 == count_ ? 1.0 : static_cast<double>(index + 1) / count_;
  const Vector3 origin = spline_.EvaluatePosition(from);
  RoadPiece piece = BuildRoadPiece(spline_, from, to, profile, origin);

  // Built switched off, so the game's parts see a complete segment when it wakes.
  SceneObject& segment = scene().CreateObject("Segment " + std::to_string(index), &transform(), false);
  // Must be the same origin that was passed to BuildRoadPiece, which subtracts it from every
  // vertex.
  segment.transform().position(origin);
  const SegmentSequence* look = Look();
  segment.AddComponent<MeshFilter>().sharedMesh = piece.road;
  auto& roadRenderer = segment.AddComponent<MeshRenderer>();
  // The order has to follow RoadSubmesh: asphalt 0, markings 1, red kerb 2, white kerb 3.
  if (look) roadRenderer.sharedMaterials = {look->asphalt, look->markings, look->kerbRed, look->kerbWhite};
  segment.AddComponent<MeshCollider>(std::move(piece.surfaceVertices), std::move(piece.surfaceIndices));

  SceneObject& walls = scene().CreateObject("Walls", &segment.transform());
  walls.AddComponent<MeshFilter>().sharedMesh = piece.walls;
  auto& wallRenderer = walls.AddComponent<MeshRenderer>();
  if (look) wallRenderer.sharedMaterial(look->walls);
  walls.AddComponent<MeshCollider>(std::move(piece.wallVertices), std::move(piece.wallIndices));

  // Counted and stored before the callback, so onSegmentBuilt already finds this segment in
  // segments() and in the progress. `ready` is still false there, even for the last one.
  ++built_;
  generationProgress = static_cast<float>(built_) / static_cast<float>(count_);
  segments_.push_back(segment);
  if (onSegmentBuilt) onSegmentBuilt(segment, index);
  segment.SetActive(true);
  // Each run of segments goes into its chunk as soon as it is complete, so the road
  // costs few draws while it is still being built too.
  if (segmentsPerChunk > 1 && (built_ % segmentsPerChunk == 0 || built_ == count_))
    DrawInChunk((built_ - 1) / segmentsPerChunk * segmentsPerChunk, built_);
  if (built_ == count_) {
    ready = true;
    generating_ = false;
  }
}

namespace {

// `from`'s triangles added to `to`, its vertices moved by `offset`, sub-mesh by sub-mesh.
void Append(const Mesh& from, Vector3 offset, Mesh& to) {
  // Taken before any vertex is added: the indices copied at the end are shifted by it to point at
  // the new vertices.
  const uint32_t base = static_cast<uint32_t>(to.vertices.size());
  const size_t n = from.vertices.size();
  for (const Vector3& v : from.vertices) to.vertices.push_back(v + offset);
  // Keeps each attribute array as long as the vertex array. A source whose attribute count differs
  // from its vertex count gets the fallback for all its vertices.
  auto copy = [n](const auto& src, auto& dst, auto fallback) {
    for (size_t i = 0; i < n; ++i) dst.push_back(src.size() == n ? src[i] : fallback);
  };
  copy(from.normals, to.normals, Vector3::up());
  copy(from.uv, to.uv, Vector2{0, 0});
  if (!from.colors.empty() || !to.colors.empty()) {
    // Colours stay absent until some mesh brings them. If 100 uncoloured vertices came first, they
    // are filled with white here so that the new colours line up with their own vertices.
    to.colors.resize(base, Color::white());
    copy(from.colors, to.colors, Color::white());
  }
  if (to.submeshes.size() < from.submeshes.size()) to.submeshes.resize(from.submeshes.size());
  for (size_t s = 0; s < from.submeshes.size(); ++s)
    for (const uint32_t i : from.submeshes[s]) to.submeshes[s].push_back(base + i);
}

}  // namespace

// The range starts on a multiple of segmentsPerChunk, and the last one may be short: 54 segments
// in runs of 8 give [0, 8), [8, 16) and so on up to [48, 54).
void LevelGenerator::DrawInChunk(int firstSegment, int endSegment) {
  const size_t first = static_cast<size_t>(firstSegment), end = std::min(static_cast<size_t>(endSegment), segments_.size());
  if (first >= end) return;
  struct Layer {
    MeshPtr mesh;
    const MeshRenderer* look = nullptr;  // the first segment's renderer: materials and shadows
  } road{std::make_shared<Mesh>("RoadChunk")}, walls{std::make_shared<Mesh>("WallsChunk")};
  const Vector3 origin = segments_[first]->transform().localPosition();
  for (size_t k = first; k < end; ++k) {
    SceneObject& segment = *segments_[k];
    // Segment vertices are relative to their own segment, so merging moves them by the distance
    // from the run's first segment, where the chunk is placed.
    const Vector3 offset = segment.transform().localPosition() - origin;
    auto take = [&](SceneObject& o, Layer& into) {
      MeshRenderer* r = o.GetComponent<MeshRenderer>();
      const MeshFilter* f = o.GetComponent<MeshFilter>();
      if (!r || !f || !f->sharedMesh) return;
      Append(*f->sharedMesh, offset, *into.mesh);
      // A chunk has one look per layer, so the materials and shadow settings come from the first
      // renderer taken.
      if (!into.look) into.look = r;
      r->enabled(false);
    };
    take(segment, road);
    // Finds the child by the name BuildSegment gives it; the two must match or the walls stay
    // unmerged.
    if (Transform* w = segment.transform().Find("Walls")) take(w->gameObject(), walls);
  }
  SceneObject& chunk = scene().CreateObject("Road chunk " + std::to_string(chunks_.size()), &transform());
  chunk.transform().localPosition(origin);
  for (Layer* layer : {&road, &walls}) {
    if (!layer->look) continue;
    // Same layout as a segment: the road on the object itself, the walls on a child.
    SceneObject& o = layer == &road ? chunk : scene().CreateObject("Walls", &chunk.transform());
    // The vertices were appended directly, so the bounds are worked out once the whole run is in.
    layer->mesh->RecalculateBounds();
    o.AddComponent<MeshFilter>().sharedMesh = layer->mesh;
    auto& r = o.AddComponent<MeshRenderer>();
    r.sharedMaterials = layer->look->sharedMaterials;
    r.castShadows = layer->look->castShadows;
    r.receiveShadows = layer->look->receiveShadows;
  }
  // Remembered so that StartGeneration can destroy the chunk along with the segments.
  chunks_.push_back(chunk);
}

TV_REGISTER_STATICS(LevelGenerator, [] { LevelGenerator::instance = {}; });

}  // namespace tv
