/*
 * Checks an address by its text alone and passes it to a replaceable backend, logging the outcome.
 * Of finds or creates the engine's opener, and Open runs IsWebAddress before the backend sees
 * anything.
 */
#include "platform/services/UrlOpener.h"

#include <SDL2/SDL_misc.h>

#include <algorithm>
#include <cctype>

#include "platform/base/Log.h"
#include "platform/base/Printable.h"

namespace tv {

UrlOpener& UrlOpener::Of(Engine& engine) {
  if (UrlOpener* u = engine.service<UrlOpener>()) return *u;
  auto opener = std::make_unique<UrlOpener>();
  // SDL_OpenURL returns 0 on success, hence the comparison.
  opener->backend = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
  return engine.AddOwnedSystem(std::move(opener), 0);
}

bool UrlOpener::IsWebAddress(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return false;
  const std::string rest = url.substr(colon + 3);
  // The host ends at the first of these; with none, it is the whole rest. An '@' later in the path
  // is therefore accepted.
  const auto hostEnd = rest.find_first_of("/?#");
  const std::string host = rest.substr(0, hostEnd);
  if (host.empty() || host.find('@') != std::string::npos) return false;  // no credentials in links
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c <= ' ' || c == 0x7f || c == '"' || c == '\\'; });
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("refused to open '" + Printable(url) + "': only http and https addresses are opened", "links");
    return false;
  }
  if (!backend || !backend(url)) {
    Log::Warning("could not open " + url, "links");
    return false;
  }
  Log::Info("opened " + url, "links");
  return true;
}

}  // namespace tv
