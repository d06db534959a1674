/*
 * Each draw covers the viewport with one bufferless triangle that passes the depth test only where
 * nothing nearer was written, so both belong after the opaque geometry and write no depth. DrawSky
 * works out from the inverse view-projection whether the sun's glow can reach the view, and picks
 * a shader variant by that, the material's textures and the frame's grade and vignette. Both leave
 * depth writes, culling and blending off for whatever draws next.
 */
#include "platform/render/gl/GlSkyPass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace tv {

void GlSkyPass::DrawSky(RenderWorld& world, const Matrix4x4& viewProj, const Camera& cam) {
  const Material& m = *world.settings().skybox;
  // At the far plane behind everything opaque: only uncovered pixels run the sky's shader.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const TexturePtr t1 = m.GetTexture("_Texture01"), t2 = m.GetTexture("_Texture02");
  const Matrix4x4 inv = viewProj.inverse();
  Vector3 toSun{0, 1, 0};
  float sunBright = 0;
  if (const Light* sun = FindSun(world); sun && !cam.orthographic) {
    toSun = (sun->transform().forward() * -1.0f).normalized();
    sunBright = std::clamp(sun->intensity, 0.0f, 1.0f);
  }
  // The glow (toSun^400) is invisible beyond about 11.5 degrees from the sun: when
  // that circle misses the view, the pixels leave it out.
  auto ray = [&](float x, float y) {
    // Unprojects one screen point at the far and near depths; the difference is the view direction
    // there, without needing the camera's position.
    return (inv.MultiplyPoint({x, y, 1}) - inv.MultiplyPoint({x, y, -1})).normalized();
  };
  // Rounding can take the dot of two unit vectors just past 1, where acos gives NaN.
  auto angle = [](Vector3 a, Vector3 b) { return std::acos(std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f)); };
  const Vector3 middle = ray(0, 0);
  float viewRadius = 0;
  for (const float x : {-1.0f, 1.0f})
    for (const float y : {-1.0f, 1.0f}) viewRadius = std::max(viewRadius, angle(middle, ray(x, y)));
  // 0.21 rad is about 12 degrees, a little over the glow's reach: with corners 35 degrees off the
  // middle, a sun 46 degrees off counts as in view and one at 48 does not.
  const bool sunInView = sunBright > 0 && angle(middle, toSun) < viewRadius + 0.21f;
  const GlPrograms::SkyProgram* program = programs_.Sky(t1 || t2, sunInView, frame_.view.grade, frame_.view.vignette);
  if (!program) return;
  const GlPrograms::SkyProgram& sp = *program;
  glUseProgram(sp.id);
  glUniformMatrix4fv(sp.invViewProj, 1, GL_FALSE, inv.data());
  glUniform4f(sp.blends, m.GetFloat("_Blend"), m.GetFloat("_Blend2"), m.GetFloat("_Blend3"), 0);
  const Color tint = m.HasProperty("_TintColor") ? m.GetColor("_TintColor") : Color::white();
  glUniform4f(sp.tint, tint.r, tint.g, tint.b, tint.a);
  glUniform4f(sp.textures, t1 ? 1.0f : 0.0f, t2 ? 1.0f : 0.0f, 0, 0);
  glActiveTexture(GL_TEXTURE0 + kUnitTex);
  glBindTexture(GL_TEXTURE_2D, res_.Texture(t1));
  glActiveTexture(GL_TEXTURE0 + kUnitTex2);
  glBindTexture(GL_TEXTURE_2D, res_.Texture(t2));
  glUniform4f(sp.sun, toSun.x, toSun.y, toSun.z, sunBright);
  glBindVertexArray(frame_.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.counts.drawCalls;
}

void GlSkyPass::DrawBackground(Color graded) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(programs_.background);
  glUniform4f(programs_.backgroundColor, graded.r, graded.g, graded.b, graded.a);
  glBindVertexArray(frame_.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.counts.drawCalls;
}

}  // namespace tv
