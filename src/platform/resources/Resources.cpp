/*
 * Keeps factories in a map sorted by name and builds an object tree by calling the one asked for.
 */
#include "platform/resources/Resources.h"

#include "platform/base/Log.h"

namespace tv {

Resources& Resources::Of(Engine& engine) {
  if (Resources* r = engine.service<Resources>()) return *r;
  return engine.AddOwnedSystem(std::make_unique<Resources>(), 0);
}

// Registering a name again replaces its factory.
void Resources::Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

bool Resources::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

SceneObject* Resources::Instantiate(std::string_view name, Scene& scene, Transform* parent) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    Log::Warning("resources: no template named '" + std::string(name) + "'");
    return nullptr;
  }
  return &it->second(scene, parent);
}

std::vector<std::string> Resources::Names(std::string_view prefix) const {
  std::vector<std::string> out;
  // A name shorter than `prefix` never matches, and an empty prefix matches every name. The map's
  // order makes the result sorted.
  for (const auto& [name, f] : factories_)
    if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
  return out;
}

}  // namespace tv
