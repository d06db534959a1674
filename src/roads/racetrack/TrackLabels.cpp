/*
 * Three components feed one helper that copies a string into a label only when it differs. The two
 * shared strings start empty and are emptied again on a statics reset.
 */
#include "roads/racetrack/TrackLabels.h"

#include "environment/GameTime.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {
// An assigned label wins over a Text on the component's own object; with neither, nothing is
// written.
void Show(const Component& c, const Ref<Text>& label, const std::string& s) {
  Text* t = label ? label.get() : c.GetComponent<Text>();
  if (t && t->text != s) t->text = s;
}
}  // namespace

void DistanceUITrack::Update() { Show(*this, label, TrackUIDistance); }
void TimeUITrack::Update() { Show(*this, label, TrackUITime); }

void TimeToLabel::Update() {
  const GameTime* clock = gameTime ? gameTime.get() : GameTime::obj.get();
  if (clock) Show(*this, timeLabel, clock->oclockstring);
}

TV_REGISTER_STATICS(TrackLabels, [] {
  DistanceUITrack::TrackUIDistance.clear();
  TimeUITrack::TrackUITime.clear();
});

}  // namespace tv
