/*
 * Paints tiling surface textures texel by texel from integer hashes, so equal arguments give the
 * same picture. Each public function turns its arguments into a text key, takes the one lock, and
 * returns the cached texture or paints and stores a new one. Hash gives independent values per
 * texel or cell, TileNoise gives smooth variation, and Dice places the asphalt's marks in a fixed
 * sequence. Noise lattices, marks and slabs all wrap or divide the tile evenly, so repeats join
 * without a visible edge. The returned textures are shared, so a change to one shows wherever it
 * is used.
 */
#include "scene/roads/SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/base/math/Mathf.h"

namespace tv::scene {

namespace {

// Unsigned overflow is intended. Each input has its own multiplier, so swapping x and y gives
// another value, and the shifts carry high bits down into the low 24 that Unit reads.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// Maps the low 24 bits to 0..1 with both ends reachable; a float holds 24-bit integers exactly.
float Unit(uint32_t h) { return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff); }

// Smooth value noise in -1..1 over a tile, from a few octaves of lattices that wrap,
// so the tile does. The lattice values are drawn once; a sample is four lookups an octave.
class TileNoise {
 public:
  // Both cell counts must be at least 1. They double per octave, so (3, 3) makes lattices of 9, 36
  // and 144 values, and the shifted seed keeps the octaves from repeating one another.
  TileNoise(int cellsU, int cellsV, uint32_t seed) {
    for (int o = 0; o < kOctaves; ++o) {
      Octave& oc = octaves_[o];
      oc.cu = cellsU << o;
      oc.cv = cellsV << o;
      oc.values.resize(static_cast<size_t>(oc.cu) * static_cast<size_t>(oc.cv));
      for (int j = 0; j < oc.cv; ++j)
        for (int i = 0; i < oc.cu; ++i)
          oc.values[static_cast<size_t>(j) * static_cast<size_t>(oc.cu) + static_cast<size_t>(i)] =
              Unit(Hash(static_cast<uint32_t>(i), static_cast<uint32_t>(j), seed + static_cast<uint32_t>(o))) * 2 - 1;
    }
  }
  // u, v in 0..1.
  float operator()(float u, float v) const {
    // The weights 0.5, 0.25 and 0.125 add up to 0.875; dividing by that sum at the end brings the
    // result back to the full -1..1.
    float sum = 0, amp = 0.5f, norm = 0;
    for (const Octave& oc : octaves_) {
      const float x = u * static_cast<float>(oc.cu), y = v * static_cast<float>(oc.cv);
      // At u or v of exactly 1 the cell would be one past the lattice, so it is held to the last.
      const int ix = std::min(static_cast<int>(x), oc.cu - 1), iy = std::min(static_cast<int>(y), oc.cv - 1);
      // The last cell's neighbour is cell 0; this is what makes the noise tile.
      const int jx = ix + 1 == oc.cu ? 0 : ix + 1, jy = iy + 1 == oc.cv ? 0 : iy + 1;
      const float tx = x - static_cast<float>(ix), ty = y - static_cast<float>(iy);
      // Smoothstep flattens the slope at lattice lines, which would otherwise show as creases: tx
      // 0.25 becomes 0.16.
      const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
      auto at = [&](int i, int j) { return oc.values[static_cast<size_t>(j) * static_cast<size_t>(oc.cu) + static_cast<size_t>(i)]; };
      const float a = at(ix, iy) + (at(jx, iy) - at(ix, iy)) * sx;
      const float b = at(ix, jy) + (at(jx, jy) - at(ix, jy)) * sx;
      sum += amp * (a + (b - a) * sy);
      norm += amp;
      amp *= 0.5f;
    }
    return sum / norm;
  }

 private:
  static constexpr int kOctaves = 3;
  struct Octave {
    int cu = 1, cv = 1;
    std::vector<float> values;
  };
  Octave octaves_[kOctaves];
};

// A tiny generator for the placement of patches, cracks and arcs.
struct Dice {
  // Every draw advances the state, so the order and number of draws are part of the picture: one
  // more patch moves all the cracks after it.
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so they are dropped; the 24 that remain are
    // what Unit uses.
    return Unit(state >> 8);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Darkens texel (x, y), wrapped into the tile, towards `ink` by `amount`.
void Stain(std::vector<float>& shade, int w, int h, int x, int y, float amount) {
  // The remainder of a negative number is negative in C++, hence the second step: -3 in a width of
  // 512 ends as 509. Callers may therefore draw across the tile's edge.
  x = ((x % w) + w) % w;
  y = ((y % h) + h) % h;
  float& s = shade[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  // The darkest mark wins and overlaps don't add up: 0.45 followed by 0.25 stays at shade 0.55.
  s = std::min(s, 1 - amount);
}

// A whole number of cells lets the noise wrap, and the floor of 1 keeps its lattice from being
// empty: 10 m in cells of 1.5 m gives 7.
int Cells(float metres, float cell) { return std::max(1, static_cast<int>(std::lround(metres / cell))); }

// Clamping comes before the narrowing, since a channel of 1.2 would be 306 and wrap round to 50
// instead of staying at full brightness.
void Put(std::vector<uint8_t>& pixels, int w, int x, int y, Color c) {
  uint8_t* o = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
  o[0] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255));
  o[1] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255));
  o[2] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255));
  o[3] = 255;
}

