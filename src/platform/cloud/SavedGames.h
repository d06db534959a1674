// The saved-games service: sign-in, saved games opened by name with conflict
// resolution, read, commit with metadata, delete. Every call returns at once; its
// completion runs on the main thread in a later frame (at the end of a frame), the
// way a service that talks to a server would answer.
//
//   SavedGamesService& games = *engine.service<SavedGamesService>();
//   games.Configure({.savedGames = true});
//   games.Activate();
//   games.SignIn([&](bool ok) {
//     if (!ok) return;
//     games.Open("progress", DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
//                [&](RequestStatus s, SavedGameMetadata m) {
//                  if (s == RequestStatus::Success) games.Read(m, [](RequestStatus, std::vector<uint8_t> bytes) { ... });
//                });
//   });
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace tv {

enum class RequestStatus { Success, Failure };
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictStrategy { UseLongestPlaytime };

struct ClientConfiguration {
  bool savedGames = false;
};

// What the service knows of one saved game, as an open or a commit returned it.
struct SavedGameMetadata {
  std::string name;                              // the saved game's name
  std::string version;                           // the stored version it stands for; empty before the first commit
  std::chrono::milliseconds totalTimePlayed{0};  // played time recorded with that version
  std::string description;
  bool isOpen = false;                           // came from an open or a commit (needed to read, commit, delete)
};

// What a commit changes besides the bytes.
struct SavedGameUpdate {
  std::chrono::milliseconds playedTime{0};
  std::string description;
};

class SavedGamesService : public EngineSystem {
 public:
  using SignInDone = std::function<void(bool)>;
  using OpenDone = std::function<void(RequestStatus, SavedGameMetadata)>;
  using ReadDone = std::function<void(RequestStatus, std::vector<uint8_t>)>;
  using CommitDone = std::function<void(RequestStatus, SavedGameMetadata)>;

  void Configure(const ClientConfiguration& config) { config_ = config; }
  void Activate() { active_ = true; }
  bool activated() const { return active_ && config_.savedGames; }

  // Whether the storage can be reached at all (for this service: the folder).
  virtual bool IsReachable() = 0;
  virtual void SignIn(SignInDone done) = 0;
  virtual void Open(const std::string& name, DataSource source, ConflictStrategy strategy, OpenDone done) = 0;
  virtual void Read(const SavedGameMetadata& game, ReadDone done) = 0;
  virtual void Commit(const SavedGameMetadata& game, const SavedGameUpdate& update, std::vector<uint8_t> data,
                      CommitDone done) = 0;
  // No result is reported; failures go to the log.
  virtual void Delete(const SavedGameMetadata& game) = 0;

  void FrameEnd() override;

 protected:
  // Queues a completion for a later frame.
  void Deliver(std::function<void()> completion);

 private:
  struct Pending {
    uint64_t frame;
    std::function<void()> call;
  };
  ClientConfiguration config_;
  bool active_ = false;
  std::deque<Pending> queue_;
  uint64_t framesEnded_ = 0;
};

// Installs the service on the engine (it outlives every scene); returns it.
SavedGamesService& InstallSavedGames(Engine& engine, std::unique_ptr<SavedGamesService> service);

// A saved game's name is a folder name: 1..64 of A-Z a-z 0-9 _ - . and not
// starting with a dot, so no name can reach outside the service's storage.
bool IsValidSaveName(const std::string& name);

}  // namespace tv
