/*
 * Keeps saved games on disk, with one subfolder per name and one file per committed version. Open
 * picks the version with the longest played time; Commit writes a new file and then removes the
 * versions it supersedes. SignIn has to succeed before Open, Commit or Delete will act, and the
 * metadata from Open names the file that Read loads. The disk work runs inside each call and its
 * outcome goes to the callback through Deliver, while Delete reports problems only in the log.
 */
#include "platform/cloud/FolderSavedGames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "platform/base/Log.h"

namespace tv {

namespace fs = std::filesystem;

namespace {

// IsVersionFile compares exactly four characters, so a suffix of another length needs a change
// there too.
constexpr const char* kVersionSuffix = ".sgv";
// Temporary names end in the version suffix as well; the leading dot is what keeps IsVersionFile
// from accepting a half-written file.
constexpr const char* kTempPrefix = ".tmp-";
// A temporary file this old belongs to a writer that died mid-commit.
constexpr auto kStaleTemp = std::chrono::minutes(10);

bool IsVersionFile(const fs::path& p) {
  const std::string n = p.filename().string();
  return n.size() > 4 && n.compare(n.size() - 4, 4, kVersionSuffix) == 0 && n[0] == 'v';
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may accept only part of the bytes, so each pass resumes at done.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // Interrupted by a signal before anything was written: try again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool SyncFolder(const fs::path& dir) {
  // Flushing a folder's entries takes a descriptor on the folder itself.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string Describe(const std::error_code& ec) { return ec ? ec.message() : "unknown error"; }

}  // namespace

FolderSavedGames::FolderSavedGames(fs::path root) {
  // Absolute, so the folder's parent is known even for a name relative to here.
  std::error_code ec;
  root_ = fs::absolute(root, ec);
  if (ec) root_ = std::move(root);
  std::random_device rd;
  // Becomes part of each version name, to tell apart writers whose clock and process id coincide.
  writerTag_ = rd();
}

fs::path FolderSavedGames::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty counts as unset, here and for HOME below.
  if (xdg && *xdg) return fs::path(xdg) / "trevolant" / "cloud";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "trevolant" / "cloud";
}

bool FolderSavedGames::IsReachable() {
  std::error_code ec;
  // The parent alone is enough, because SignIn creates the last folder.
  return fs::is_directory(root_, ec) || fs::is_directory(root_.parent_path(), ec);
}

void FolderSavedGames::SignIn(SignInDone done) {
  bool ok = false;
  if (!activated()) {
    Log::Warning("cloud: sign-in before the service was configured for saved games and activated");
  } else {
    std::error_code ec;
    // Only the folder itself: a missing parent is most likely a drive that is not
    // mounted, and progress uploaded into a tree made in its place would be lost.
    if (!fs::is_directory(root_.parent_path(), ec) && !fs::is_directory(root_, ec)) {
      Log::Warning("cloud: the saved-games folder " + root_.string() + " cannot be used: the folder " +
                   root_.parent_path().string() + " does not exist");
    } else {
      fs::create_directory(root_, ec);
      // Checks the outcome, not create_directory's result, which is also false when the folder
      // already existed. Making entries in it needs both write and search permission.
      ok = fs::is_directory(root_, ec) && ::access(root_.c_str(), W_OK | X_OK) == 0;
      if (!ok) Log::Warning("cloud: the saved-games folder " + root_.string() + " cannot be used (" + Describe(ec) + ")");
    }
  }
  // A failed attempt also cancels an earlier success, so later opens and commits are refused.
  signedIn_ = ok;
  Deliver([done = std::move(done), ok] { done(ok); });
}

std::optional<SavedGameVersion> FolderSavedGames::ReadVersion(const fs::path& file) const {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (ec || size > kMaxVersionBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  // A file that grew while it was read is no complete version either.
  if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
  return DecodeSavedGameVersion(bytes);
}

// Finds the version an open should present. A folder without readable versions still gives an open
// entry, with an empty version that Read takes as nothing committed yet; nullopt is for an
// unusable name.
std::optional<SavedGameMetadata> FolderSavedGames::Latest(const std::string& name) {
  if (!IsValidSaveName(name)) return std::nullopt;
  const fs::path dir = root_ / name;
  SavedGameMetadata best;
  best.name = name;
  best.isOpen = true;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  // The error-code overloads keep a folder that vanishes mid-scan from throwing; the scan then
  // ends with the best found so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string file = p.filename().string();
    if (file.rfind(kTempPrefix, 0) == 0) {
      std::error_code tec;
      const auto written = fs::last_write_time(p, tec);
      // A younger temporary file may belong to a commit still in progress, so only age allows its
      // removal.
      if (!tec && now - written > kStaleTemp) fs::remove(p, tec);
      continue;
    }
    if (!IsVersionFile(p)) continue;
    const std::optional<SavedGameVersion> v = ReadVersion(p);
    if (!v) {
      Log::Warning("cloud: " + p.string() + " is not a complete saved game; skipped");
      continue;
    }
    // Longest played time wins; between equals the later commit (names sort by time).
    if (best.version.empty() || v->playedTime > best.totalTimePlayed ||
        (v->playedTime == best.totalTimePlayed && file > best.version)) {
      best.version = file;
      best.totalTimePlayed = v->playedTime;
      best.description = v->description;
    }
  }
  return best;
}

// Source and strategy are ignored: the folder is the only source, and Latest has a fixed rule for
// choosing between versions.
void FolderSavedGames::Open(const std::string& name, DataSource, ConflictStrategy, OpenDone done) {
  std::optional<SavedGameMetadata> found;
  if (!signedIn_) {
    Log::Warning("cloud: open before a successful sign-in");
  } else if (!IsValidSaveName(name)) {
    Log::Warning("cloud: '" + name + "' is not a usable saved game name (1..64 of A-Z a-z 0-9 _ - .)");
  } else {
    std::error_code ec;
    // An existing folder is fine too, so the check that follows decides.
    fs::create_directory(root_ / name, ec);
    if (fs::is_directory(root_ / name, ec))
      found = Latest(name);
    else
      Log::Warning("cloud: cannot make " + (root_ / name).string() + " (" + Describe(ec) + ")");
  }
  const RequestStatus status = found ? RequestStatus::Success : RequestStatus::Failure;
  SavedGameMetadata meta;
  meta.name = name;
  // On failure the callback receives metadata with just the requested name filled in.
  Deliver([done = std::move(done), status, meta = found.value_or(meta)] { done(status, meta); });
}

// Loads exactly the version that was opened. If another commit has removed that file since, the
// read fails, and a fresh Open is needed to find the current one.
void FolderSavedGames::Read(const SavedGameMetadata& game, ReadDone done) {
  RequestStatus status = RequestStatus::Failure;
  std::vector<uint8_t> data;
  if (!game.isOpen || !IsValidSaveName(game.name)) {
    Log::Warning("cloud: read of a saved game that was not opened");
  } else if (game.version.empty()) {
    status = RequestStatus::Success;  // nothing committed yet: no bytes
  } else if (std::optional<SavedGameVersion> v = ReadVersion(root_ / game.name / game.version)) {
    status = RequestStatus::Success;
    data = std::move(v->data);
  } else {
    Log::Warning("cloud: " + (root_ / game.name / game.version).string() + " can no longer be read");
  }
  // mutable allows the captured bytes to be moved into the callback instead of copied.
  Deliver([done = std::move(done), status, data = std::move(data)]() mutable { done(status, std::move(data)); });
}

// Writes under a temporary name, flushes, then renames, so readers see a complete version or none.
// Returns the file name, or an empty string with error filled in.
std::string FolderSavedGames::WriteVersion(const fs::path& dir, const SavedGameVersion& v, std::string& error) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  char name[96];
  // Zero padding makes name order follow time order, which the tie-break in Latest relies on:
  // 1234567 ms becomes v0000000001234567. The tag, process id and counter separate commits made in
  // the same millisecond.
  std::snprintf(name, sizeof name, "v%016lld-%08x-%d-%llu%s", static_cast<long long>(ms.count()), writerTag_,
                static_cast<int>(::getpid()), static_cast<unsigned long long>(++commits_), kVersionSuffix);
  const fs::path temp = dir / (std::string(kTempPrefix) + name);
  const fs::path final = dir / name;
  // O_EXCL refuses an existing name instead of overwriting another writer's file.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + std::strerror(errno);
    return {};
  }
  // The contents must reach the disk before the rename, or a power cut could leave the final name
  // on a partial file.
  const bool written = WriteAll(fd, EncodeSavedGameVersion(v)) && ::fsync(fd) == 0;
  // Saved at once, because close and the calls after it may change errno.
  const int savedErrno = errno;
  ::close(fd);
  if (!written || ::rename(temp.c_str(), final.c_str()) != 0) {
    error = "cannot write " + final.string() + ": " + std::strerror(written ? errno : savedErrno);
    ::unlink(temp.c_str());
    return {};
  }
  // The rename is durable only once the folder itself is flushed.
  if (!SyncFolder(dir)) Log::Warning("cloud: could not flush " + dir.string() + "; the new version may not survive a power cut");
  // Still a success after a failed folder flush, since the file is already in place under its
  // final name.
  return name;
}

