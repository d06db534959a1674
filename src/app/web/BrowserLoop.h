// The browser build's frame loop: the page calls one frame per display refresh
// (requestAnimationFrame), so nothing in a frame waits.
#pragma once

#include <functional>

namespace tv::app {

// Calls `frame` once per browser frame until it returns false, then `finish`, and
// hands finish's exit status to the page (its Module.onRunEnd). Never returns: the
// caller's locals stay in place for the frames, as emscripten leaves its stack be.
[[noreturn]] void RunInBrowser(std::function<bool()> frame, std::function<int()> finish);

}  // namespace tv::app
