// Materials: a shader and values for its named properties. Renderers share
// materials until one asks for its own instances (MeshRenderer::materials()).
// A property block overrides values for one renderer without touching the material.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Shader.h"

namespace tv {

class Material {
 public:
  explicit Material(const std::string& shaderName = "Standard", std::string name = {});

  const Shader& shader() const { return *shader_; }
  const std::string& name() const { return name_; }
  void name(std::string n) { name_ = std::move(n); }

  // True when the material's shader offers the property.
  bool HasProperty(const std::string& property) const { return shader_->Find(property) != nullptr; }

  // Setting a property the shader lacks is ignored (with no effect on drawing).
  void SetColor(const std::string& property, Color c) { Set(property, c); }
  void SetFloat(const std::string& property, float v) { Set(property, v); }
  void SetInt(const std::string& property, int v) { Set(property, v); }
  void SetTexture(const std::string& property, TexturePtr t) { Set(property, std::move(t)); }
  Color GetColor(const std::string& property) const;
  float GetFloat(const std::string& property) const;
  int GetInt(const std::string& property) const;
  TexturePtr GetTexture(const std::string& property) const;
  const MaterialValue* Get(const std::string& property) const;

  // The common shortcuts.
  Color color() const { return GetColor("_Color"); }
  void color(Color c) { SetColor("_Color", c); }

  int renderQueue = 0;  // drawn in ascending order within its pass
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  void Set(const std::string& property, MaterialValue v);
  const Shader* shader_;
  std::string name_;
  std::map<std::string, MaterialValue> values_;
};

using MaterialPtr = std::shared_ptr<Material>;

class PropertyBlock {
 public:
  void SetColor(const std::string& property, Color c) { values_[property] = c; }
  void SetFloat(const std::string& property, float v) { values_[property] = v; }
  void SetInt(const std::string& property, int v) { values_[property] = v; }
  void SetTexture(const std::string& property, TexturePtr t) { values_[property] = std::move(t); }
  void Clear() { values_.clear(); }
  bool isEmpty() const { return values_.empty(); }
  const MaterialValue* Get(const std::string& property) const {
    auto it = values_.find(property);
    return it == values_.end() ? nullptr : &it->second;
  }
  std::optional<int> GetInt(const std::string& property) const;
  std::optional<Color> GetColor(const std::string& property) const;
  std::optional<float> GetFloat(const std::string& property) const;
  const std::map<std::string, MaterialValue>& values() const { return values_; }

 private:
  std::map<std::string, MaterialValue> values_;
};

}  // namespace tv
