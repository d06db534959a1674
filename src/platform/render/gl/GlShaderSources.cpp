#include "platform/render/gl/GlShaderSources.h"

namespace tv::glsl {

const char* const kFrameBlock = R"(
layout(std140) uniform Frame {
  mat4 u_viewProj;
  mat4 u_shadowMatrix;
  vec4 u_cameraPos;       // xyz
  vec4 u_sunDir;          // xyz: the way the sunlight travels; w: 1 with a sun
  vec4 u_sunColor;        // rgb × intensity
  vec4 u_ambientSky;
  vec4 u_ambientEquator;
  vec4 u_ambientGround;
  vec4 u_fogColor;        // a: 1 when fog is on
  vec4 u_fogParams;       // mode (0 linear, 1 exp, 2 exp²), start, end, density
  vec4 u_lightPos[4];     // xyz, w: range
  vec4 u_lightColor[4];   // rgb × intensity, w: 1 for a spot
  vec4 u_lightDir[4];     // spot direction, w: cos of the half cone
  vec4 u_counts;          // lights, shadows on, specular on, shadow texel size
};
)";

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// Per instance, so copies of a mesh that share a material go in one draw.
layout(location = 4) in mat4 a_model;
layout(location = 8) in mat3 a_normalMat;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadow;
void main() {
  vec4 w = a_model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_normal = a_normalMat * a_normal;
  v_uv = a_uv;
  v_color = a_color;
  v_shadow = u_shadowMatrix * w;
  gl_Position = u_viewProj * w;
}
)";

const char* const kMeshFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadow;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec4 u_spec;    // rgb, w: the highlight's exponent
uniform float u_blend;
uniform ivec4 u_lightIndex;  // the frame's point and spot lights that reach this draw
uniform int u_lightCount;
uniform sampler2D u_tex;
uniform sampler2D u_tex2;
uniform sampler2DShadow u_shadowMap;
layout(location = 0) out vec4 o_color;

float SunShadow(float ndl) {
  vec3 p = v_shadow.xyz / v_shadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = u_counts.w * (1.5 + 3.0 * (1.0 - ndl));
  return texture(u_shadowMap, vec3(p.xy, p.z - bias));
}

float FogFactor(float d) {
  if (u_fogParams.x < 0.5) return clamp((u_fogParams.z - d) / max(u_fogParams.z - u_fogParams.y, 0.001), 0.0, 1.0);
  float k = u_fogParams.w * d;
  return u_fogParams.x < 1.5 ? exp(-k) : exp(-k * k);
}

void main() {
#if defined(TEXTURED) || defined(TWO_TEXTURES)
  vec4 base = texture(u_tex, v_uv);
#else
  vec4 base = vec4(1.0);  // the white texture, without a fetch per pixel
#endif
#ifdef TWO_TEXTURES
  base = mix(base, texture(u_tex2, v_uv), clamp(u_blend, 0.0, 1.0));
#endif
  base *= u_color * v_color;
  vec3 c = base.rgb;
#ifdef LIT
  {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 ambient = n.y >= 0.0 ? mix(u_ambientEquator.rgb, u_ambientSky.rgb, n.y)
                              : mix(u_ambientEquator.rgb, u_ambientGround.rgb, -n.y);
    vec3 diffuse = ambient;
#ifdef SPECULAR
    vec3 specular = vec3(0.0);
    vec3 toEye = normalize(u_cameraPos.xyz - v_world);
    float shininess = u_spec.w;
    bool spec = u_counts.z > 0.5;
#endif
    if (u_sunDir.w > 0.5) {
      vec3 l = -u_sunDir.xyz;
      float ndl = max(dot(n, l), 0.0);
#ifdef SHADOWS
      float lit = ndl > 0.0 ? SunShadow(ndl) : 1.0;
#else
      float lit = 1.0;
#endif
      diffuse += u_sunColor.rgb * ndl * lit;
#ifdef SPECULAR
      if (spec && ndl > 0.0) specular += u_sunColor.rgb * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) * lit;
#endif
    }
    for (int k = 0; k < u_lightCount; ++k) {
      int i = u_lightIndex[k];
      vec3 toLight = u_lightPos[i].xyz - v_world;
      float d = length(toLight);
      vec3 l = toLight / max(d, 0.0001);
      float fade = clamp(1.0 - d / u_lightPos[i].w, 0.0, 1.0);
      fade *= fade;
      if (u_lightColor[i].w > 0.5) {
        float cosAngle = dot(-l, u_lightDir[i].xyz);
        fade *= smoothstep(u_lightDir[i].w, mix(u_lightDir[i].w, 1.0, 0.2), cosAngle);
      }
      float ndl = max(dot(n, l), 0.0);
      diffuse += u_lightColor[i].rgb * ndl * fade;
#ifdef SPECULAR
      if (spec && ndl > 0.0) specular += u_lightColor[i].rgb * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) * fade;
#endif
    }
    c = base.rgb * diffuse;
