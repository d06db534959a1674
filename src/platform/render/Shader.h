// The shaders the game's materials can use, with the properties each offers and
// their defaults. A material asks its shader whether it has a property.
//
// Shaders: "Standard" (lit, "_Color", "_Texture01", "_EmissionColor", "_Emission",
// "_SpecColor"), "Unlit", "Transparent" (glass, "_Color" alpha is opacity),
// "Emissive" (lamps: "_EmissionColor" × "_Intensity"), "Sky" (the background:
// "_Blend" night→day, "_Blend2" sunset, "_Blend3" sunrise, "_TintColor"),
// "SkyDome" ("_Texture01" and "_Texture02" blended by "_Blend"), "Skin"
// ("_SkinColor"), "Particle", "Flare".
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/math/Color.h"
#include "platform/base/math/Vector.h"
#include "platform/render/Texture.h"

namespace tv {

using MaterialValue = std::variant<float, int, Color, Vector4, TexturePtr>;

struct ShaderProperty {
  std::string name;
  MaterialValue defaultValue;
};

struct Shader {
  std::string name;
  std::vector<ShaderProperty> properties;
  bool transparent = false;  // drawn after opaque geometry, blended
  bool lit = true;
  const ShaderProperty* Find(const std::string& property) const;

  // The shader of that name; the "Standard" shader for an unknown name.
  static const Shader& Get(const std::string& name);
  static bool Exists(const std::string& name);
};

}  // namespace tv
