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
  vec4 u_fogParams;       // mode (0 linear, 1 exp, 2 exp²), end, 1 / (end - start), density
  vec4 u_counts;          // xyz: free; w: shadow texel size
  vec4 u_grade[3];        // the colour grade: rgb' = rows · rgb + w
  vec4 u_vignette;        // xy: 2 / the picture's size, z: strength
};
)";

// The picture's colour grade, worked out as each pixel is written: it is one affine
// map, and blending mixes with weights that add up to one, so grading every layer
// before it is blended gives the grade of the blended picture. Added light (`offset`
// 0) takes the map without its constant. The vignette scales by screen position.
const char* const kGraded = R"(
#ifdef VIGNETTE
float Vignette() {
  float r = length(gl_FragCoord.xy * u_vignette.xy - 1.0) * 0.7071;
  return 1.0 - u_vignette.z * smoothstep(0.35, 1.0, r);
}
#else
float Vignette() { return 1.0; }
#endif
vec3 Graded(vec3 c, float offset) {
#ifdef GRADE
  c = vec3(dot(u_grade[0].xyz, c), dot(u_grade[1].xyz, c), dot(u_grade[2].xyz, c)) +
      offset * vec3(u_grade[0].w, u_grade[1].w, u_grade[2].w);
#endif
  return c * Vignette();
}
)";

// The defines name what a variant needs; each output is written only when a fragment
// reads it, so a software rasteriser sets up and interpolates nothing it throws away.
//   WORLD_POSITION: fog, highlights and lamps measure from the pixel's position.
const char* const kMeshVertex = R"(
#if defined(FOG) || defined(SPECULAR) || defined(LAMPS) || defined(SHEEN)
#define WORLD_POSITION
#endif
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// Per instance, so copies of a mesh that share a material go in one draw.
layout(location = 4) in mat4 a_model;
layout(location = 8) in mat3 a_normalMat;
#ifdef WORLD_POSITION
out vec3 v_world;
#endif
#ifdef LIT
out vec3 v_normal;
#endif
#if defined(TEXTURED) || defined(TWO_TEXTURES)
out vec2 v_uv;
#endif
#ifdef VERTEX_COLORS
out vec4 v_color;
#endif
#ifdef SHADOWS
out vec3 v_shadow;  // the sun's map is orthographic: no divide needed
#endif
void main() {
  vec4 w = a_model * vec4(a_pos, 1.0);
#ifdef WORLD_POSITION
  v_world = w.xyz;
#endif
#ifdef LIT
  v_normal = a_normalMat * a_normal;
#endif
#if defined(TEXTURED) || defined(TWO_TEXTURES)
  v_uv = a_uv;
#endif
#ifdef VERTEX_COLORS
  v_color = a_color;
#endif
#ifdef SHADOWS
  v_shadow = (u_shadowMatrix * w).xyz;
#endif
  gl_Position = u_viewProj * w;
}
)";

// Straight-line code: llvmpipe runs both sides of a branch for a block of pixels
// anyway, so choices are selects and whole features are variants.
const char* const kMeshFragment = R"(
#if defined(FOG) || defined(SPECULAR) || defined(LAMPS) || defined(SHEEN)
#define WORLD_POSITION
#endif
#ifdef WORLD_POSITION
in vec3 v_world;
#endif
#ifdef LIT
in vec3 v_normal;
#endif
#if defined(TEXTURED) || defined(TWO_TEXTURES)
in vec2 v_uv;
#endif
#ifdef VERTEX_COLORS
in vec4 v_color;
#endif
#ifdef SHADOWS
in vec3 v_shadow;
#endif
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec4 u_spec;    // rgb, w: the highlight's exponent / 8
uniform float u_blend;
#ifdef SHEEN
uniform float u_sheen;  // 0..1
#endif
#ifdef LAMPS
// The point and spot lights that reach this draw, three vectors each: position and
// 1 / range, colour and the cone's scale, direction and the cone's offset. A
// fixed count unrolls the loop: no per-pixel loop control, no computed indices.
uniform vec4 u_lamps[3 * LAMPS];
#endif
uniform sampler2D u_tex;
uniform sampler2D u_tex2;
uniform sampler2DShadow u_shadowMap;
layout(location = 0) out vec4 o_color;

