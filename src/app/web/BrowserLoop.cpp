#include "app/web/BrowserLoop.h"

#include <emscripten.h>

namespace tv::app {

namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

Loop* running = nullptr;
bool firstFrameDone = false;

void Step(void*) {
  if (running->frame()) {
    // The menu takes input from the end of the first frame on.
    if (!firstFrameDone) EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    firstFrameDone = true;
    EM_ASM({ Module.runFrames = (Module.runFrames || 0) + 1; });  // for a page's reader
    return;
  }
  emscripten_cancel_main_loop();
  const int status = running->finish();
  EM_ASM({ if (Module.onRunEnd) Module.onRunEnd($0); }, status);
}

}  // namespace

void RunInBrowser(std::function<bool()> frame, std::function<int()> finish) {
  running = new Loop{std::move(frame), std::move(finish)};
  // 0 frames per second: at the display's pace; the loop throws past this call.
  emscripten_set_main_loop_arg(&Step, nullptr, 0, 1);
  __builtin_unreachable();
}

}  // namespace tv::app
