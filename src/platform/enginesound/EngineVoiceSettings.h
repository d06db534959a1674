// The character of one synthesised engine: data only, so a new voice is a new
// table of numbers (see EngineVoicePresets.h).
#pragma once

#include <array>
#include <string>

namespace tv {

struct EngineVoiceSettings {
  std::string name = "voice";
  int cylinders = 4;           // 1..16, four-stroke: firing frequency = rpm / 60 x cylinders / 2
  float idleRpm = 800;         // rev/min, 0..3000: the lowest revolutions the voice plays
  // Loudness of the tones at k/2 times the firing frequency, k = 1..12: [1] is the
  // firing frequency itself; odd entries give the uneven burble of split banks. 0..1.
  std::array<float, 12> halfOrders{0.12f, 1.0f, 0.08f, 0.5f, 0.05f, 0.3f, 0.03f, 0.18f, 0.02f, 0.1f, 0.01f, 0.06f};
  float brightnessUnderLoad = 0.6f;  // 0..2, default 0.6: extra weight of the upper tones at full load
  float gritUnderLoad = 0.25f;       // 0..1, default 0.25: noise bursts with each firing at full load
  float idleGrit = 0.5f;             // 0..1, default 0.5: the same bursts at idle off throttle, fading as revolutions rise
  float exhaustHz = 110;             // Hz, 40..400, default 110: the exhaust's resonance, rung by every firing
  float exhaustLevel = 0.4f;         // 0..1, default 0.4: how loud that ring is
  float mechanicalLevel = 0.04f;     // 0..0.3, default 0.04: the valve train's bright tick on each firing
  float roughness = 0.05f;           // 0..0.5, default 0.05: level change from one engine cycle to the next
  float drive = 1.5f;                // 1..4, default 1.5: saturation; more gives a harder rasp
  float offLoadLevel = 0.45f;        // 0..1, default 0.45: level at zero throttle, relative to full throttle
  float rpmLevelRise = 0.5f;         // 0..2, default 0.5: how much louder at the revolution limit than at idle
  float shiftDip = 0.4f;             // 0..1, default 0.4: drop of the engine's level (not the wind's) while a gear change is under way
  float shiftFade = 0.06f;           // s, 0.005..0.5, default 0.06: how fast the dip comes and goes
  float windLevel = 0.3f;            // 0..1, default 0.3: wind noise at the top speed
  float reverseWhineLevel = 0.1f;    // 0..1, default 0.1: straight-cut gear whine while reversing
  float reverseWhineHzPerSpeed = 40; // Hz per speed unit, default 40
  float smoothing = 0.03f;           // s, 0.001..0.5, default 0.03: lag of revolutions and load changes
  float volume = 0.8f;               // 0..1, default 0.8: overall level of the voice
};

}  // namespace tv
