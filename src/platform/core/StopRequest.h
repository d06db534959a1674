// A request from outside the game (SIGINT or SIGTERM) to end the program soon. The
// main loop ends at the next frame; long set-up work polls it too, so a run asked to
// stop while it is still building its world ends promptly and writes its report.
#pragma once

#include <csignal>

namespace tv {

class StopRequest {
 public:
  static void Raise() noexcept { flag_ = 1; }  // safe in a signal handler
  static bool Raised() noexcept { return flag_ != 0; }
  static void Clear() noexcept { flag_ = 0; }
  static const volatile std::sig_atomic_t& Flag() noexcept { return flag_; }

 private:
  static inline volatile std::sig_atomic_t flag_ = 0;
};

}  // namespace tv