#ifdef SPECULAR
// cos^s of the half-way angle as (1 - (1 - cos) s / 8)^8: three squarings in place
// of a power's logarithm and exponential, within a few per cent of it where the
// highlight shows and zero a little sooner at its foot.
float Highlight(float cosHalf) {
  float x = max(1.0 - (1.0 - cosHalf) * u_spec.w, 0.0);
  x *= x;
  x *= x;
  return x * x;
}
#endif
#ifdef SHADOWS
// Outside the map's box counts as lit.
float SunShadow(float ndl) {
  vec3 p = v_shadow;
  float bias = u_counts.w * (1.5 + 3.0 * (1.0 - ndl));
  // One comparison: the high levels' map filters it (a 2 x 2 blend, an edge a texel
  // wide), the lower ones' does not.
  float s = texture(u_shadowMap, vec3(p.xy, p.z - bias));
  bool inside = all(greaterThan(p.xy, vec2(0.0))) && all(lessThan(p, vec3(1.0)));
  return inside ? s : 1.0;
}
#endif

void main() {
#if defined(TEXTURED) || defined(TWO_TEXTURES)
  vec4 base = texture(u_tex, v_uv);
#else
  vec4 base = vec4(1.0);  // the white texture, without a fetch per pixel
#endif
#ifdef TWO_TEXTURES
  base = mix(base, texture(u_tex2, v_uv), clamp(u_blend, 0.0, 1.0));
#endif
  base *= u_color;
#ifdef VERTEX_COLORS
  base *= v_color;
#endif
  vec3 c = base.rgb;
  float alpha = base.a;
#ifdef WORLD_POSITION
  // Towards the eye: its length for the fog, its direction for highlights, one root.
  vec3 eyeRay = u_cameraPos.xyz - v_world;
  float eyeDist2 = max(dot(eyeRay, eyeRay), 1e-8);
  float invEyeDist = inversesqrt(eyeDist2);
#endif
#ifdef LIT
  {
    vec3 n = normalize(v_normal);
    n = gl_FrontFacing ? n : -n;
    vec3 ambient = mix(u_ambientEquator.rgb, n.y >= 0.0 ? u_ambientSky.rgb : u_ambientGround.rgb, abs(n.y));
    // Without a sun its colour and direction are zero: no term, no branch.
    vec3 l = -u_sunDir.xyz;
    float ndl = max(dot(n, l), 0.0);
#ifdef SHADOWS
    float lit = SunShadow(ndl);
#else
    float lit = 1.0;
#endif
    vec3 diffuse = ambient + u_sunColor.rgb * (ndl * lit);
#ifdef SPECULAR
    vec3 toEye = eyeRay * invEyeDist;
    vec3 specular = u_sunColor.rgb * (Highlight(dot(n, normalize(l + toEye))) * (ndl > 0.0 ? lit : 0.0));
#endif
#ifdef LAMPS
    for (int i = 0; i < LAMPS; ++i) {
      vec4 lampPos = u_lamps[3 * i], lampColor = u_lamps[3 * i + 1], lampCone = u_lamps[3 * i + 2];
      vec3 toLight = lampPos.xyz - v_world;
      float d2 = max(dot(toLight, toLight), 1e-8);
      float invD = inversesqrt(d2);
      vec3 pl = toLight * invD;
      float fade = clamp(1.0 - d2 * invD * lampPos.w, 0.0, 1.0);
      fade *= fade;
      // The cone's smooth edge, scale and offset worked out per lamp (a point
      // light's give 1 everywhere).
      float t = clamp(dot(pl, lampCone.xyz) * lampColor.w + lampCone.w, 0.0, 1.0);
      fade *= t * t * (3.0 - 2.0 * t);
      float pndl = max(dot(n, pl), 0.0);
      diffuse += lampColor.rgb * (pndl * fade);
#ifdef SPECULAR
      specular += lampColor.rgb * (Highlight(dot(n, normalize(pl + toEye))) * (pndl > 0.0 ? fade : 0.0));
#endif
    }
#endif
    c = base.rgb * diffuse;
#ifdef SHEEN
    // Paint, glass, chrome and wet ground mirror an analytic sky: the fog's colour at
    // the horizon, deeper blue towards the zenith, darker below the horizon, picked
    // by the reflected ray's height. The share is a fresnel term, sheen⁴ face on up
    // to sheen at grazing angles ((1 - cos)^4 between), so a coat (0.62) shows the
    // sky mostly along its edges and chrome (1) everywhere. A variant of its own, so
    // no other surface pays for it.
    {
      vec3 toEyeN = eyeRay * invEyeDist;
      float cosEye = max(dot(n, toEyeN), 0.0);
      float rim = 1.0 - cosEye;
      rim *= rim;
      float faceOn = u_sheen * u_sheen;
      faceOn *= faceOn;
      float share = mix(faceOn, u_sheen, rim * rim);
      float h = 2.0 * cosEye * n.y - toEyeN.y;  // the reflected ray's height
      float up = clamp(h, 0.0, 1.0);
      vec3 sky = mix(u_fogColor.rgb, u_fogColor.rgb * vec3(0.42, 0.6, 0.95), up * (2.0 - up));
      vec3 env = sky * (h < 0.0 ? mix(0.55, 0.2, min(-h * 4.0, 1.0)) : 1.0);
      c = mix(c, env, share);
      alpha = mix(alpha, 1.0, share);
    }
#endif
#ifdef SPECULAR
    c += specular * u_spec.rgb;
#endif
  }
#endif
  c += u_emission;
#ifdef FOG
  float d = eyeDist2 * invEyeDist;
#ifdef FOG_EXP
  float k = u_fogParams.w * d;
  float fog = exp(-(u_fogParams.x < 1.5 ? k : k * k));
#else
  float fog = clamp((u_fogParams.y - d) * u_fogParams.z, 0.0, 1.0);  // (end - d) / (end - start)
#endif
  c = mix(u_fogColor.rgb, c, fog);
#endif
  o_color = vec4(Graded(c, 1.0), alpha);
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
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
#ifdef FAR_PLANE
  gl_Position = vec4(p, 1.0, 1.0);  // behind everything drawn
#else
  gl_Position = vec4(p, 0.0, 1.0);
#endif
}
)";

