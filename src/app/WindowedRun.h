// The windowed game loop: a window, the OpenGL renderer, SDL input, real time.
#pragma once

#include <csignal>
#include <memory>

#include "app/Options.h"
#include "platform/prefs/SettingsStore.h"

namespace tv::app {

// Exit status: 0 done, 1 the report or screenshot could not be written, 2 no
// display or no usable OpenGL (with a message on stderr suggesting --headless).
// Stops early when `stop` becomes non-zero.
int RunWindowed(const Options& o, std::unique_ptr<SettingsStore> store, const volatile std::sig_atomic_t& stop);

}  // namespace tv::app
