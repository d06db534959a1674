// A hidden window with a GL context for the drawing benchmarks, or null after
// marking the benchmark skipped (no display: run under xvfb-run).
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/window/Window.h"

namespace tv::bench {

// At the settings' own size, 1280x720.
inline std::unique_ptr<Window> OpenHiddenWindow(benchmark::State& state) {
  WindowSettings ws;
  ws.hidden = true;
  ws.vsync = false;
  ws.resizable = false;
  std::string error;
  auto window = Window::Open(ws, &error);
  if (!window) state.SkipWithError(("no display for a GL context (" + error + "); run under xvfb-run").c_str());
  return window;
}

}  // namespace tv::bench
