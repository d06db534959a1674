// The saved-games service on a folder: each saved game is a subfolder holding its
// versions, one file per commit. A folder kept in step by a file-sync tool carries
// progress between machines; when two machines committed while apart, both
// versions are there and an open takes the one with the longest played time.
//
//   InstallSavedGames(engine, std::make_unique<FolderSavedGames>(FolderSavedGames::DefaultPath()));
//
// Sign-in succeeds when the folder exists or can be made in a folder that exists,
// and can be written.
// A commit writes its version to a temporary file, flushes it, renames it into
// place and flushes the folder, so a crash at any point leaves the last complete
// version readable; versions it supersedes are removed after that.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/cloud/SavedGames.h"
#include "platform/cloud/SavedGameFile.h"

namespace tv {

class FolderSavedGames : public SavedGamesService {
 public:
  explicit FolderSavedGames(std::filesystem::path root);

  // $XDG_DATA_HOME/trevolant/cloud, else ~/.local/share/trevolant/cloud.
  static std::filesystem::path DefaultPath();

  bool IsReachable() override;
  void SignIn(SignInDone done) override;
  void Open(const std::string& name, DataSource source, ConflictStrategy strategy, OpenDone done) override;
  void Read(const SavedGameMetadata& game, ReadDone done) override;
  void Commit(const SavedGameMetadata& game, const SavedGameUpdate& update, std::vector<uint8_t> data,
              CommitDone done) override;
  void Delete(const SavedGameMetadata& game) override;

  const std::filesystem::path& root() const { return root_; }

  // The version an open would pick now, without the service's frame delay (tools and tests).
  std::optional<SavedGameMetadata> Latest(const std::string& name);

  static constexpr size_t kMaxVersionBytes = 16u << 20;  // a version file larger than this is not ours

 private:
  std::optional<SavedGameVersion> ReadVersion(const std::filesystem::path& file) const;
  // Writes a version durably; returns its file name, or empty with `error` set.
  std::string WriteVersion(const std::filesystem::path& dir, const SavedGameVersion& v, std::string& error);
  void RemoveSuperseded(const std::filesystem::path& dir, const std::string& kept, std::chrono::milliseconds played);

  std::filesystem::path root_;
  bool signedIn_ = false;
  uint64_t commits_ = 0;
  uint32_t writerTag_ = 0;  // tells this process's version files from other writers'
};

}  // namespace tv
