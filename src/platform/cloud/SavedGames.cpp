#include "platform/cloud/SavedGames.h"

namespace tv {

void SavedGamesService::Deliver(std::function<void()> completion) {
  queue_.push_back({framesEnded_, std::move(completion)});
}

void SavedGamesService::FrameEnd() {
  // Only what was queued in an earlier frame; what these completions queue waits
  // for the next one.
  std::deque<Pending> due;
  while (!queue_.empty() && queue_.front().frame < framesEnded_) {
    due.push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
  ++framesEnded_;
  for (Pending& p : due) p.call();
}

SavedGamesService& InstallSavedGames(Engine& engine, std::unique_ptr<SavedGamesService> service) {
  return engine.AddOwnedSystem(std::move(service), 900);
}

bool IsValidSaveName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace tv
