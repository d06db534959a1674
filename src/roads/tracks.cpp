/*
 * Steps through a list of tracks, wrapping at both ends. Enabling restores the stored index and
 * applies that entry's switches; each arrow press moves the index, applies the new entry and
 * stores it. An empty list changes no object and stores nothing.
 */
#include "roads/tracks.h"

#include "platform/base/Log.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {

void tracks::OnEnable() {
  selectedTrack = prefs().GetInt(trackPrefsName, 0);
  if (track.empty()) return;
  if (selectedTrack < 0 || selectedTrack >= static_cast<int>(track.size())) {
    // A stale index (a list that shrank) shows the first entry; the stored value is kept
    // until the player picks another.
    Log::Warning("tracks: stored '" + trackPrefsName + "' " + std::to_string(selectedTrack) +
                     " is outside the list, showing entry 0",
                 name());
    selectedTrack = 0;
  }
  ShowSelected();
}

void tracks::NextTrack() {
  if (track.empty()) return;
  const int n = static_cast<int>(track.size());
  selectedTrack = selectedTrack + 1 >= n ? 0 : selectedTrack + 1;
  ShowSelected();
  prefs().SetInt(trackPrefsName, selectedTrack);
}

void tracks::PrevTrack() {
  if (track.empty()) return;
  const int n = static_cast<int>(track.size());
  // An index past the end also lands on the last entry: with 3 entries, both 0 and 7 lead to 2.
  selectedTrack = selectedTrack - 1 < 0 || selectedTrack > n ? n - 1 : selectedTrack - 1;
  ShowSelected();
  prefs().SetInt(trackPrefsName, selectedTrack);
}

void tracks::ShowSelected() {
  if (selectedTrack < 0 || selectedTrack >= static_cast<int>(track.size())) return;
  const Tracks& t = track[static_cast<size_t>(selectedTrack)];
  // Switching on comes first, so an object in both lists ends up off.
  for (const auto& o : t.active)
    if (o) o->SetActive(true);
  for (const auto& o : t.deactive)
    if (o) o->SetActive(false);
}

}  // namespace tv
