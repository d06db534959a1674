// The level generator: builds a road along its custom path in `finiteSegmentsCount`
// equal segments, a few per frame, so the game keeps drawing while
// `generationProgress` climbs from 0 to 1; `ready` turns true with the last one.
// Segment k covers percents k / N to (k + 1) / N of the closed path, so percent 0 is
// the start of the first segment. The look of the road comes from the first enabled
// entry of `sequences` (a level's dry and rain variants, for instance).
//
//   generator.customPath = path;            // points and segmentCount set
//   generator.finiteSegmentsCount = 122;
//   generator.onSegmentBuilt = [](SceneObject& segment, int index) { ... };
//   generator.StartGeneration();            // then frames pass until ready
//   double p = generator.Project(car);      // 0..1 along the road
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/splines/RoadRibbon.h"
#include "platform/splines/Spline.h"

namespace tv {

class CustomPathGenerator;

// How one sequence of segments looks.
struct SegmentSequence {
  std::string name;
  bool enabled = true;
  MaterialPtr asphalt, markings, kerbRed, kerbWhite, walls;
};

class LevelGenerator : public Component {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Throws away what was built and starts again along the custom path.
  void StartGeneration();

  SplineSample Evaluate(double percent) const { return spline_.Evaluate(percent); }
  double Project(Vector3 position) const { return spline_.Project(position); }
  double CalculateLength(double from = 0, double to = 1) const { return spline_.CalculateLength(from, to); }
  const Spline& spline() const { return spline_; }
  int segmentsBuilt() const { return built_; }
  const std::vector<Ref<SceneObject>>& segments() const { return segments_; }
  // Builds every remaining segment now (tools and tests that need the whole road).
  void FinishNow();

  static inline Ref<LevelGenerator> instance;  // the single generator of the scene

  Ref<CustomPathGenerator> customPath;
  int finiteSegmentsCount = 0;            // segments to build; the path's segmentCount when 0
  std::vector<SegmentSequence> sequences; // the level's sequences
  RoadProfile profile;
  int segmentsPerFrame = 4;               // build pace; a segment takes well under a millisecond
  bool ready = false;                     // every segment is built
  float generationProgress = 0;           // 0..1, segments built / segments
  // Called for each segment before it is switched on: the game adds its own parts.
  std::function<void(SceneObject& segment, int index)> onSegmentBuilt;
  // The road is drawn in runs of this many segments, one object each ("Road chunk"),
  // with the segments' own renderers off: a rasteriser pays for every draw, and a lap
  // of 54 segments was 270 of them for each camera. The segments keep their colliders
  // and everything the game added to them. 1 or less: each segment draws itself.
  int segmentsPerChunk = 8;

 private:
  void BuildSegment(int index);
  // Segments [first, end) drawn by one new chunk from now on.
  void DrawInChunk(int first, int end);
  const SegmentSequence* Look() const;
  Spline spline_;
  std::vector<Ref<SceneObject>> segments_;
  std::vector<Ref<SceneObject>> chunks_;
  int count_ = 0;
  int built_ = 0;
  bool generating_ = false;
};

}  // namespace tv
