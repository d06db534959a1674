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
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/Window.h"

namespace tv::app {

namespace {

constexpr const char* kNoDisplayHint =
    "trevolant: run with --headless to play without a display (no window, no sound),\n"
    "           e.g. trevolant --headless --frames 600 --report -\n";

}  // namespace

int RunWindowed(const Options& o, std::unique_ptr<SettingsStore> store, const volatile std::sig_atomic_t& stop) {
  using Clock = std::chrono::steady_clock;
  const auto programStart = Clock::now();
  const uint64_t errorsAtStart = Log::ErrorCount();

  WindowSettings ws;
  ws.width = o.windowWidth;
  ws.height = o.windowHeight;
  ws.fullscreen = o.fullscreen;
  ws.iconPath = DataDir(o) + "/icons/trevolant-64.png";
  std::string error;
  // The window outlives the engine: the renderer's GL objects die with the engine.
  std::unique_ptr<Window> window = Window::Open(ws, &error);
  if (!window) {
    std::cerr << "trevolant: cannot open a window: " << error << "\n" << kNoDisplayHint;
    return 2;
  }
  SdlInput sdlInput;
  Engine engine(std::move(store), o.seed);
  InstallGame(engine, o, /*headless=*/false);
  RenderWorld& world = InstallRenderer(engine);
  std::unique_ptr<GlRenderer> gl = GlRenderer::Create(*window, &error);
  if (!gl) {
    std::cerr << "trevolant: cannot draw in the window: " << error << "\n" << kNoDisplayHint;
    return 2;
  }
  // Only a screenshot needs the last frame after its swap.
  gl->keepLastFrame = o.screenshotPath.has_value();
  gl->timePasses = o.passTimes;
  const GlRenderer* drawer = gl.get();  // the world owns it from here on
  world.SetBackend(std::move(gl));
  window->ReportScreen(engine);

  engine.LoadSceneNow();
  RunDirector director(o);

  RunReport report;
  uint64_t frames = 0;
  bool vsyncWanted = ws.vsync;
  const auto loopStart = Clock::now();
  auto frameStart = loopStart;
  FramePacer pacer;
  // Given a step, the clock takes it every frame whatever the frame took: each run of a
  // scene then draws the same frames, so two builds can be timed on equal work.
  const bool fixedFrames = o.frameSecondsGiven;
  float dt = fixedFrames ? o.frameSeconds : 1.0f / 60.0f;
  while (!stop && !engine.quitRequested() && (!o.frames || frames < *o.frames)) {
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

    // Without a display sync the game keeps its own target rate.
    const int target = engine.time().targetFrameRate;
    const auto workEnd = Clock::now();
    world.AddFrameWorkTime(std::chrono::duration<double, std::milli>(workEnd - frameStart).count(),
                           1000.0 / (target > 0 ? target : 60));
    if (target > 0 && !window->vsync())
      std::this_thread::sleep_until(pacer.Next(
          frameStart, workEnd, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target))));
    const auto now = Clock::now();
    const double frameMs = std::chrono::duration<double, std::milli>(now - frameStart).count();
    report.AddFrameTime(frameMs);
    if (!fixedFrames) dt = static_cast<float>(frameMs / 1000.0);
    frameStart = now;
  }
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
}

}  // namespace tv::app
