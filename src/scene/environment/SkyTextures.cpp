#include "scene/environment/SkyTextures.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "platform/base/math/Mathf.h"

namespace tv::SkyTextures {

namespace {

// A stable 0..1 value per cell, so stars and clouds do not change between runs.
float Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// Vertical gradient from the horizon colour to the zenith colour.
Color Gradient(Color horizon, Color zenith, float v) { return Mix(horizon, zenith, std::pow(Mathf::Clamp01(v), 0.6f)); }

// How close u is to a direction round the horizon, 1 there, 0 half a turn away.
float Towards(float u, float direction) {
  const float d = std::fabs(Mathf::DeltaAngle(u * 360.0f, direction * 360.0f)) / 180.0f;
  return 1.0f - d;
}

float Clouds(float u, float v, uint32_t seed) {
  const float s = static_cast<float>(seed % 97);
  float n = 0.6f * Mathf::PerlinNoise(u * 12 + s, v * 4) + 0.4f * Mathf::PerlinNoise(u * 30 + s, v * 10 + 3);
  // Fewer and flatter clouds towards the zenith.
  return Mathf::Clamp01((n - 0.55f) * 3.0f) * (1.0f - 0.6f * v);
}

Color Glow(float u, float v, float direction, Color horizon, Color high, Color sun) {
  const float toward = std::pow(Mathf::Clamp01(Towards(u, direction)), 3.0f);
  Color c = Gradient(Mix(high, horizon, toward), high, v);
  const float disc = std::pow(toward, 12.0f) * Mathf::Clamp01(1.0f - v * 6);
  return Mix(c, sun, disc);
}

std::string Name(const char* phase, uint32_t seed) { return std::string("sky ") + phase + " " + std::to_string(seed); }

// Fills a texture from a function of the dome's (u, elevation 0..1), whatever the layout.
TexturePtr Make(Mapping mapping, int width, int height, const std::function<Color(float, float)>& sky,
                std::string name) {
  return Texture::Generate(
      width, height,
      [&](float u, float v) {
        if (mapping == Mapping::Dome) return sky(u, v);
        // Panorama: east sits at 0.75 instead of 0.25; below the horizon repeats the horizon.
        return sky(u - 0.5f - std::floor(u - 0.5f), Mathf::Clamp01((v - 0.5f) * 2.0f));
      },
      std::move(name));
}

}  // namespace

TexturePtr Night(uint32_t seed, Mapping mapping, int width, int height) {
  const int rows = mapping == Mapping::Dome ? height : height / 2;  // texels from horizon to zenith
  return Make(
      mapping, width, height,
      [&](float u, float v) {
        Color c = Gradient(Color(0.06f, 0.09f, 0.18f, 1), Color(0.01f, 0.015f, 0.05f, 1), v);
        const uint32_t x = static_cast<uint32_t>(u * static_cast<float>(width));
        const uint32_t y = static_cast<uint32_t>(v * static_cast<float>(rows));
        const float star = Hash(x, y, seed);
        if (v > 0.08f && star > 0.993f) c = Mix(c, Color(0.9f, 0.92f, 1, 1), (star - 0.993f) / 0.007f * 0.5f + 0.3f);
        return c;
      },
      Name("night", seed));
}

TexturePtr Sunrise(uint32_t seed, Mapping mapping, int width, int height) {
  return Make(
      mapping, width, height,
      [&](float u, float v) {
        return Glow(u, v, 0.25f, Color(1.0f, 0.62f, 0.35f, 1), Color(0.36f, 0.5f, 0.72f, 1),
                    Color(1, 0.93f, 0.75f, 1));
      },
      Name("sunrise", seed));
}

TexturePtr Day(uint32_t seed, Mapping mapping, int width, int height) {
  return Make(
      mapping, width, height,
      [&](float u, float v) {
        const Color c = Gradient(Color(0.75f, 0.87f, 0.98f, 1), Color(0.24f, 0.48f, 0.86f, 1), v);
        return Mix(c, Color(0.97f, 0.98f, 1, 1), Clouds(u, v, seed));
      },
      Name("day", seed));
}

TexturePtr Sunset(uint32_t seed, Mapping mapping, int width, int height) {
  return Make(
      mapping, width, height,
      [&](float u, float v) {
        return Glow(u, v, 0.75f, Color(0.93f, 0.36f, 0.16f, 1), Color(0.24f, 0.17f, 0.36f, 1),
                    Color(1, 0.75f, 0.4f, 1));
      },
      Name("sunset", seed));
}

TexturePtr Overcast(Phase phase, uint32_t seed, Mapping mapping, int width, int height) {
  static constexpr const char* kNames[] = {"overcast night", "overcast sunrise", "overcast day", "overcast sunset"};
  // Brightness of the deck per phase, and where a warm band shows (east, west or none).
  static constexpr float kLight[] = {0.1f, 0.62f, 1.0f, 0.58f};
  const float light = kLight[static_cast<int>(phase)];
  const float band = phase == Phase::Sunrise ? 0.25f : phase == Phase::Sunset ? 0.75f : -1.0f;
  const float s = static_cast<float>(seed % 89);
  return Make(
      mapping, width, height,
      [&](float u, float v) {
        // Large dark masses over a lighter deck, their edges broken up finer.
        const float mass = Mathf::PerlinNoise(u * 7 + s, v * 2.5f + 1);
        const float detail = Mathf::PerlinNoise(u * 26 + s, v * 8 + 5);
        const float dark = Mathf::Clamp01((0.65f * mass + 0.35f * detail - 0.38f) * 2.2f);
        Color c = Gradient(Color(0.66f, 0.67f, 0.69f, 1), Color(0.5f, 0.52f, 0.56f, 1), v);
        c = Mix(c, Color(0.33f, 0.35f, 0.39f, 1), dark * 0.85f);
        c = Color(c.r * light, c.g * light, c.b * light, 1);
        if (band >= 0) {
          const float toward = std::pow(Mathf::Clamp01(Towards(u, band)), 3.0f) * Mathf::Clamp01(1.0f - v * 2.5f);
          c = Mix(c, Color(0.72f, 0.5f, 0.36f, 1), toward * 0.55f * (1 - dark * 0.6f));
        }
        return c;
      },
      Name(kNames[static_cast<int>(phase)], seed));
}

}  // namespace tv::SkyTextures
