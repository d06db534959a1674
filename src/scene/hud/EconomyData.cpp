/*
 * Fills an EconomyData that starts out with its default prices from economy.toml. Each price is
 * checked and stored on its own, so one bad entry leaves the other two as read, and a file that
 * cannot be read or parsed only costs a logged warning.
 */
#include "scene/hud/EconomyData.h"

#include <toml++/toml.h>

#include "platform/base/Log.h"
#include "platform/core/DataFileRead.h"
#include "scene/kit/DataFile.h"

namespace tv::scene {

namespace {
void ReadPrice(const toml::table& t, const char* key, int32_t& out, const std::string& path) {
  auto n = t["features"][key];
  if (!n) {
    data::WarnOnce("economy: " + path + ": features." + key + " is missing; keeping " + std::to_string(out));
    return;
  }
  auto v = n.value<int64_t>();
  // Reading 64 bits lets a price such as 3000000000 be caught here as above INT32_MAX
  // (2147483647), before the narrowing cast; 0 passes.
  if (!v || *v < 0 || *v > INT32_MAX) {
    Log::WarningOnce("economy: " + path + ": features." + key + " is not a price in coins; keeping " + std::to_string(out));
    return;
  }
  out = static_cast<int32_t>(*v);
}
}  // namespace

EconomyData LoadEconomyData(const std::string& dataDir) {
  EconomyData d;
  const std::string path = dataDir + "/economy.toml";
  std::string problem;
  const std::optional<std::string> text = ReadDataFile(path, problem);
  if (!text) {
    Log::WarningOnce("economy: " + path + " " + problem + "; using the default prices");
    return d;
  }
  try {
    // Parsing finishes before the first price is stored, so a syntax error leaves all three
    // defaults.
    const toml::table t = toml::parse(*text, path);
    ReadPrice(t, "slowmotion", d.slowmotionPrice, path);
    ReadPrice(t, "nitro", d.nitroPrice, path);
    ReadPrice(t, "freeride", d.freeridePrice, path);
  } catch (const toml::parse_error& e) {
    Log::WarningOnce("economy: cannot parse " + path + ": " + std::string(e.description()) + "; using the default prices");
  }
  return d;
}

}  // namespace tv::scene
