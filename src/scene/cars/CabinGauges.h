// The instrument cluster of the driver's view: the two dials get their faces (ticks
// over a 270-degree sweep, a red band at the top of the rev range) and needles on
// pivots that the dashboard turns, the digital speed with its unit sits in the
// speedometer and the gear in the rev counter.
#pragma once

namespace tv {
class Scene;
class SceneObject;
class DashBoard;
}  // namespace tv

namespace tv::scene {

struct GaugeScales {
  float maxRpm = 7000;        // rpm at the end of the rev counter's sweep, > 0
  float redRpm = 6000;        // rpm where its red band starts
  float maxSpeedKmh = 260;    // km/h at the end of the speedometer's sweep, <= 540
};

// The sweep: the needle starts at the lower left and turns clockwise to the lower right.
inline constexpr float kGaugeStartAngle = -135;  // degrees from straight up
inline constexpr float kGaugeSweep = 270;        // degrees
// The needles, in fractions of the dial's radius: the tip reaches into the marks
// (which run from 0.66 to 0.92), the tail stays behind the hub.
inline constexpr float kNeedleTip = 0.88f, kNeedleTail = 0.15f, kNeedleWidth = 0.04f;

// `tacho` and `speedo` are the dial discs (cylinders along their local y, facing the
// driver on +y, 12 o'clock on +z), `radius` m. Fills the dashboard's needle and
// read-out fields.
void BuildCabinGauges(Scene& scene, SceneObject& tacho, SceneObject& speedo, float radius, float height,
                      DashBoard& dashboard, const GaugeScales& scales);

}  // namespace tv::scene