// The sky: night, day, and the glows of sunset and sunrise near the horizon, or the
// material's textures (night in the first slot, day in the second) when set. The
// gradient's colours depend on the height only through t = (1 - |h|)^3, and every
// mix along the way is affine in t: without textures the vertex stage works out the
// colour at t = 0 and its change to t = 1, and the pixels only scale and add.
const char* const kSkyCommon = R"(
uniform vec4 u_blends;    // day, sunset, sunrise
uniform vec4 u_tint;
uniform vec4 u_textures;  // x: first texture set, y: second texture set
uniform vec4 u_sun;       // xyz: direction towards the sun, w: its brightness
uniform sampler2D u_tex;
uniform sampler2D u_tex2;
vec3 Night(float t) { return mix(vec3(0.01, 0.015, 0.05), vec3(0.06, 0.08, 0.16), t); }
vec3 Day(float t) { return mix(vec3(0.22, 0.45, 0.85), vec3(0.68, 0.83, 0.97), t); }
vec3 Glows(vec3 c, float t) {
  vec3 sunset = mix(vec3(0.28, 0.22, 0.42), vec3(1.0, 0.46, 0.18), t);
  vec3 sunrise = mix(vec3(0.38, 0.5, 0.78), vec3(1.0, 0.72, 0.45), t);
  c = mix(c, sunset, clamp(u_blends.y, 0.0, 1.0) * 0.85);
  return mix(c, sunrise, clamp(u_blends.z, 0.0, 1.0) * 0.85);
}
vec3 Gradient(float t) { return Glows(mix(Night(t), Day(t), clamp(u_blends.x, 0.0, 1.0)), t); }
)";

// One triangle over the view on the far plane, behind everything drawn. The view
// ray from the near to the far plane is affine across the screen, so it
// interpolates exactly and the pixels need no divide.
const char* const kSkyVertex = R"(
uniform mat4 u_invViewProj;
out vec3 v_dir;
#ifndef SKY_TEXTURES
flat out vec3 v_zenith;   // the gradient at t = 0
flat out vec3 v_horizon;  // its change from t = 0 to t = 1
#endif
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 n = u_invViewProj * vec4(p, -1.0, 1.0);
  vec4 f = u_invViewProj * vec4(p, 1.0, 1.0);
  v_dir = f.xyz / f.w - n.xyz / n.w;
#ifndef SKY_TEXTURES
  v_zenith = Gradient(0.0);
  v_horizon = Gradient(1.0) - v_zenith;
