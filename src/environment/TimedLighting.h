// A light that the event "Morning Time" switches: off when the morning comes
// (true), on when it goes (false). Listens only while enabled.
#pragma once

#include "environment/Messenger.h"
#include "platform/core/Component.h"

namespace tv {

class TimedLighting : public Component {
 public:
  static constexpr const char* kMorningTime = "Morning Time";

  void OnEnable() override;
  void OnDisable() override;
  void OnMorningTime(bool morning);

 private:
  Callback<bool> handler() { return Callback<bool>(this, &TimedLighting::OnMorningTime); }
};

}  // namespace tv
