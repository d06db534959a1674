#include "app/WindowedRun.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>

#include "app/FramePacer.h"
#include "app/GameSetup.h"
#include "app/RunReport.h"
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserLoop.h"
#endif
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/Window.h"

namespace tv::app {

namespace {

#ifdef __EMSCRIPTEN__
const Options& KeptOptions(const Options& given) { return *new Options(given); }
#else
const Options& KeptOptions(const Options& given) { return given; }
#endif

// Our GL objects and the heap, under names ending in `suffix`: taken once the run is
// under way and again at its end, they show whether a long run's growth is the game's.
void ReportMemory(RunReport& report, const std::string& suffix) {
  const GlObjectCounts gl = LiveGlObjects();
  for (int k = 0; k < kGlObjectKinds; ++k)
    report.Set(std::string("gl_") + GlObjectName(static_cast<GlObject>(k)) + suffix, static_cast<double>(gl.live[k]));
  report.Set("gl_objects" + suffix, static_cast<double>(gl.total()));
  const HeapFigures heap = Heap();
  report.Set("heap_in_use_mb" + suffix, heap.inUseMb);
  report.Set("heap_held_mb" + suffix, heap.heldMb);
}
constexpr uint64_t kMemoryStartFrame = 300;  // the first scene loaded and drawn a while

constexpr const char* kNoDisplayHint =
    "trevolant: run with --headless to play without a display (no window, no sound),\n"
    "           e.g. trevolant --headless --frames 600 --report -\n";

}  // namespace

// The browser calls the run's frames after RunWindowed has handed over to it and the
// call stack has been unwound, so there what the frames use is kept in static storage.
#ifdef __EMSCRIPTEN__
#define KEPT_FOR_FRAMES static
#else
#define KEPT_FOR_FRAMES
#endif

int RunWindowed(const Options& options, std::unique_ptr<SettingsStore> store, const volatile std::sig_atomic_t& stop) {
  using Clock = std::chrono::steady_clock;
  KEPT_FOR_FRAMES const Options& o = KeptOptions(options);
  KEPT_FOR_FRAMES const auto programStart = Clock::now();
  KEPT_FOR_FRAMES const uint64_t errorsAtStart = Log::ErrorCount();

  WindowSettings ws;
  ws.width = o.windowWidth;
  ws.height = o.windowHeight;
  ws.fullscreen = o.fullscreen;
  ws.iconPath = DataDir(o) + "/icons/trevolant-64.png";
  std::string error;
  // The window outlives the engine: the renderer's GL objects die with the engine.
  KEPT_FOR_FRAMES std::unique_ptr<Window> window = Window::Open(ws, &error);
  if (!window) {
    std::cerr << "trevolant: cannot open a window: " << error << "\n" << kNoDisplayHint;
    return 2;
  }
  KEPT_FOR_FRAMES SdlInput sdlInput;
  KEPT_FOR_FRAMES Engine engine(std::move(store), o.seed);
  engine.SetService<DisplayControl>(window.get());  // the display settings change it
  InstallGame(engine, o, /*headless=*/false);
  KEPT_FOR_FRAMES RenderWorld& world = InstallRenderer(engine);
  std::unique_ptr<GlRenderer> gl = GlRenderer::Create(*window, &error);
  if (!gl) {
    std::cerr << "trevolant: cannot draw in the window: " << error << "\n" << kNoDisplayHint;
    return 2;
  }
  // Only a screenshot needs the last frame after its swap.
  gl->keepLastFrame = o.screenshotPath.has_value();
  gl->TimePasses(o.passTimes);
  KEPT_FOR_FRAMES const GlRenderer* drawer = gl.get();  // the world owns it from here on
  world.SetBackend(std::move(gl));
  window->ReportScreen(engine);

  engine.LoadSceneNow();
  KEPT_FOR_FRAMES RunDirector director(o);

  KEPT_FOR_FRAMES RunReport report;
  KEPT_FOR_FRAMES uint64_t frames = 0;
  KEPT_FOR_FRAMES bool vsyncWanted = ws.vsync;
  KEPT_FOR_FRAMES const auto loopStart = Clock::now();
  KEPT_FOR_FRAMES auto frameStart = loopStart;
#ifndef __EMSCRIPTEN__
  FramePacer pacer;
#endif
  // Given a step, the clock takes it every frame whatever the frame took: each run of a
  // scene then draws the same frames, so two builds can be timed on equal work.
  KEPT_FOR_FRAMES const bool fixedFrames = o.frameSecondsGiven;
  KEPT_FOR_FRAMES float dt = fixedFrames ? o.frameSeconds : 1.0f / 60.0f;
  // One frame; false once the run is over.
  auto frame = [&]() -> bool {
    if (stop || engine.quitRequested() || (o.frames && frames >= *o.frames)) return false;
    SDL_Event e;
    const SdlView view{window->drawableWidth(), window->drawableHeight(), window->pixelScale()};
    while (SDL_PollEvent(&e)) {
      if (window->HandleEvent(e, engine)) continue;
      sdlInput.HandleEvent(e, engine.input(), view);
    }
    sdlInput.EndEvents(engine.input(), dt);
    if (const bool want = world.quality().vSyncCount > 0; want != vsyncWanted) {
      vsyncWanted = want;
      window->SetVsync(want);
    }

    engine.Step(dt);
    ++frames;
    if (frames == 1) report.Set("startup_ms", std::chrono::duration<double, std::milli>(Clock::now() - programStart).count());
    director.AfterFrame(engine, frames);
    if (frames == kMemoryStartFrame) ReportMemory(report, "_start");

    // Without a display sync the game keeps its own target rate.
    const int target = engine.time().targetFrameRate;
    const auto workEnd = Clock::now();
    world.AddFrameWorkTime(std::chrono::duration<double, std::milli>(workEnd - frameStart).count(),
                           1000.0 / (target > 0 ? target : 60));
#ifndef __EMSCRIPTEN__  // the browser calls each frame at its display's pace
    if (target > 0 && !window->vsync())
      std::this_thread::sleep_until(pacer.Next(
          frameStart, workEnd, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target))));
#endif
    const auto now = Clock::now();
    const double frameMs = std::chrono::duration<double, std::milli>(now - frameStart).count();
    report.AddFrameTime(frameMs);
    if (!fixedFrames) dt = static_cast<float>(frameMs / 1000.0);
    frameStart = now;
    return true;
  };
  auto finish = [&]() -> int {
    const double loopSeconds = std::chrono::duration<double>(Clock::now() - loopStart).count();

    int status = 0;
    if (o.screenshotPath && !world.SaveScreenshot(*o.screenshotPath)) {
      std::cerr << "trevolant: no screenshot written to '" << *o.screenshotPath << "'\n";
      status = 1;
    }
    report.Set("frames", static_cast<double>(frames));
    report.Set("game_seconds", engine.time().time);
    report.Set("fps", loopSeconds > 0 ? static_cast<double>(frames) / loopSeconds : 0);
    report.Set("errors", static_cast<double>(Log::ErrorCount() - errorsAtStart));
    report.Set("peak_rss_mb", PeakRssMb());
    report.Set("render_scale", world.renderScale());  // where dynamic resolution ended
    if (frames < kMemoryStartFrame) ReportMemory(report, "_start");
    ReportMemory(report, "");
    director.FillReport(report, engine);
    if (o.passTimes) {
      const auto ms = drawer->PassTimes();
      for (int i = 0; i < GlRenderer::kPasses; ++i) report.Set(std::string("pass_ms_") + GlRenderer::kPassNames[i], ms[i]);
      report.Set("draw_calls", drawer->DrawsPerFrame());
      report.Set("culled", drawer->CulledPerFrame());
      report.Set("triangles", drawer->TrianglesPerFrame());
    }
    if (o.reportPath && !report.Write(*o.reportPath)) status = 1;
    return status;
  };
#ifdef __EMSCRIPTEN__
  RunInBrowser(frame, finish);  // does not return: the page goes on calling frames
#endif
  while (frame()) {
  }
  return finish();
}

}  // namespace tv::app