// The clamp on t lets callers pass values that overshoot 0..1, as GroundTexture does.
Color Mix(Color a, Color b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

// Guards the map and is held while a texture is painted, so two threads asking for the same one
// don't paint it twice; requests for others wait meanwhile. Nothing here removes an entry, so
// textures stay for the life of the program.
std::mutex cacheMutex;
std::map<std::string, TexturePtr>& Cache() {
  static std::map<std::string, TexturePtr> cache;
  return cache;
}

}  // namespace

// Width runs along u and length along v, both in metres and raised to at least 1 before they enter
// the key or divide anything. Wheel lanes are metres from the centre line. Whatever alters the
// picture has to be in the key, or a call would get another look's texture.
TexturePtr AsphaltTexture(const AsphaltLook& look, float width, float length, const std::vector<float>& wheelLanes) {
  width = std::max(width, 1.0f);
  length = std::max(length, 1.0f);
  std::ostringstream key;
  key << "asphalt " << look.base.r << ' ' << look.base.g << ' ' << look.base.b << ' ' << look.grain << ' ' << look.wear
      << ' ' << look.patches << ' ' << look.cracks << ' ' << look.tyreArcs << ' ' << look.seed << ' ' << width << ' '
      << length;
  for (float x : wheelLanes) key << ' ' << x;
  std::lock_guard lock(cacheMutex);
  // Makes an empty entry for a new key. References into a map stay valid, so the finished texture
  // is stored through this one at the end.
  TexturePtr& cached = Cache()[key.str()];
  if (cached) return cached;

  // About 4 cm a texel across, within a power-of-two budget.
  constexpr int kSize = 512;
  const int W = kSize, H = kSize;
  const uint32_t seed = look.seed * 7919u + 17u;
  const int patches = std::clamp(look.patches, 0, 8), cracks = std::clamp(look.cracks, 0, 20),
            arcs = std::clamp(look.tyreArcs, 0, 20);
  const float grain = Mathf::Clamp01(look.grain), wear = Mathf::Clamp01(look.wear);

  // Marks first, into a shade map (1 clean, lower darker): patches, cracks, arcs.
  std::vector<float> shade(static_cast<size_t>(W) * H, 1.0f), patch(static_cast<size_t>(W) * H, 0.0f);
  Dice dice{seed};
  // Arcs reach outside the tile, and floor sends -0.01 m to texel -1, where a plain cast would
  // fold it onto 0. On a 10 m road, 2.5 m is texel 128.
  auto px = [&](float metresAcross) { return static_cast<int>(std::floor(metresAcross / width * W)); };
  auto py = [&](float metresAlong) { return static_cast<int>(std::floor(metresAlong / length * H)); };
  for (int i = 0; i < patches; ++i) {
    const int x0 = px(dice.Range(0, width)), y0 = py(dice.Range(0, length));
    // The caps keep a patch below about half the tile. On a 1 m road the upper bound, 0.4, falls
    // below 0.8, and Range then just interpolates between the two.
    const int pw = px(dice.Range(0.8f, std::min(3.0f, width * 0.4f))), ph = py(dice.Range(1.0f, std::min(4.0f, length * 0.5f)));
    for (int y = y0; y < y0 + ph; ++y)
      for (int x = x0; x < x0 + pw; ++x) {
        // Only the write position is wrapped. The seam test uses the unwrapped x and y, so a patch
        // crossing the tile's edge keeps its outline unbroken.
        const int wx = ((x % W) + W) % W, wy = ((y % H) + H) % H;
        const bool seam = x == x0 || y == y0 || x == x0 + pw - 1 || y == y0 + ph - 1;
        // 2 marks the seam, 1 the inside and 0 no patch, as the colour loop reads them. A later
        // patch overwrites an earlier one.
        patch[static_cast<size_t>(wy) * W + static_cast<size_t>(wx)] = seam ? 2.0f : 1.0f;
      }
  }
  for (int i = 0; i < cracks; ++i) {
    float x = dice.Range(0, static_cast<float>(W)), y = dice.Range(0, static_cast<float>(H));
    // Mostly across the road (cold joints), some along it.
    float heading = dice.Next() < 0.6f ? dice.Range(-0.4f, 0.4f) : Mathf::PI * 0.5f + dice.Range(-0.3f, 0.3f);
    // A crack is a random walk of 30 to 90 steps, 1.5 texels each, whose heading drifts a little
    // at every step. It may walk off the tile, as Stain wraps it.
    const int steps = static_cast<int>(dice.Range(30, 90));
    for (int s = 0; s < steps; ++s) {
      heading += dice.Range(-0.35f, 0.35f);
      x += std::cos(heading) * 1.5f;
      y += std::sin(heading) * 1.5f;
      Stain(shade, W, H, static_cast<int>(x), static_cast<int>(y), 0.45f);
      if (dice.Next() < 0.3f) Stain(shade, W, H, static_cast<int>(x) + 1, static_cast<int>(y), 0.25f);
    }
  }
  for (int i = 0; i < arcs; ++i) {
    // Two parallel rubber bands a track apart, swept round a centre.
    const float cx = dice.Range(0, width), cz = dice.Range(0, length), r = dice.Range(3, 9);
    const float a0 = dice.Range(0, 2 * Mathf::PI), span = dice.Range(1.2f, 3.5f), strength = dice.Range(0.15f, 0.4f);
    for (float side : {-0.75f, 0.75f})
      for (float a = a0; a < a0 + span; a += 0.004f) {
        // The radius is at least 3, so the inner band stays at 2.25 m or more and never folds over
        // the centre.
        const float rr = r + side;
        const float fade = std::sin((a - a0) / span * Mathf::PI);  // thin at both ends
        // Crosses the 24 cm band in steps of one texel's width, about 2 cm on a 10 m road.
        for (float t = -0.12f; t <= 0.12f; t += width / W)
          Stain(shade, W, H, px(cx + std::cos(a) * (rr + t)), py(cz + std::sin(a) * (rr + t)), strength * fade);
      }
  }

  auto tex = std::make_shared<Texture>(W, H, "Asphalt");
  const TileNoise cloudNoise(Cells(width, 1.5f), Cells(length, 1.5f), seed);
  std::vector<uint8_t>& pixels = tex->mutablePixels();
  // Wheel tracks: two bands 1.6 m apart in every lane, polished darker; one value a column.
  std::vector<float> tracks(static_cast<size_t>(W), 0.0f);
  for (int x = 0; x < W; ++x) {
    // Texel centre to metres from the centre line, the same measure the lane positions use: on a
    // 10 m road, column 0 lies at -4.99.
    const float across = ((static_cast<float>(x) + 0.5f) / W - 0.5f) * width;
    float t = 0;
    for (float lane : wheelLanes)
      for (float off : {-0.8f, 0.8f}) {
        // A bell curve about 0.3 m wide, so the track fades out sideways without an edge.
        const float d = (across - lane - off) / 0.3f;
        t += std::exp(-d * d);
      }
    // Tracks of close lanes can overlap; their sum is held to 1 before wear scales it, so they
    // don't darken further.
    tracks[static_cast<size_t>(x)] = std::min(t, 1.0f) * wear;
  }
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Sampling at texel centres keeps u and v strictly inside 0..1, as the noise expects.
      const float u = (static_cast<float>(x) + 0.5f) / W, v = (static_cast<float>(y) + 0.5f) / H;
      const float track = tracks[static_cast<size_t>(x)];
      const float speckle = Unit(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed)) * 2 - 1;
      // Swapped coordinates and another seed make this draw independent of the speckle. About 1.5%
      // of texels become bright stones.
      const bool stone = Unit(Hash(static_cast<uint32_t>(y), static_cast<uint32_t>(x), seed + 3)) > 0.985f;
      const float cloud = cloudNoise(u, v);
      // Tracks both darken the surface and flatten its grain. With grain 0.5 and no cloud or
      // speckle, a bright stone gives 1.11 off the track but 1 + 0.044 - 0.16 = 0.88 on a full
      // one.
      float k = 1 + 0.09f * cloud + grain * (0.1f * speckle + (stone ? 0.22f : 0)) * (1 - 0.6f * track) -
                0.16f * track;
      const float p = patch[static_cast<size_t>(y) * W + static_cast<size_t>(x)];
      if (p > 1.5f) k *= 0.78f;              // the patch's sealed seam
      else if (p > 0.5f) k = k * 0.88f + 0.02f * speckle;  // fresher, darker, finer
      // Marks multiply with patches, so a crack over a seam comes to 0.78 * 0.55 = 0.43.
      k *= shade[static_cast<size_t>(y) * W + static_cast<size_t>(x)];
      const Color c = look.base * k;
      uint8_t* o = &pixels[(static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4];
      o[0] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255));
      o[1] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255));
      o[2] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255));
      o[3] = 255;
    }
  tex->wrap = TextureWrap::Repeat;
  tex->mipmaps = true;
  tex->blendMips = false;  // low contrast: no band shows where one level meets the next
  cached = tex;
  return cached;
}

