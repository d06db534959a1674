// The finishes every car shares, player and traffic cars alike. The sheen is how much
// of the sky a surface mirrors: a clear coat mostly along its edges, glass more,
// chrome all over.
#pragma once

#include "platform/render/Material.h"

namespace tv::scene {

inline void CarPaintFinish(Material& paint) {
  paint.SetColor("_SpecColor", {0.55f, 0.55f, 0.55f, 1});
  paint.SetFloat("_Glossiness", 0.72f);
  paint.SetFloat("_Sheen", 0.62f);
}

inline void CarGlassFinish(Material& glass) {
  glass.SetColor("_SpecColor", {0.8f, 0.8f, 0.8f, 1});
  glass.SetFloat("_Glossiness", 0.85f);
  glass.SetFloat("_Sheen", 0.8f);
}

// Best on a dark colour, so the mirrored sky makes up most of it.
inline void CarChromeFinish(Material& chrome) {
  chrome.SetColor("_SpecColor", {1, 1, 1, 1});
  chrome.SetFloat("_Glossiness", 0.8f);
  chrome.SetFloat("_Sheen", 0.95f);
}

}  // namespace tv::scene
