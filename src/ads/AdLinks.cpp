/*
 * Turns the TOML text of the link file into an AdLinks record, keeping only addresses that pass
 * the web address test. LoadAdLinks reads the file and hands its text to ParseAdLinks. Problems
 * are logged rather than returned: an unreadable or unparsable file gives the default record, and
 * one bad key costs only its own field.
 */
#include "ads/AdLinks.h"

#include <toml++/toml.h>

#include "platform/base/Log.h"
#include "platform/core/DataFileRead.h"
#include "platform/services/UrlOpener.h"

namespace tv {

AdLinks ParseAdLinks(const std::string& text, const std::string& source) {
  AdLinks out;
  toml::table t;
  try {
    t = toml::parse(text, source);
  } catch (const toml::parse_error& e) {
    Log::Warning("links: cannot parse " + source + ": " + std::string(e.description()) + "; no link opens", "links");
    return out;
  }
  // Each pointer aims at a field of `out`, so a row ties a key to where its address is stored.
  const std::pair<const char*, std::string*> links[] = {
      {"terms", &out.termsUrl},         {"privacy", &out.privacyUrl}, {"mediation_privacy", &out.mediationPrivacyUrl},
      {"android_url", &out.androidUrl}, {"ios_url", &out.iosUrl},     {"store_page", &out.storePageUrl}};
  for (const auto& [key, field] : links) {
    const std::optional<std::string> v = t[key].value<std::string>();
    if (!v) {
      Log::WarningOnce(std::string("links: ") + source + ": '" + key + "' is " +
                           (t.contains(key) ? "not a string" : "missing") + "; it is not opened",
                       "links");
      continue;
    }
    if (!UrlOpener::IsWebAddress(*v)) {
      Log::Warning(std::string("links: ") + source + ": '" + key + "' is not an http or https address; it is not opened",
                   "links");
      continue;
    }
    *field = *v;
  }
  // A missing, non-string or empty value keeps the default unit from the struct.
  if (auto unit = t["rewarded_unit"].value<std::string>(); unit && !unit->empty()) out.rewardedUnitId = *unit;
  return out;
}

AdLinks LoadAdLinks(const std::string& dataDir) {
  const std::string path = dataDir + "/links.toml";
  std::string problem;
  const std::optional<std::string> text = ReadDataFile(path, problem);
  if (!text) {
    Log::WarningOnce("links: " + path + " " + problem + "; no link opens", "links");
    return {};
  }
  return ParseAdLinks(*text, path);
}

}  // namespace tv