TexturePtr PavingTexture(Color base, unsigned seed) {
  // The leading word keeps the functions' keys apart in the map they share.
  std::ostringstream key;
  key << "paving " << base.r << ' ' << base.g << ' ' << base.b << ' ' << seed;
  std::lock_guard lock(cacheMutex);
  TexturePtr& cached = Cache()[key.str()];
  if (cached) return cached;
  // Four whole slabs of 64 texels fill a side, so the tile's edge falls on a joint.
  constexpr int kSize = 256, kSlabs = 4, kSlab = kSize / kSlabs;
  const uint32_t s = seed * 104729u + 5u;
  auto tex = std::make_shared<Texture>(kSize, kSize, "Paving");
  std::vector<uint8_t>& pixels = tex->mutablePixels();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int sx = x / kSlab, sy = y / kSlab, ix = x % kSlab, iy = y % kSlab;
      // A slab draws its joint on its two low sides only; the next slab, or the repeated tile,
      // closes the others. At x = 130, ix is 2, the first texel past the joint.
      const bool joint = ix < 2 || iy < 2;
      // Hashed by slab, not texel, so one slab keeps one tone, between 0.92 and 1.06.
      const float tone = 0.92f + 0.14f * Unit(Hash(static_cast<uint32_t>(sx), static_cast<uint32_t>(sy), s));
      const float speckle = Unit(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), s + 1)) * 2 - 1;
      const float k = joint ? 0.55f : tone + 0.05f * speckle;
      const Color c = base * k;
      uint8_t* o = &pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
      o[0] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255));
      o[1] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255));
      o[2] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255));
      o[3] = 255;
    }
  tex->wrap = TextureWrap::Repeat;
  tex->mipmaps = true;
  tex->blendMips = false;  // low contrast: no band shows where one level meets the next
  cached = tex;
  return cached;
}

