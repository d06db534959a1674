// Templates loaded by name ("PlayerCars/Coupe", "CustomWheels/CustomWheel7",
// "CharacterDriver"): a template is a factory that builds a complete object tree.
// The scene registers them once per process; game code instantiates them.
//
//   Resources& res = Resources::Of(engine);
//   res.Register("PlayerCars/Coupe", [](Scene& s, Transform* parent) -> SceneObject& { ... });
//   SceneObject* car = res.Instantiate("PlayerCars/Coupe", scene);  // null (and a warning) when unknown
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace tv {

class Resources : public EngineSystem {
 public:
  using Factory = std::function<SceneObject&(Scene&, Transform* parent)>;

  // The engine's template registry, created on first use.
  static Resources& Of(Engine& engine);

  void Register(std::string name, Factory factory);
  bool Has(std::string_view name) const;
  // Builds the template under `parent` (or at the root). Unknown names log a
  // warning and give null.
  SceneObject* Instantiate(std::string_view name, Scene& scene, Transform* parent = nullptr) const;
  // Registered names that start with `prefix`, sorted.
  std::vector<std::string> Names(std::string_view prefix = {}) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace tv
