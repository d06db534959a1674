/*
 * Chooses the folders for the event log and the track pictures, and clears files of the older
 * layout out of the data folder. A named store gets folders beside itself; the default store uses
 * the user's state and cache folders. The move is best effort: it reports no result to its caller,
 * and the old log stays in place until its lines are at the new one.
 */
#include "app/PlayerFiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/base/UserFolders.h"
#include "platform/prefs/SettingsStore.h"

namespace tv::app {

namespace fs = std::filesystem;

PlayerFiles PlayerFilesFor(const Options& o) {
  if (o.prefsPath == ":memory:") return {};
  if (o.prefsPath) {
    const fs::path beside = fs::absolute(*o.prefsPath).parent_path();
    return {(beside / "analytics").string(), (beside / "previews").string()};
  }
  PlayerFiles f;
  // Without the test an empty folder name would give "/analytics", a path at the root.
  if (const std::string state = UserFolders::State(); !state.empty()) f.analyticsDir = state + "/analytics";
  if (const std::string cache = UserFolders::Cache(); !cache.empty()) f.previewDir = cache + "/previews";
  return f;
}

namespace {

// `from` to `to`; when `to` exists already, `from`'s lines go before its own.
bool MoveEventLog(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  std::string error;
  if (!UserFolders::MakePrivate(to.parent_path().string(), &error)) {
    Log::Warning("files: the event log stays at " + from.string() + ": " + error);
    return false;
  }
  if (!fs::exists(to, ec)) {
    fs::rename(from, to, ec);
    if (!ec) return true;  // else another file system: copied below
  }
  // Written beside the target so that the rename below stays on one file system and replaces the
  // log in one step; until then the existing log is untouched.
  const fs::path joined = to.string() + ".part";
  {
    std::ofstream out(joined, std::ios::binary | std::ios::trunc);
    std::ifstream old(from, std::ios::binary), current(to, std::ios::binary);
    out << old.rdbuf();
    if (current) out << current.rdbuf();
    // Closing flushes the buffer, so a full disk shows up in the test below.
    out.close();
    if (!out) {
      fs::remove(joined, ec);
      Log::Warning("files: cannot move the event log " + from.string() + " to " + to.string());
      return false;
    }
  }
  fs::rename(joined, to, ec);
  if (ec) {
    fs::remove(joined, ec);
    Log::Warning("files: cannot move the event log " + from.string() + " to " + to.string() + ": " + ec.message());
    return false;
  }
  fs::remove(from, ec);
  return true;
}

}  // namespace

void MoveOldPlayerFiles(const std::string& dataDir, const std::string& stateDir) {
  if (dataDir.empty()) return;
  std::error_code ec;
  const fs::path data(dataDir);
  // With no data folder, as on a first run, there is nothing to move.
  if (!fs::is_directory(data, ec)) return;
  chmod(data.c_str(), 0700);
  chmod((data / "settings.db").c_str(), 0600);
  const fs::path oldLog = data / "analytics" / "events.jsonl";
  if (!stateDir.empty() && fs::is_regular_file(oldLog, ec) &&
      MoveEventLog(oldLog, fs::path(stateDir) / "analytics" / "events.jsonl")) {
    fs::remove(data / "analytics", ec);  // only when empty
    Log::Info("files: the event log moved to " + stateDir + "/analytics");
  }
  if (fs::is_directory(data / "previews", ec)) {
    fs::remove_all(data / "previews", ec);  // regenerable: taken again into the cache
    if (!ec) Log::Info("files: the old track pictures in " + dataDir + "/previews are gone; the cache takes them again");
  }
}

}  // namespace tv::app
