// A list of 3-vectors (a ghost car's path, garage spawn points) kept under one
// string key: "vec3v1:" then base64 of the little-endian float32 x, y, z of each
// vector, 16 characters a vector. Exact, and the prefix lets the format change.
//
//   SetVector3Array(store, "ghost_path", points);
//   std::vector<Vector3> back = GetVector3Array(store, "ghost_path");
#pragma once

#include <string>
#include <vector>

#include "platform/base/math/Vector.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {

// False, with a log warning and the stored value untouched, when a component is
// not finite: a NaN position saved now would wreck a later run.
bool SetVector3Array(SettingsStore& store, const std::string& key, const std::vector<Vector3>& values);

// Empty when the key is absent, and also when its value is malformed (not a string,
// unknown version, damaged text, a non-finite component), then with a log warning.
std::vector<Vector3> GetVector3Array(const SettingsStore& store, const std::string& key);

}  // namespace tv
