// Road and pavement surfaces painted in code once per look and kept for the process:
// asphalt with grain, darker wheel tracks, repaired patches, sparse cracks and, for
// the drift lot, tyre arcs; paving slabs for sidewalks; grass and earth for the
// ground, gravel for the verge, ripples for water. Every texture tiles along
// both axes and is mipmapped, so it stays calm at a distance.
#pragma once

#include <vector>

#include "platform/base/math/Color.h"
#include "platform/render/Texture.h"

namespace tv::scene {

struct AsphaltLook {
  Color base{0.23f, 0.23f, 0.245f};  // mean colour of fresh tarmac
  float grain = 0.5f;                // 0..1, speckle of the stones
  float wear = 0.5f;                 // 0..1, how dark and smooth the wheel tracks are
  int patches = 2;                   // repaired rectangles per tile, 0..8
  int cracks = 3;                    // cracks per tile, 0..20
  int tyreArcs = 0;                  // drift marks per tile, 0..20
  unsigned seed = 1;                 // another seed, another pattern
};

// One tile `width` m across (u 0..1) and `length` m along (v 0..1). `wheelLanes` are
// the x of lane centres, measured from the tile's middle; each gets two worn tracks.
TexturePtr AsphaltTexture(const AsphaltLook& look, float width, float length, const std::vector<float>& wheelLanes);

// Square slabs with dark joints; one tile holds 4 x 4 slabs.
TexturePtr PavingTexture(Color base, unsigned seed = 1);

// The ground beside the road, from the world's ground colour: lighter and darker
// grass in patches a few metres across, and bare earth where the colour is green
// (a grey ground, a city's, only varies in tone). One tile is kGroundTile m square.
constexpr float kGroundTile = 16;
TexturePtr GroundTexture(Color ground, unsigned seed = 1);

// Loose stones in greys and browns round `stones`; `grassShare` 0..1 of it grown over
// with tufts of `grass`. One tile is kGravelTile m square.
constexpr float kGravelTile = 2;
TexturePtr GravelTexture(Color stones, Color grass, float grassShare, unsigned seed = 1);

// Ripples on open water, white about 1 so the material's colour sets the water's:
// long, broken crests lighter, the troughs between them darker. One tile is
// kWaterTile m square.
constexpr float kWaterTile = 8;
TexturePtr WaterTexture(unsigned seed = 1);

}  // namespace tv::scene
