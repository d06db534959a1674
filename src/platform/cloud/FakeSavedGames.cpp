/*
 * Answers saved-game calls from the in-memory map. Each call counts itself, settles its outcome
 * and any change to the map at once, and hands only the completion to Deliver.
 */
#include "platform/cloud/FakeSavedGames.h"

namespace tv {

// Uses up one scripted failure: with failOpens = 2, two opens fail and the third succeeds.
bool FakeSavedGames::Take(int& failures) {
  if (failures <= 0) return false;
  --failures;
  return true;
}

void FakeSavedGames::SignIn(SignInDone done) {
  ++signIns;
  // The order matters: a sign-in before activation fails anyway and does not use up a scripted
  // failure.
  const bool ok = activated() && !Take(failSignIns);
  Deliver([done = std::move(done), ok] { done(ok); });
}

void FakeSavedGames::Open(const std::string& name, DataSource, ConflictStrategy, OpenDone done) {
  ++opens;
  SavedGameMetadata meta;
  meta.name = name;
  const bool ok = !Take(failOpens);
  if (ok) {
    meta.isOpen = true;
    // An unknown name still opens, with an empty version.
    if (auto it = games.find(name); it != games.end()) {
      meta.version = "1";
      meta.totalTimePlayed = it->second.playedTime;
      meta.description = it->second.description;
    }
  }
  Deliver([done = std::move(done), ok, meta] { done(ok ? RequestStatus::Success : RequestStatus::Failure, meta); });
}

void FakeSavedGames::Read(const SavedGameMetadata& game, ReadDone done) {
  ++reads;
  std::vector<uint8_t> data;
  const bool ok = game.isOpen && !Take(failReads);
  // Reading an open game that was never stored succeeds with no bytes.
  if (auto it = games.find(game.name); ok && it != games.end()) data = it->second.data;
  Deliver([done = std::move(done), ok, data = std::move(data)]() mutable {
    done(ok ? RequestStatus::Success : RequestStatus::Failure, std::move(data));
  });
}

void FakeSavedGames::Commit(const SavedGameMetadata& game, const SavedGameUpdate& update, std::vector<uint8_t> data,
                            CommitDone done) {
  ++commits;
  // Recorded even when the commit then fails.
  lastUpdate = update;
  SavedGameMetadata result = game;
  const bool ok = game.isOpen && !Take(failCommits);
  if (ok) {
    games[game.name] = {std::move(data), update.playedTime, update.description};
    result.version = "1";
    result.totalTimePlayed = update.playedTime;
    result.description = update.description;
  }
  Deliver([done = std::move(done), ok, result] { done(ok ? RequestStatus::Success : RequestStatus::Failure, result); });
}

void FakeSavedGames::Delete(const SavedGameMetadata& game) {
  ++deletes;
  if (game.isOpen) games.erase(game.name);
}

}  // namespace tv
