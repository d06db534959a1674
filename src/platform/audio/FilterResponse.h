// The mixer's filters are shelves at fixed corner frequencies (high shelf at 5 kHz,
// low shelf at 250 Hz). A cut-off and a resonance are turned into the shelf gain that
// a second-order filter of that cut-off would have at the shelf's corner, so lowering
// a low-pass cut-off darkens the sound steadily and a high-pass thins it.
#pragma once

namespace tv {

inline constexpr float kHighShelfCorner = 5000;  // Hz
inline constexpr float kLowShelfCorner = 250;    // Hz

// Magnitude, 0..1, of a second-order low-pass (cut-off Hz, resonance q) at `hz`.
float LowPassMagnitude(float cutoff, float q, float hz);
// Magnitude, 0..1, of a second-order high-pass at `hz`.
float HighPassMagnitude(float cutoff, float q, float hz);

// Shelf gains handed to the mixer, clamped to 0.001..1.
float LowPassShelfGain(float cutoff, float q);
float HighPassShelfGain(float cutoff, float q);

}  // namespace tv
