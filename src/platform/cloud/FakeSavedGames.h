// A saved-games service in memory for tests, scriptable to fail: each `fail...`
// count makes that many of the next calls of its kind fail, then they succeed.
// It counts every call and keeps one saved game per name, as the real services do
// after conflict resolution. Completions come in a later frame, like the real one.
//
//   auto& fake = static_cast<FakeSavedGames&>(InstallSavedGames(engine, std::make_unique<FakeSavedGames>()));
//   fake.failSignIns = 1;       // the first sign-in fails, the retry succeeds
//   fake.Store("save", bytes, std::chrono::seconds(900));
#pragma once

#include <map>

#include "platform/cloud/SavedGames.h"

namespace tv {

class FakeSavedGames : public SavedGamesService {
 public:
  bool reachable = true;
  int failSignIns = 0, failOpens = 0, failReads = 0, failCommits = 0;
  int signIns = 0, opens = 0, reads = 0, commits = 0, deletes = 0;  // calls made
  SavedGameUpdate lastUpdate;

  struct Stored {
    std::vector<uint8_t> data;
    std::chrono::milliseconds playedTime{0};
    std::string description;
  };
  std::map<std::string, Stored> games;

  void Store(const std::string& name, std::vector<uint8_t> data, std::chrono::milliseconds played) {
    games[name] = {std::move(data), played, {}};
  }

  bool IsReachable() override { return reachable; }
  void SignIn(SignInDone done) override;
  void Open(const std::string& name, DataSource source, ConflictStrategy strategy, OpenDone done) override;
  void Read(const SavedGameMetadata& game, ReadDone done) override;
  void Commit(const SavedGameMetadata& game, const SavedGameUpdate& update, std::vector<uint8_t> data,
              CommitDone done) override;
  void Delete(const SavedGameMetadata& game) override;

 private:
  static bool Take(int& failures);
};

}  // namespace tv