TexturePtr GroundTexture(Color ground, unsigned seed) {
  std::ostringstream key;
  key << "ground " << ground.r << ' ' << ground.g << ' ' << ground.b << ' ' << seed;
  std::lock_guard lock(cacheMutex);
  TexturePtr& cached = Cache()[key.str()];
  if (cached) return cached;
  // 6 cm a texel: blades and clods blur into the mip levels, the patches stay.
  constexpr int kSize = 256;
  const uint32_t s = seed * 15485863u + 11u;
  // Earth only where the ground is green: a grey or sandy ground has none to bare.
  const float green = ground.g - 0.5f * (ground.r + ground.b);
  // A ground of (0.28, 0.42, 0.2) has a green excess of 0.18 and gets the full share; a grey one
  // gets 0, which turns off both the grass tints and the bare earth.
  const float earthShare = Mathf::Clamp01(green * 6);
  // Lush grass bluer and darker, dry grass yellower; a grey ground only darker and lighter.
  const Color lush = Mix(ground * 0.86f, {ground.r * 0.8f, ground.g * 0.92f, ground.b * 0.7f, 1}, earthShare);
  const Color dry = Mix(ground * 1.12f, {ground.r * 1.3f + 0.04f, ground.g * 1.12f + 0.02f, ground.b * 0.85f, 1}, earthShare);
  const Color earth{0.40f, 0.31f, 0.21f, 1};
  // Separate seeds and cell counts keep bare earth from following the light and dark patches.
  const TileNoise shadeNoise(3, 3, s), earthNoise(4, 4, s + 7);
  auto tex = std::make_shared<Texture>(kSize, kSize, "Ground");
  std::vector<uint8_t>& pixels = tex->mutablePixels();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
      const float speckle = Unit(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), s)) * 2 - 1;
      // Noise beyond about 0.36 either way saturates, leaving plain areas of lush or dry grass
      // with blends between.
      Color c = Mix(lush, dry, 0.5f + 1.4f * shadeNoise(u, v));
      // Bare earth where its noise peaks, a soft edge of thinning grass round it.
      const float bare = Mathf::Clamp01((earthNoise(u, v) - 0.16f) * 6) * earthShare;
      // Bareness starts at noise 0.16 and is full near 0.33; on green ground, 0.2 gives (0.2 -
      // 0.16) * 6 = 0.24.
      c = Mix(c, earth * (1 + 0.15f * speckle), bare);
      Put(pixels, kSize, x, y, c * (1 + 0.08f * speckle));
    }
  tex->wrap = TextureWrap::Repeat;
  tex->mipmaps = true;
  tex->blendMips = false;
  cached = tex;
  return cached;
}

