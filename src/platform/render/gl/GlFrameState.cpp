/*
 * Turns the world's settings, lights and grade into the values the passes read, on the CPU in view
 * and lamps and on the GPU in one uniform block. For a frame, SetGrade comes first, then SetCamera
 * for a camera, then Upload, which reads the vignette flag SetCamera left and the shadow matrix.
 * Each Upload replaces the previous camera's block and lamps.
 */
#include "platform/render/gl/GlFrameState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/SceneObject.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlResources.h"

namespace tv {

namespace {

// 84 floats of 4 bytes: 32 for the two matrices, 32 for the eight vectors from cameraPos to
// fogParams, 4 for counts, 12 for grade and 4 for vignette.
constexpr GLsizeiptr kFrameBlockBytes = 336;  // the Frame block's std140 size

constexpr std::array<float, 12> kIdentityRows = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

// Exposure, saturation towards the luma, contrast about mid grey and the tint, in that
// order, as one affine map: rgb' = rows · rgb + w, three rows.
std::array<float, 12> GradeRows(const ColorGrade& g) {
  // Exposure is in powers of two, so 1 doubles the brightness. Negative saturation and contrast
  // count as 0.
  const float e = std::exp2(g.exposure), s = std::max(0.0f, g.saturation), k = std::max(0.0f, g.contrast);
  const float luma[3] = {0.299f, 0.587f, 0.114f};
  const float tint[3] = {g.tint.r, g.tint.g, g.tint.b};
  std::array<float, 12> rows{};
  for (int i = 0; i < 3; ++i) {
    // At saturation 0 each row holds just the luma weights, which gives grey; at 1 they cancel out
    // exactly and the diagonal alone is left.
    for (int j = 0; j < 3; ++j) rows[4 * i + j] = tint[i] * k * e * ((1 - s) * luma[j] + (i == j ? s : 0.0f));
    // The offset holds mid grey in place: with contrast 2, an input of 0.5 gives 2 · 0.5 - 0.5 =
    // 0.5 before the tint.
    rows[4 * i + 3] = tint[i] * 0.5f * (1 - k);
  }
  return rows;
}

}  // namespace

const Light* FindSun(RenderWorld& world) {
  const auto& lights = world.lights.items;
  // The named light is looked up among the enabled ones, and falls back to the search below when
  // it is not there. Its type is not checked.
  if (Light* sun = world.settings().sun.get())
    if (std::find(lights.begin(), lights.end(), sun) != lights.end()) return sun;
  for (const Light* l : lights)
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

GlFrameState::GlFrameState() {
  GlMake(GlObject::Buffer, frameUbo_);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  // The storage is allocated and bound to its slot once; Upload only overwrites the contents.
  glBufferData(GL_UNIFORM_BUFFER, kFrameBlockBytes, nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frameUbo_);
  GlMake(GlObject::VertexArray, emptyVao);
}

GlFrameState::~GlFrameState() {
  GlFree(GlObject::Buffer, frameUbo_);
  GlFree(GlObject::VertexArray, emptyVao);
}

void GlFrameState::SetGrade(const ColorGrade& g) {
  gradeRows = GradeRows(g);
  vignette = std::clamp(g.vignette, 0.0f, 1.0f);
}

Color GlFrameState::GradedColor(Color c) const {
  const std::array<float, 12>& m = gradeRows;
  auto row = [&](int i) { return std::clamp(m[4 * i] * c.r + m[4 * i + 1] * c.g + m[4 * i + 2] * c.b + m[4 * i + 3], 0.0f, 1.0f); };
  return Color(row(0), row(1), row(2), c.a);
}

void GlFrameState::SetCamera(RenderWorld& world, const Camera& cam) {
  const bool onScreen = !cam.targetTexture;
  // The exact comparison works because a neutral grade yields precisely these rows. Before the
  // first SetGrade the rows are all zero, which counts as a grade and would turn colours black.
  view.grade = onScreen && gradeRows != kIdentityRows;
  view.vignette = onScreen && vignette > 0;
  view.fog = world.settings().fog;
  view.expFog = world.settings().fogMode != FogMode::Linear;
}

void GlFrameState::Upload(RenderWorld& world, const Camera& cam, const Matrix4x4& viewProj, Vector3 camPos, int tw,
                          int th, GlFrameStats::Counts& counts) {
  view.position = camPos;
  struct Block {
    float viewProj[16], shadowMatrix[16];
    float cameraPos[4], sunDir[4], sunColor[4], ambientSky[4], ambientEquator[4], ambientGround[4];
    float fogColor[4], fogParams[4];
    float counts[4];
    float grade[12], vignette[4];
  } b{};
  static_assert(sizeof(Block) == kFrameBlockBytes, "matches the Frame block's std140 layout");
  auto put = [](float* dst, float x, float y, float z, float w) {
    dst[0] = x;
    dst[1] = y;
    dst[2] = z;
    dst[3] = w;
  };
  std::memcpy(b.viewProj, viewProj.data(), sizeof b.viewProj);
  std::memcpy(b.shadowMatrix, shadow.matrix.data(), sizeof b.shadowMatrix);
  put(b.cameraPos, camPos.x, camPos.y, camPos.z, 1);
  const RenderSettings& s = world.settings();
  // Without a sun both vectors stay zero from the block's initialisation, including their w, which
  // is 1 when there is one.
  if (const Light* sun = FindSun(world)) {
    const Vector3 d = sun->transform().forward().normalized();
    const Color c = sun->color * sun->intensity;
    put(b.sunDir, d.x, d.y, d.z, 1);
    put(b.sunColor, c.r, c.g, c.b, 1);
  }
  float amb = s.ambientIntensity;
  Color sky = s.ambientSkyColor, eq = s.ambientEquatorColor, ground = s.ambientGroundColor;
  // Other modes have a single ambient colour, so the sky's is used for all three directions.
  if (s.ambientMode != AmbientMode::Trilight) eq = ground = sky;
  put(b.ambientSky, sky.r * amb, sky.g * amb, sky.b * amb, 1);
  put(b.ambientEquator, eq.r * amb, eq.g * amb, eq.b * amb, 1);
  put(b.ambientGround, ground.r * amb, ground.g * amb, ground.b * amb, 1);
  put(b.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b, s.fog ? 1.0f : 0.0f);
  // The floor keeps the division below finite when the fog starts and ends at the same distance.
  const float fogRange = std::max(s.fogEndDistance - s.fogStartDistance, 0.001f);
  put(b.fogParams, static_cast<float>(static_cast<int>(s.fogMode)), s.fogEndDistance, 1.0f / fogRange, s.fogDensity);

  // The few point and spot lights nearest the camera; the quality level says how many.
  const int level = world.quality().level;
  const size_t limit = level <= 0 ? 1 : level == 1 ? 2 : 4;
  pointLights_.clear();
  for (const Light* l : world.lights.items)
    if (l->type != LightType::Directional && l->intensity > 0 && l->range > 0) pointLights_.push_back(l);
  auto nearer = [&](const Light* a, const Light* c) {
    return (a->transform().position() - camPos).sqrMagnitude() < (c->transform().position() - camPos).sqrMagnitude();
  };
  // Only the nearest lights are put in order and the rest dropped. When all fit within the limit,
  // they keep the order they were enabled in.
  if (pointLights_.size() > limit) {
    std::partial_sort(pointLights_.begin(), pointLights_.begin() + static_cast<std::ptrdiff_t>(limit),
                      pointLights_.end(), nearer);
    pointLights_.resize(limit);
  }
  lamps.resize(pointLights_.size());
  for (size_t i = 0; i < pointLights_.size(); ++i) {
    const Light& l = *pointLights_[i];
    const Vector3 p = l.transform().position(), d = l.transform().forward().normalized();
    const Color c = l.color * l.intensity;
    const float half = l.halfConeRadians();
    const bool spot = l.type == LightType::Spot;
    // The cone's edge runs from cos(half) to a fifth of the way on towards 1, as
    // t = (-pl · d) · scale + offset; a point light's scale 0 and offset 1 give 1.
    const float edgeOut = std::cos(half), edgeIn = edgeOut + 0.2f * (1 - edgeOut);
    // For a half cone of 60 degrees the edge runs from 0.5 to 0.6, so scale is -10 and offset -5:
    // a product of -0.5 gives 0 and one of -0.6 gives 1. The floor of 1e-4 avoids dividing by zero
    // for a very narrow cone.
    const float coneScale = spot ? -1.0f / std::max(edgeIn - edgeOut, 1e-4f) : 0.0f;
    const float coneOffset = spot ? -edgeOut / std::max(edgeIn - edgeOut, 1e-4f) : 1.0f;
    lamps[i] = {{p.x, p.y, p.z, 1.0f / l.range, c.r, c.g, c.b, coneScale, d.x, d.y, d.z, coneOffset},
                p, d, l.range, std::cos(half), std::sin(half),
                // A cone this wide is treated as a point light by the reach test.
                spot && half < 1.5f};
  }
  counts.pointLights = static_cast<int>(pointLights_.size());
  view.specular = level >= 1;
  view.wet = s.wetness > 0;
  const float viewPixels = static_cast<float>(th) * cam.rect.height;
  view.viewPixels = viewPixels;
  // A view 720 pixels high gives 360 pixels at a 90 degree field of view, or 72 when orthographic
  // with size 5, which is half the view's height in metres. The clamps keep the tangent and the
  // divisor usable.
  view.pixelsPerMetre =
      cam.orthographic ? 0.5f * viewPixels / std::max(cam.orthographicSize, 1e-3f)
                       : 0.5f * viewPixels / std::tan(0.5f * std::clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.01745329f);
  put(b.counts, 0, 0, 0, shadow.texel);
  const std::array<float, 12>& rows = cam.targetTexture ? kIdentityRows : gradeRows;  // textures: as they are
  std::copy(rows.begin(), rows.end(), b.grade);
  put(b.vignette, 2.0f / static_cast<float>(tw), 2.0f / static_cast<float>(th), view.vignette ? vignette : 0.0f, 0);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof b, &b);
}

// Whether a lamp can light anything inside the bounds: its range reaches them and,
// for a spot, the bounds' sphere touches the cone (headlights do not light the cabin
// behind them). Errs towards yes.
bool GlFrameState::LampReaches(const Lamp& lamp, const Bounds& b) {
  const Vector3 c = lamp.position;
  const Vector3 lo = b.min(), hi = b.max();
  // The point of the box nearest the lamp; it is the lamp's own position when the lamp is inside,
  // which gives distance 0.
  const Vector3 nearest{std::clamp(c.x, lo.x, hi.x), std::clamp(c.y, lo.y, hi.y), std::clamp(c.z, lo.z, hi.z)};
  if ((nearest - c).sqrMagnitude() >= lamp.range * lamp.range) return false;
  if (!lamp.spot) return true;
  const Vector3 v = b.center - c;
  const float radius = b.extents.magnitude();
  const float along = Vector3::Dot(v, lamp.axis);
  // The whole sphere lies behind the lamp.
  if (along < -radius) return false;
  // Rounding can bring the difference just below zero, which the square root must not see. For a
  // 30 degree half cone, a centre 10 along and 8 across is 8 · 0.866 - 10 · 0.5 = 1.93 from the
  // surface, so a radius of 2 is reached and one of 1 is not.
  const float across = std::sqrt(std::max(v.sqrMagnitude() - along * along, 0.0f));
  // Distance from the sphere's centre to the cone's surface.
  return across * lamp.cosHalfCone - along * lamp.sinHalfCone < radius;
}

}  // namespace tv
