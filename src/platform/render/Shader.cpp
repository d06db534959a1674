/*
 * Keeps one fixed table of shaders and answers lookups by name. The table is built on the first
 * lookup and never changes afterwards, so references from Get and pointers from Find into its
 * entries stay valid until the program's static objects are destroyed.
 */
#include "platform/render/Shader.h"

#include <array>

namespace tv {

namespace {

std::vector<Shader> MakeShaders() {
  const Color white = Color::white(), black = Color::black();
  // The literal's type picks the variant alternative: 0 is stored as int, 0.5f as float.
  // TexturePtr{} declares a texture property whose default is null. The two closing flags are
  // transparent, then lit. "Standard" must stay first, because Get falls back to the front entry.
  return {
      {"Standard",
       {{"_Color", white}, {"_Texture01", TexturePtr{}}, {"_EmissionColor", black}, {"_Emission", 0},
        {"_SpecColor", Color(0.2f, 0.2f, 0.2f, 1)}, {"_Glossiness", 0.5f}, {"_Intensity", 1.0f},
        // 0..1: a paint's bright rim where the surface turns away from the eye.
        {"_Sheen", 0.0f}},
       false,
       true},
      {"Unlit", {{"_Color", white}, {"_Texture01", TexturePtr{}}}, false, false},
      {"Transparent",
       {{"_Color", Color(1, 1, 1, 0.3f)}, {"_Texture01", TexturePtr{}}, {"_SpecColor", Color(0.5f, 0.5f, 0.5f, 1)}},
       true,
       true},
      {"Emissive",
       {{"_Color", white}, {"_EmissionColor", white}, {"_Intensity", 1.0f}, {"_Emission", 1}},
       false,
       false},
      {"Sky",
       {{"_Blend", 1.0f}, {"_Blend2", 0.0f}, {"_Blend3", 0.0f}, {"_TintColor", white}, {"_Texture01", TexturePtr{}},
        {"_Texture02", TexturePtr{}}},
       false,
       false},
      {"SkyDome",
       {{"_Texture01", TexturePtr{}}, {"_Texture02", TexturePtr{}}, {"_Blend", 0.0f}, {"_TintColor", white}},
       false,
       false},
      {"Skin", {{"_Color", white}, {"_SkinColor", Color(0.87f, 0.56f, 0.45f, 1)}}, false, true},
      {"Particle", {{"_TintColor", white}, {"_Texture01", TexturePtr{}}}, true, false},
      {"Flare", {{"_TintColor", white}, {"_Color", white}}, true, false},
  };
}

const std::vector<Shader>& All() {
  static const std::vector<Shader> shaders = MakeShaders();
  return shaders;
}

}  // namespace

// Names must match exactly, including case; null means the shader lacks the property.
const ShaderProperty* Shader::Find(const std::string& property) const {
  for (const ShaderProperty& p : properties)
    if (p.name == property) return &p;
  return nullptr;
}

// An unknown name gives no sign of the fallback, so ask Exists first when the difference matters.
const Shader& Shader::Get(const std::string& name) {
  for (const Shader& s : All())
    if (s.name == name) return s;
  return All().front();
}

bool Shader::Exists(const std::string& name) {
  for (const Shader& s : All())
    if (s.name == name) return true;
  return false;
}

}  // namespace tv