TexturePtr GravelTexture(Color stones, Color grass, float grassShare, unsigned seed) {
  std::ostringstream key;
  key << "gravel " << stones.r << ' ' << stones.g << ' ' << stones.b << ' ' << grass.r << ' ' << grass.g << ' '
      << grass.b << ' ' << grassShare << ' ' << seed;
  std::lock_guard lock(cacheMutex);
  TexturePtr& cached = Cache()[key.str()];
  if (cached) return cached;
  constexpr int kSize = 128, kStone = 4;  // about 6 cm stones
  const uint32_t s = seed * 32452843u + 3u;
  const TileNoise tufts(4, 4, s + 5);
  const float share = Mathf::Clamp01(grassShare);
  auto tex = std::make_shared<Texture>(kSize, kSize, "Gravel");
  std::vector<uint8_t>& pixels = tex->mutablePixels();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Each stone a cell of its own tone, warm or cool, with a dark gap round some.
      const uint32_t cx = static_cast<uint32_t>(x / kStone), cy = static_cast<uint32_t>(y / kStone);
      // One hash serves the whole stone. The shifts below bring different bits to the top, so
      // tone, warmth and gap vary separately.
      const uint32_t h = Hash(cx, cy, s);
      const float tone = 0.7f + 0.55f * Unit(h), warm = Unit(h >> 7) - 0.5f;
      const bool gap = (x % kStone == 0 || y % kStone == 0) && Unit(h >> 3) < 0.6f;
      // Red and blue move in opposite directions by up to 6%, which shifts the hue while the tone
      // sets the brightness.
      Color c{stones.r * tone * (1 + 0.12f * warm), stones.g * tone, stones.b * tone * (1 - 0.12f * warm), 1};
      if (gap) c = c * 0.55f;
      const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
      const float speckle = Unit(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), s + 1));
      // Tufts where the noise rises above the share's threshold, blades speckled in.
      const float grown = Mathf::Clamp01((tufts(u, v) + 1 - 2 * (1 - share)) * 4) * (0.6f + 0.4f * speckle);
      // The share moves the noise threshold: at 0.6 grass begins above -0.2 and is thickest from
      // 0.05, while at 0.1 it needs 0.8. A share of 0 leaves bare stones.
      Put(pixels, kSize, x, y, Mix(c, grass * (0.8f + 0.4f * speckle), share > 0 ? grown : 0));
    }
  tex->wrap = TextureWrap::Repeat;
  tex->mipmaps = true;
  tex->blendMips = false;
  cached = tex;
  return cached;
}

TexturePtr WaterTexture(unsigned seed) {
  std::ostringstream key;
  key << "water " << seed;
  std::lock_guard lock(cacheMutex);
  TexturePtr& cached = Cache()[key.str()];
  if (cached) return cached;
  constexpr int kSize = 128;
  const uint32_t s = seed * 49979687u + 13u;
  // The crests wander with one noise and break where another is low.
  const TileNoise wander(2, 4, s), broken(3, 6, s + 9);
  auto tex = std::make_shared<Texture>(kSize, kSize, "Water");
  std::vector<uint8_t>& pixels = tex->mutablePixels();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
      // Eight crests a tile along v, a whole number, so the tile wraps.
      const float phase = 2 * Mathf::PI * (8 * v + 0.6f * wander(u, v));
      // Crests vanish where the second noise is below -0.33 and reach full strength above 0.33.
      const float crest = std::sin(phase), strength = Mathf::Clamp01(0.5f + 1.5f * broken(u, v));
      const float k = 1 + 0.25f * crest * strength;
      // Grey tones around 1, from 0.75 (stored as 191) upwards; Put holds what exceeds 1 at white.
      Put(pixels, kSize, x, y, Color{k, k, k, 1});
    }
  tex->wrap = TextureWrap::Repeat;
  tex->mipmaps = true;
  tex->blendMips = false;
  cached = tex;
  return cached;
}

}  // namespace tv::scene
