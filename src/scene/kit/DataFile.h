// Reading the scene's TOML data files: a file that cannot be read, or a key that is
// missing or of the wrong type, logs a warning naming the file and key (once per
// process) and keeps the built-in value. A key the shipped files leave out on purpose
// is read as Optional.
#pragma once

#include <toml++/toml.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <type_traits>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/DataFileRead.h"

namespace tv::scene::data {

// Said once however often the file is read (every track reads the shared traffic
// files, every scene build the garage).
inline void WarnOnce(const std::string& message) { Log::WarningOnce(message); }

// The file's table; null when it cannot be read or parsed. The problem's line does not
// say which reader met it, so a file two readers share (a track's layout and its
// traffic) is reported once.
inline std::optional<toml::table> Parse(const std::string& path) {
  std::string problem;
  const std::optional<std::string> text = ReadDataFile(path, problem);
  if (!text) {
    WarnOnce("data file " + path + " " + problem + "; using defaults");
    return std::nullopt;
  }
  try {
    return toml::parse(*text, path);
  } catch (const toml::parse_error& e) {
    WarnOnce("data file: cannot parse " + path + ": " + std::string(e.description()) + "; using defaults");
    return std::nullopt;
  }
}

template <class T>
std::string ToText(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return "'" + v + "'";
  } else {
    std::ostringstream s;
    s << std::boolalpha << v;
    return s.str();
  }
}

enum class Presence { Required, Optional };

inline void Missing(const std::string& key, const std::string& kept, const std::string& file, const char* what) {
  WarnOnce(std::string(what) + ": " + file + ": '" + key + "' is missing; keeping " + kept);
}

template <class T>
void Read(const toml::node_view<const toml::node>& n, T& out, const std::string& key, const std::string& file,
          const char* what, Presence presence = Presence::Required) {
  if (!n) {
    if (presence == Presence::Required) Missing(key, ToText(out), file, what);
    return;
  }
  if (auto v = n.value<T>())
    out = *v;
  else
    WarnOnce(std::string(what) + ": " + file + ": '" + key + "' has the wrong type; keeping " + ToText(out));
}

// A count or size with its sane range: a value outside it (or not finite) is brought
// to the nearest end with a warning naming the file and key, so a typo cannot ask for
// a hundred million cones. Returns whether the key was there.
template <class T>
bool ReadInRange(const toml::node_view<const toml::node>& n, T& out, const std::string& key, T lo, T hi,
                 const std::string& file, const char* what, Presence presence = Presence::Required) {
  if (!n) {
    if (presence == Presence::Required) Missing(key, ToText(out), file, what);
    return false;
  }
  std::optional<double> v = n.value<double>();
  if (!v || !std::isfinite(*v) || (std::is_integral_v<T> && !n.is_integer())) {
    WarnOnce(std::string(what) + ": " + file + ": '" + key + "' is not a finite number; keeping " + ToText(out));
    return true;
  }
  if (!(*v >= static_cast<double>(lo) && *v <= static_cast<double>(hi))) {
    const T used = *v > static_cast<double>(hi) ? hi : lo;
    WarnOnce(std::string(what) + ": " + file + ": '" + key + "' = " + ToText(*v) + " is outside " + ToText(lo) + ".." +
             ToText(hi) + "; using " + ToText(used));
    out = used;
    return true;
  }
  out = static_cast<T>(*v);
  return true;
}

}  // namespace tv::scene::data