void FolderSavedGames::RemoveSuperseded(const fs::path& dir, const std::string& kept, std::chrono::milliseconds played) {
  // Versions an open would never pick again go; a longer one (another machine's,
  // say) stays and keeps winning until it is committed over.
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (!IsVersionFile(p) || p.filename() == kept) continue;
    const std::optional<SavedGameVersion> v = ReadVersion(p);
    // This test and the next mirror the choice in Latest and must stay in step with it, or a
    // commit could delete the version an open would pick. After a commit at 900 s, a version at
    // 600 s goes and one at 1200 s stays.
    if (v && v->playedTime > played) continue;
    if (v && v->playedTime == played && p.filename().string() > kept) continue;
    std::error_code rec;
    // An unreadable file is left alone, as its played time is unknown.
    if (v) fs::remove(p, rec);
  }
}

void FolderSavedGames::Commit(const SavedGameMetadata& game, const SavedGameUpdate& update, std::vector<uint8_t> data,
                              CommitDone done) {
  // Begins as the caller's metadata, so a failed commit hands it back unchanged.
  SavedGameMetadata result = game;
  RequestStatus status = RequestStatus::Failure;
  // The name comes from the caller and becomes part of a path, so it is validated again here.
  if (!signedIn_ || !game.isOpen || !IsValidSaveName(game.name)) {
    Log::Warning("cloud: commit of a saved game that was not opened");
  } else {
    const fs::path dir = root_ / game.name;
    std::string error;
    const std::string file = WriteVersion(dir, {update.playedTime, update.description, std::move(data)}, error);
    if (file.empty()) {
      Log::Warning("cloud: " + error);
    } else {
      // Runs only once the new version is in place: a crash in between leaves surplus files, not a
      // missing saved game.
      RemoveSuperseded(dir, file, update.playedTime);
      status = RequestStatus::Success;
      result.version = file;
      result.totalTimePlayed = update.playedTime;
      result.description = update.description;
    }
  }
  Deliver([done = std::move(done), status, result] { done(status, result); });
}

void FolderSavedGames::Delete(const SavedGameMetadata& game) {
  if (!signedIn_ || !game.isOpen || !IsValidSaveName(game.name)) {
    Log::Warning("cloud: delete of a saved game that was not opened");
    return;
  }
  const fs::path dir = root_ / game.name;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    std::error_code rec;
    // Files of other kinds stay, and their presence then keeps the folder as well.
    if (IsVersionFile(it->path()) || file.rfind(kTempPrefix, 0) == 0) fs::remove(it->path(), rec);
    if (rec) Log::Warning("cloud: cannot delete " + it->path().string() + " (" + rec.message() + ")");
  }
  fs::remove(dir, ec);  // only when nothing else is left in it
  // Flushes the parent so that the folder's removal lasts through a power cut.
  SyncFolder(root_);
}

}  // namespace tv
