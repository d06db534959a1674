// Process-wide statics of game classes (the `obj` instances and shared flags) live
// as long as the process, across scene reloads. Each class registers one reset
// function here so tests can start from a clean slate whatever ran before.
//
//   // in GameTime.cpp
//   TV_REGISTER_STATICS(GameTime, [] { GameTime::obj = {}; GameTime::timeOfDay = 0; });
//
// Put the registration in the .cpp that defines one of the class's virtual
// functions (where its vtable lives): the linker then keeps the registration
// whenever the class is used, even from a static library.
#pragma once

#include <functional>
#include <string>

namespace tv {

class StaticsRegistry {
 public:
  static void Register(std::string owner, std::function<void()> reset);
  static void ResetAll();
  static size_t Count();
};

namespace detail {
struct StaticsRegistrar {
  StaticsRegistrar(const char* owner, std::function<void()> reset) { StaticsRegistry::Register(owner, std::move(reset)); }
};
}  // namespace detail

}  // namespace tv

#define TV_STATICS_CONCAT2(a, b) a##b
#define TV_STATICS_CONCAT(a, b) TV_STATICS_CONCAT2(a, b)
#define TV_REGISTER_STATICS(Owner, ...) \
  static ::tv::detail::StaticsRegistrar TV_STATICS_CONCAT(tvStatics_, __LINE__){#Owner, __VA_ARGS__}
