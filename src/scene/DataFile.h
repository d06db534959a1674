// Reading the scene's TOML data files: a file that cannot be read, or a value of the
// wrong type, logs a warning naming the file or key and keeps the built-in value.
#pragma once

#include <toml++/toml.h>

#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace tv::scene::data {

// `what` names the kind of data in messages ("traffic data", "track data").
inline std::optional<toml::table> Parse(const std::string& path, const char* what) {
  try {
    return toml::parse_file(path);
  } catch (const toml::parse_error& e) {
    Log::Warning(std::string(what) + ": cannot read " + path + ": " + std::string(e.description()) + "; using defaults");
    return std::nullopt;
  }
}

template <class T>
void Read(const toml::node_view<const toml::node>& n, T& out, const std::string& key, const char* what) {
  if (!n) return;
  if (auto v = n.value<T>())
    out = *v;
  else
    Log::Warning(std::string(what) + ": '" + key + "' has the wrong type; keeping the default");
}

}  // namespace tv::scene::data