#endif
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 v_dir;
#ifndef SKY_TEXTURES
flat in vec3 v_zenith;
flat in vec3 v_horizon;
#endif
layout(location = 0) out vec4 o_color;
void main() {
  vec3 d = normalize(v_dir);
  float h = clamp(d.y, -1.0, 1.0);
  float a = 1.0 - abs(h);
  float t = a * a * a;
#ifdef SKY_TEXTURES
  vec2 uv = vec2(atan(d.x, d.z) * 0.15915494 + 0.5, asin(h) * 0.31830989 + 0.5);
  vec3 t1 = u_textures.x > 0.5 ? texture(u_tex, uv).rgb : Night(t);
  vec3 t2 = u_textures.y > 0.5 ? texture(u_tex2, uv).rgb : Day(t);
  vec3 c = Glows(mix(t1, t2, clamp(u_blends.x, 0.0, 1.0)), t);
#else
  vec3 c = v_zenith + v_horizon * t;
#endif
  c *= h < 0.0 ? mix(1.0, 0.55, min(-h * 4.0, 1.0)) : 1.0;  // darker below the horizon
#ifdef SKY_SUN
  // toSun^400 as toSun^256 · toSun^128 · toSun^16: squarings, no logarithm.
  float x16 = max(dot(d, u_sun.xyz), 0.0);
  x16 *= x16;
  x16 *= x16;
  x16 *= x16;
  x16 *= x16;
  float x128 = x16 * x16;
  x128 *= x128;
  x128 *= x128;
  c += vec3(1.0, 0.95, 0.8) * (x128 * x128 * x128 * x16 * u_sun.w);
#endif
  o_color = vec4(Graded(c * u_tint.rgb, 1.0), 1.0);
}
)";

// A cleared background under a vignette: the clear colour (already graded) where the
// geometry left the far plane uncovered, darkened towards the corners.
const char* const kBackgroundFragment = R"(
uniform vec4 u_background;
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(u_background.rgb * Vignette(), u_background.a); }
)";

// Edge smoothing of the finished 3D picture, texel for texel at its own size: edges
// found by the luma of the four diagonal neighbours are blended along their direction
// (an estimate of the edge's tangent): two filtered reads a sixth of the way along it,
// up to two thirds of a texel out; flat areas and texture detail without a luma step
// are left as they are. Two more reads further out smoothed long edges a little more
// but cost a fifth of the pass. The centre and its neighbours sit on texel centres
// and are read unfiltered (a filtered read costs a software rasteriser four).
const char* const kEdgesFragment = R"(
uniform sampler2D u_scene;
layout(location = 0) out vec4 o_color;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  ivec2 size = textureSize(u_scene, 0), top = size - 1, at = ivec2(gl_FragCoord.xy);
  vec2 texel = 1.0 / vec2(size);
  vec2 uv = gl_FragCoord.xy * texel;
  vec3 m = texelFetch(u_scene, at, 0).rgb;
  float nw = Luma(texelFetch(u_scene, clamp(at + ivec2(-1, 1), ivec2(0), top), 0).rgb);
  float ne = Luma(texelFetch(u_scene, clamp(at + ivec2(1, 1), ivec2(0), top), 0).rgb);
  float sw = Luma(texelFetch(u_scene, clamp(at + ivec2(-1, -1), ivec2(0), top), 0).rgb);
  float se = Luma(texelFetch(u_scene, clamp(at + ivec2(1, -1), ivec2(0), top), 0).rgb);
  float lm = Luma(m);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -4.0, 4.0) * texel;
  vec3 a = 0.5 * (texture(u_scene, uv - dir * (1.0 / 6.0)).rgb + texture(u_scene, uv + dir * (1.0 / 6.0)).rgb);
  o_color = vec4(hi - lo < 0.05 ? m : a, 1.0);  // no edge worth the blur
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
uniform vec4 u_mode;  // x: 0 soft disc, 1 texture, 2 solid; y: 1 glow falloff; z: 0 added light
uniform sampler2D u_tex;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (u_mode.x < 0.5) {
    float r = length(v_uv * 2.0 - 1.0);
    // A glow: a bright core in the inner third of the quad and a faint glare out to its edge.
    float core = max(1.0 - 3.0 * r, 0.0);
    float k = u_mode.y > 0.5 ? core * core + 0.35 * max(1.0 - r, 0.0) : smoothstep(1.0, 0.4, r);
    c.a *= k;
  } else if (u_mode.x < 1.5) {
    c *= texture(u_tex, v_uv);
  }
  if (c.a <= 0.002) discard;
  o_color = vec4(Graded(c.rgb, u_mode.z), c.a);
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
#ifdef PLAIN
void main() { o_color = v_color; }
#else
void main() { o_color = texture(u_tex, v_uv) * v_color; }
#endif
)";

}  // namespace tv::glsl
