// The settings as the stores keep them in memory, by key, and the two reads both
// stores answer from it. Callers hold their store's lock.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/SettingsStore.h"

namespace tv::prefs {

using Entries = std::map<std::string, SettingsStore::Value, std::less<>>;

inline std::optional<SettingsStore::Value> FindEntry(const Entries& entries, const std::string& key) {
  auto it = entries.find(key);
  if (it == entries.end()) return std::nullopt;
  return it->second;
}

// A memory store that holds `entries` but saves nothing, for `reason` (never empty):
// its sets return false and SaveProblem() gives the reason. `readProblem`, when set,
// says why `entries` are not (all) the stored settings.
std::unique_ptr<SettingsStore> SessionOnly(Entries entries, std::string reason, std::string readProblem = {});

inline std::vector<std::string> KeysOf(const Entries& entries) {
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (const auto& entry : entries) keys.push_back(entry.first);
  return keys;
}

}  // namespace tv::prefs
