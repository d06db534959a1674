/*
 * Stores a material's property values by name and reads them back by type. The constructor fills
 * in the shader's defaults, and Set accepts only names that the shader has. Material getters fall
 * back to a plain value, while PropertyBlock getters return nullopt, so a caller can tell an
 * override from none.
 */
#include "platform/render/Material.h"

namespace tv {

// Keeps a bare pointer to the shader, which therefore has to outlive the material and its clones.
Material::Material(const std::string& shaderName, std::string name)
    : shader_(&Shader::Get(shaderName)), name_(std::move(name)) {
  for (const ShaderProperty& p : shader_->properties) values_[p.name] = p.defaultValue;
  // The higher number puts transparent materials after opaque ones within a pass.
  renderQueue = shader_->transparent ? 3000 : 2000;
}

void Material::Set(const std::string& property, MaterialValue v) {
  if (!HasProperty(property)) return;
  values_[property] = std::move(v);
}

// The pointer aims into this material's own map and must not outlive it.
const MaterialValue* Material::Get(const std::string& property) const {
  auto it = values_.find(property);
  return it == values_.end() ? nullptr : &it->second;
}

// A missing property or a value of another type reads as black.
Color Material::GetColor(const std::string& property) const {
  const MaterialValue* v = Get(property);
  if (v)
    if (const Color* c = std::get_if<Color>(v)) return *c;
  return Color::black();
}

float Material::GetFloat(const std::string& property) const {
  const MaterialValue* v = Get(property);
  if (v) {
    if (const float* f = std::get_if<float>(v)) return *f;
    if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  }
  return 0.0f;
}

// Numbers convert either way here and in GetFloat; a float loses its fraction, so 2.9 reads as 2.
int Material::GetInt(const std::string& property) const {
  const MaterialValue* v = Get(property);
  if (v) {
    if (const int* i = std::get_if<int>(v)) return *i;
    if (const float* f = std::get_if<float>(v)) return static_cast<int>(*f);
  }
  return 0;
}

TexturePtr Material::GetTexture(const std::string& property) const {
  const MaterialValue* v = Get(property);
  if (v)
    if (const TexturePtr* t = std::get_if<TexturePtr>(v)) return *t;
  return nullptr;
}

std::optional<int> PropertyBlock::GetInt(const std::string& property) const {
  const MaterialValue* v = Get(property);
  if (v)
    if (const int* i = std::get_if<int>(v)) return *i;
  return std::nullopt;
}

std::optional<Color> PropertyBlock::GetColor(const std::string& property) const {
  const MaterialValue* v = Get(property);
  if (v)
    if (const Color* c = std::get_if<Color>(v)) return *c;
  return std::nullopt;
}

// Unlike the material's getter this does not convert: a value stored with SetInt gives nullopt.
std::optional<float> PropertyBlock::GetFloat(const std::string& property) const {
  const MaterialValue* v = Get(property);
  if (v)
    if (const float* f = std::get_if<float>(v)) return *f;
  return std::nullopt;
}

}  // namespace tv