#ifdef SPECULAR
    c += specular * u_spec.rgb;
#endif
  }
#endif
  c += u_emission;
#ifdef FOG
  c = mix(u_fogColor.rgb, c, FogFactor(length(v_world - u_cameraPos.xyz)));
#endif
  o_color = vec4(c, base.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 4) in mat4 a_model;
uniform mat4 u_lightViewProj;
void main() { gl_Position = u_lightViewProj * (a_model * vec4(a_pos, 1.0)); }
)";

const char* const kDepthFragment = R"(
void main() {}
)";

const char* const kFullscreenVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The view ray's near and far points, homogeneous: linear across the screen, so
// the vertex stage computes them and the fragments only divide.
const char* const kSkyVertex = R"(
uniform mat4 u_invViewProj;
out vec4 v_near;
out vec4 v_far;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_near = u_invViewProj * vec4(p, -1.0, 1.0);
  v_far = u_invViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane, behind everything drawn
}
)";

// A gradient sky: night, day, and the glows of sunset and sunrise near the horizon,
// or the material's textures (night in the first slot, day in the second) when set.
const char* const kSkyFragment = R"(
in vec4 v_near;
in vec4 v_far;
uniform vec4 u_blends;    // day, sunset, sunrise
uniform vec4 u_tint;
uniform vec4 u_textures;  // x: first texture set, y: second texture set
uniform vec4 u_sun;       // xyz: direction towards the sun, w: its brightness
uniform sampler2D u_tex;
uniform sampler2D u_tex2;
layout(location = 0) out vec4 o_color;
void main() {
  vec3 d = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
  float h = clamp(d.y, -1.0, 1.0);
  float toHorizon = pow(1.0 - abs(h), 3.0);
  vec3 night = mix(vec3(0.01, 0.015, 0.05), vec3(0.06, 0.08, 0.16), toHorizon);
  vec3 day = mix(vec3(0.22, 0.45, 0.85), vec3(0.68, 0.83, 0.97), toHorizon);
  vec3 sunset = mix(vec3(0.28, 0.22, 0.42), vec3(1.0, 0.46, 0.18), toHorizon);
  vec3 sunrise = mix(vec3(0.38, 0.5, 0.78), vec3(1.0, 0.72, 0.45), toHorizon);
  vec3 c = mix(night, day, clamp(u_blends.x, 0.0, 1.0));
#ifdef SKY_TEXTURES
  {
    vec2 uv = vec2(atan(d.x, d.z) * 0.15915494 + 0.5, asin(h) * 0.31830989 + 0.5);
    vec3 t1 = u_textures.x > 0.5 ? texture(u_tex, uv).rgb : night;
    vec3 t2 = u_textures.y > 0.5 ? texture(u_tex2, uv).rgb : day;
    c = mix(t1, t2, clamp(u_blends.x, 0.0, 1.0));
  }
#endif
  c = mix(c, sunset, clamp(u_blends.y, 0.0, 1.0) * 0.85);
  c = mix(c, sunrise, clamp(u_blends.z, 0.0, 1.0) * 0.85);
  if (h < 0.0) c *= mix(1.0, 0.55, min(-h * 4.0, 1.0));
  float toSun = max(dot(d, u_sun.xyz), 0.0);
  if (toSun > 0.98) c += vec3(1.0, 0.95, 0.8) * pow(toSun, 400.0) * u_sun.w;
  o_color = vec4(c * u_tint.rgb, 1.0);
}
)";

const char* const kGradeFragment = R"(
in vec2 v_ndc;
uniform sampler2D u_scene;
uniform vec4 u_grade;  // exposure factor, saturation, contrast, vignette
uniform vec4 u_tint;
layout(location = 0) out vec4 o_color;
void main() {
  vec2 uv = v_ndc * 0.5 + 0.5;
  vec3 c = texture(u_scene, uv).rgb * u_grade.x;
  float luma = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(vec3(luma), c, u_grade.y);
  c = (c - 0.5) * u_grade.z + 0.5;
  c *= u_tint.rgb;
  float r = length(v_ndc) * 0.7071;
  c *= 1.0 - u_grade.w * smoothstep(0.35, 1.0, r);
  o_color = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

const char* const kBillboardVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_pos, 1.0);
}
)";

const char* const kBillboardFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform vec4 u_mode;  // x: 0 soft disc, 1 texture, 2 solid; y: 1 glow falloff
uniform sampler2D u_tex;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (u_mode.x < 0.5) {
    float r = length(v_uv * 2.0 - 1.0);
    float k = u_mode.y > 0.5 ? pow(max(1.0 - r, 0.0), 2.2) : smoothstep(1.0, 0.4, r);
    c.a *= k;
  } else if (u_mode.x < 1.5) {
    c *= texture(u_tex, v_uv);
  }
  if (c.a <= 0.002) discard;
  o_color = c;
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
layout(location = 0) out vec4 o_color;
void main() { o_color = texture(u_tex, v_uv) * v_color; }
)";

}  // namespace tv::glsl
