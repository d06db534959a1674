#include "persistence/MyRealTimePlayed.h"

#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SettingsStore.h"
#include "run/SettingKeys.h"

namespace tv {

MyRealTimePlayed::~MyRealTimePlayed() {
  // The tick touches this object: it must be over before the object goes.
  aTimmer.Stop();
}

void MyRealTimePlayed::Awake() {
  obj = this;
  myRealtime.store(Read(prefs(), setting::TotalTimePlayed));
  TimerClock* clock = engine().service<TimerClock>();
  const int32_t step = secondsForUpdate;
  aTimmer.Start(std::chrono::milliseconds(int64_t{step} * 1000), [this, step] { myRealtime.fetch_add(step); },
                clock ? *clock : TimerClock::System());
}

void MyRealTimePlayed::Start() {
  InvokeRepeating("SaveTime", [this] { SaveTime(); }, 0, secondsForUpdatePlayerPrefs);
}

// Once stopped the counter stays stopped, even if the object comes back. The
// scene's reload and the program's exit come through here: the stretch since the
// last store is kept, since the count decides a cloud conflict.
void MyRealTimePlayed::OnDisable() {
  aTimmer.Stop();
  UpdatePlayerPrefs();
}

int32_t MyRealTimePlayed::GetTimePlayedAndUpdatePPrefs() {
  const int32_t now = myRealtime.load();
  prefs().SetInt(kKey, now);
  return now;
}

void MyRealTimePlayed::SetTimePlayed(int32_t time) {
  myRealtime.store(time);
  prefs().SetInt(kKey, time);
}

void MyRealTimePlayed::UpdatePlayerPrefs() { prefs().SetInt(kKey, myRealtime.load()); }

void MyRealTimePlayed::SaveTime() {
  if (obj) obj->UpdatePlayerPrefs();
}

TV_REGISTER_STATICS(MyRealTimePlayed, [] { MyRealTimePlayed::obj = {}; });

}  // namespace tv
