// Opens a web address in the player's browser. Only absolute http and https
// addresses with a host are handed on; anything else (another scheme, a relative
// path, spaces or control characters) is refused with a log line. The default
// backend is SDL's URL opener, which never goes through a shell.
//
//   UrlOpener::Of(engine).Open("https://example.org/terms");
//   UrlOpener::Of(engine).backend = [&](const std::string& url) { opened.push_back(url); return true; };
#pragma once

#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace tv {

class UrlOpener : public EngineSystem {
 public:
  // The one opener of the engine, made on first use.
  static UrlOpener& Of(Engine& engine);
  // Whether `url` is an address this opener hands on.
  static bool IsWebAddress(const std::string& url);

  // True when the address was handed to the backend and the backend took it.
  bool Open(const std::string& url);

  std::function<bool(const std::string&)> backend;  // SDL_OpenURL unless replaced
};

}  // namespace tv
