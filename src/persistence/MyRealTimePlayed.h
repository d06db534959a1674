// The played-time counter: real seconds the game has run, across launches, in
// steps of secondsForUpdate. A wall-clock timer adds each step on its worker
// thread, so a paused game (time scale 0) keeps counting; storing the count under
// "TotalTimePlayed" is engine-scheduled and follows game time, and also happens
// when the run's points are converted (a pause or the run's end) and when the
// counter goes (a scene reload, the program's exit). The count is what the cloud
// synchronisation compares and uploads as the played time.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/timer/RepeatingTimer.h"
#include "run/SettingKeys.h"

namespace tv {

class MyRealTimePlayed : public Component {
 public:
  ~MyRealTimePlayed() override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // Stores the count and returns it.
  int32_t GetTimePlayedAndUpdatePPrefs();
  // Takes over a count (a cloud download's) and stores it at once.
  void SetTimePlayed(int32_t time);
  void UpdatePlayerPrefs();
  // The repeating store, on the latest instance.
  void SaveTime();

  static inline Ref<MyRealTimePlayed> obj;  // the instance created last

  RepeatingTimer aTimmer;                    // ticks every secondsForUpdate seconds of real time
  std::atomic<int32_t> myRealtime{0};        // s played; ticks add to it on the timer's thread
  int32_t secondsForUpdate = 5;              // s per tick, and the amount each tick adds
  float secondsForUpdatePlayerPrefs = 20;    // s of game time between stores

  static constexpr const char* kKey = setting::TotalTimePlayed.name;
};

}  // namespace tv
