// The settings file: one SQLite table, read whole at open so gets never touch the
// disk, then written through on every change so a killed process keeps everything
// it was told was saved. WAL with synchronous=NORMAL gives that: a commit is in the
// OS's hands when the call returns; only a power cut can take the last few.
#include <sqlite3.h>

#include <bit>
#include <cstdio>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/base/Log.h"
#include "platform/base/Printable.h"
#include "platform/prefs/FileRecovery.h"
#include "platform/prefs/Entries.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {

namespace {

using Value = SettingsStore::Value;
using prefs::Entries;

constexpr std::string_view kLogContext = "settings";
// "Trev" in the header's application id, so a foreign database that happens to
// have a table called settings is still told apart from ours.
constexpr int64_t kApplicationId = 0x54726576;
// One warning per skipped row is useful; a thousand are not.
constexpr int kSkippedRowWarnings = 10;

// Create-if-absent in one write transaction: several processes may open a new file
// at once, and each of them runs this; the first one creates, the others find it.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) "
    "WITHOUT ROWID;"
    "PRAGMA application_id=1416783222;"
    "PRAGMA user_version=1;"
    "COMMIT;";
static_assert(kApplicationId == 1416783222);

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

struct SqlStatus {
  int rc = SQLITE_OK;
  std::string message;
  bool ok() const { return rc == SQLITE_OK; }
};

SqlStatus StatusOf(sqlite3* db, int rc) { return {rc, sqlite3_errmsg(db)}; }

// Runs one statement to its end, handing each row to onRow.
template <typename OnRow>
SqlStatus Each(sqlite3* db, const char* sql, OnRow&& onRow) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) return StatusOf(db, rc);
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
  if (rc != SQLITE_DONE) return StatusOf(db, rc);
  return {};
}

SqlStatus Exec(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return StatusOf(db, rc);
  return {};
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  // Bytes, not strlen: a string value may hold a NUL.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

const char* TypeName(const Value& value) {
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

// Reads one row's value; nullopt (with the reason) for a row this build cannot read.
std::optional<Value> DecodeValue(sqlite3_stmt* s, std::string& why) {
  const std::string type = ColumnText(s, 1);
  const int storage = sqlite3_column_type(s, 2);
  if (type == "int") {
    const int64_t v = sqlite3_column_int64(s, 2);
    if (storage == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
        v <= std::numeric_limits<int32_t>::max())
      return Value{static_cast<int32_t>(v)};
    why = "its int value is not a 32-bit integer";
  } else if (type == "float") {
    // Floats are kept as their 32-bit pattern so every one, -0 and NaN included,
    // reads back bit for bit.
    const int64_t v = sqlite3_column_int64(s, 2);
    if (storage == SQLITE_INTEGER && v >= 0 && v <= std::numeric_limits<uint32_t>::max())
      return Value{std::bit_cast<float>(static_cast<uint32_t>(v))};
    why = "its float value is not a 32-bit pattern";
  } else if (type == "string") {
    if (storage == SQLITE_TEXT) return Value{ColumnText(s, 2)};
    why = "its string value is not text";
  } else {
    why = "its type '" + type + "' is unknown";
  }
  return std::nullopt;
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

struct LoadResult {
  enum class Kind { Ready, Damaged, Unusable };
  Kind kind = Kind::Unusable;
  bool readOnly = false;  // unusable for saving, though its entries were read
  int failedRc = SQLITE_OK;  // of the open or the first read, when either failed
  std::string reason;
  Db db;
  // Rows read so far; for a damaged file, what can be carried into the fresh one.
  Entries entries;
  Statement upsert, erase, clear;
};

SqlStatus ReadSchema(sqlite3* db, std::vector<std::string>& tables, int64_t& applicationId) {
  tables.clear();
  SqlStatus status = Each(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                          [&](sqlite3_stmt* s) { tables.push_back(ColumnText(s, 0)); });
  if (!status.ok()) return status;
  return Each(db, "PRAGMA application_id", [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int64(s, 0); });
}

// Failures where the file may still be read without writing anything beside it: no
// permission to write it or its folder, or a full disk (where SQLite cannot make the
// shared-memory file it reads a write-ahead log through, "disk I/O error").
bool MayStillBeRead(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
         primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

// "file:" URI of a path, for opening with URI parameters.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri;
}

#ifndef __EMSCRIPTEN__
// Switches the file to WAL unless it is already (another process may have done it a
// moment ago). Changing the journal needs the file to itself, so it is tried again
// while others hold it, up to the busy timeout. A failure leaves the rollback journal.
SqlStatus UseWriteAheadLog(sqlite3* db, int busyTimeoutMs, std::string& mode) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
  for (;;) {
    SqlStatus status = Each(db, "PRAGMA journal_mode", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (status.ok() && mode == "wal") return status;
    if (status.ok()) status = Each(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (status.ok()) return status;
    const int primary = status.rc & 0xff;
    if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= deadline)
      return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
#endif

enum class Access {
  ReadWrite,
  // For reading only, with the write-ahead log read through the shared-memory file
  // beside it when that is already there.
  ReadOnly,
  // The database file as it stands, with no file beside it made or read: for a file
  // or a folder that this process may not write to, or a full disk, where SQLite
  // cannot make the shared-memory file. A write-ahead log is not read then.
  Immutable,
};

LoadResult Load(const std::string& path, int busyTimeoutMs, Access access = Access::ReadWrite) {
  const bool readOnly = access != Access::ReadWrite;
  LoadResult r;
  auto fail = [&r](const SqlStatus& status, std::string_view step) {
    r.kind = IsDamage(status.rc) ? LoadResult::Kind::Damaged : LoadResult::Kind::Unusable;
    r.reason = std::string(step) + ": " + status.message;
    return std::move(r);
  };
  auto damaged = [&r](std::string reason) {
    r.kind = LoadResult::Kind::Damaged;
    r.reason = std::move(reason);
    return std::move(r);
  };

  sqlite3* raw = nullptr;
  // Immutable: nobody can be writing a file in a folder we cannot write to either,
  // and it lets SQLite read without a shared-memory file.
  const std::string name = access == Access::Immutable ? FileUri(path) + "?immutable=1"
                           : access == Access::ReadOnly ? FileUri(path) + "?mode=ro"
                                                        : path;
  const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                             : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  r.db.reset(raw);
  if (rc != SQLITE_OK) {
    r.failedRc = rc;
    return fail(raw ? StatusOf(raw, rc) : SqlStatus{rc, sqlite3_errstr(rc)}, "cannot open it");
  }
  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  // Another copy of the game (or the prefs tool) may be writing right now.
  sqlite3_busy_timeout(db, busyTimeoutMs);

  // The first read is where SQLite finds out whether this is a database at all.
  std::vector<std::string> tables;
  int64_t applicationId = 0;
  SqlStatus status = ReadSchema(db, tables, applicationId);
  if (!status.ok()) {
    r.failedRc = status.rc;
    return fail(status, "reading its schema failed");
  }
  if (tables.empty() && applicationId == 0 && sqlite3_db_readonly(db, "main") != 1) {
    // A new file. Created before the journal changes to WAL, so that the database
    // file already holds the schema when a WAL appears next to it.
    status = Exec(db, kCreateSchema);
    if (!status.ok()) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(status, "creating its table failed");
    }
    // Another process may have created it first and saved values since.
    status = ReadSchema(db, tables, applicationId);
    if (!status.ok()) return fail(status, "reading its schema failed");
  }

  if (applicationId != 0 && applicationId != kApplicationId)
    return damaged("it belongs to another program (application id " + std::to_string(applicationId) + ")");
  bool haveTable = false;
  for (const std::string& t : tables) haveTable = haveTable || t == "settings";
  if (!haveTable && !tables.empty()) return damaged("it holds tables (" + Join(tables) + ") but no settings table");

  if (haveTable) {
    std::vector<std::string> columns;
    bool keyIsPrimary = false;
    status = Each(db, "PRAGMA table_info(settings)", [&](sqlite3_stmt* s) {
      columns.push_back(ColumnText(s, 1));
      if (columns.back() == "key" && sqlite3_column_int(s, 5) == 1) keyIsPrimary = true;
    });
    if (!status.ok()) return fail(status, "reading its schema failed");
    if (columns != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary)
      return damaged("its settings table has columns (" + Join(columns) + ") instead of (key, type, value)");

    int skipped = 0;
    status = Each(db, "SELECT key, type, value FROM settings", [&](sqlite3_stmt* s) {
      std::string why;
      std::optional<Value> value;
      if (sqlite3_column_type(s, 0) != SQLITE_TEXT)
        why = "its key is not text";
      else
        value = DecodeValue(s, why);
      if (value) {
        r.entries.emplace(ColumnText(s, 0), std::move(*value));
        return;
      }
      // Left in the file untouched: a newer build may know what it is.
      if (++skipped <= kSkippedRowWarnings)
        Log::Warning("settings: skipping '" + Printable(ColumnText(s, 0)) + "' in '" + path + "': " + why, kLogContext);
    });
    if (skipped > kSkippedRowWarnings)
      Log::Warning("settings: skipped " + std::to_string(skipped) + " unreadable entries in '" + path + "' in all",
                   kLogContext);
    if (!status.ok()) return fail(status, "reading its entries failed");

    // The scan above only reads the table; this catches a broken index or free list
    // now rather than at the first write. A settings file is small, so it is cheap.
    std::string verdict;
    status = Each(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { verdict = ColumnText(s, 0); });
    if (!status.ok()) return fail(status, "checking it failed");
    if (verdict != "ok") return damaged("its integrity check failed: " + verdict);
  }

  if (sqlite3_db_readonly(db, "main") == 1) {
    r.readOnly = true;
    return r;
  }

  std::string mode;
#ifdef __EMSCRIPTEN__
  // A page is the file's one user, and it keeps the file whole after every write: so
  // the file itself must hold each commit, which a write-ahead log would not.
  status = Each(db, "PRAGMA journal_mode=DELETE", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
  if (!status.ok() || mode != "delete")
    Log::Warning("settings: '" + path + "' keeps a journal of its own (" + (status.ok() ? mode : status.message) +
                     "); the page may not keep its latest writes",
                 kLogContext);
#else
  status = UseWriteAheadLog(db, busyTimeoutMs, mode);
  if (!status.ok() || mode != "wal")
    Log::Warning("settings: '" + path + "' cannot use a write-ahead log (" +
                     (status.ok() ? "journal mode is '" + mode + "'" : status.message) + "); saving will be slower",
                 kLogContext);
#endif
  status = Exec(db, "PRAGMA synchronous=NORMAL");
  if (!status.ok()) return fail(status, "setting up its journal failed");

  auto prepare = [db](const char* sql, Statement& into) {
    sqlite3_stmt* s = nullptr;
    int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    into.reset(s);
    return code == SQLITE_OK ? SqlStatus{} : StatusOf(db, code);
  };
  for (auto [sql, into] : {std::pair{"INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                     &r.upsert},
                           std::pair{"DELETE FROM settings WHERE key = ?1", &r.erase},
                           std::pair{"DELETE FROM settings", &r.clear}}) {
    status = prepare(sql, *into);
    if (!status.ok()) return fail(status, "preparing its statements failed");
  }
  r.kind = LoadResult::Kind::Ready;
  return r;
}

class SqliteStore final : public SettingsStore {
 public:
  SqliteStore(std::string path, LoadResult loaded)
      : path_(std::move(path)),
        db_(std::move(loaded.db)),
        upsert_(std::move(loaded.upsert)),
        erase_(std::move(loaded.erase)),
        clear_(std::move(loaded.clear)),
        entries_(std::move(loaded.entries)) {}

  std::optional<Value> Find(const std::string& key) const override {
    std::lock_guard lock(mutex_);
    return prefs::FindEntry(entries_, key);
  }

  bool Put(const std::string& key, Value value) override {
    std::lock_guard lock(mutex_);
    BindUpsert(key, value);
    const bool saved = Run(upsert_.get(), "save '" + key + "'");
    // Kept even when the write failed: the session goes on with what the player chose.
    entries_.insert_or_assign(key, std::move(value));
    return saved;
  }

  bool PutAll(const std::vector<std::pair<std::string, Value>>& entries) override {
    std::lock_guard lock(mutex_);
    const std::string what = "save " + std::to_string(entries.size()) + " settings";
    bool saved = false;
    for (int attempt = 0; attempt < 2 && !saved; ++attempt) saved = SaveInOneTransaction(entries);
    saved = Report(saved, what);
    for (const auto& [key, value] : entries) entries_.insert_or_assign(key, value);
    return saved;
  }

  void DeleteKey(const std::string& key) override {
    std::lock_guard lock(mutex_);
    // Run even when the key is not loaded: it may be a row this build skipped.
    sqlite3_bind_text(erase_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Run(erase_.get(), "delete '" + key + "'");
    entries_.erase(key);
  }

  void DeleteAll() override {
    std::lock_guard lock(mutex_);
    Run(clear_.get(), "delete all settings");
    entries_.clear();
  }

  std::vector<std::string> Keys() const override {
    std::lock_guard lock(mutex_);
    return prefs::KeysOf(entries_);
  }

  std::string SaveProblem() const override {
    std::lock_guard lock(mutex_);
    return problem_;
  }

 private:
  // The bindings point at the caller's strings until the statement is reset.
  void BindUpsert(const std::string& key, const Value& value) {
    sqlite3_stmt* s = upsert_.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, TypeName(value), -1, SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value))
      sqlite3_bind_int64(s, 3, *i);
    else if (const float* f = std::get_if<float>(&value))
      sqlite3_bind_int64(s, 3, std::bit_cast<uint32_t>(*f));
    else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
  }

  // Steps a write statement, once more when the first try fails (a lock held past
  // the busy timeout, a disk that was full for a moment). True when it was saved.
  bool Run(sqlite3_stmt* s, const std::string& what) {
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
      sqlite3_reset(s);
      rc = sqlite3_step(s);
    }
    const bool saved = Report(rc == SQLITE_DONE, what);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return saved;
  }

  bool SaveInOneTransaction(const std::vector<std::pair<std::string, Value>>& entries) {
    sqlite3* db = db_.get();
    // Immediate: the write lock is waited for here, not found taken halfway through.
    bool ok = Exec(db, "BEGIN IMMEDIATE").ok();
    if (!ok) lastError_ = sqlite3_errmsg(db);
    for (size_t i = 0; ok && i < entries.size(); ++i) {
      BindUpsert(entries[i].first, entries[i].second);
      ok = sqlite3_step(upsert_.get()) == SQLITE_DONE;
      if (!ok) lastError_ = sqlite3_errmsg(db);
      sqlite3_reset(upsert_.get());
      sqlite3_clear_bindings(upsert_.get());
    }
    if (ok) {
      const SqlStatus commit = Exec(db, "COMMIT");
      ok = commit.ok();
      if (!ok) lastError_ = commit.message;
    }
    if (!ok && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
  }

  // Whether the write is saved, said once per run of failures: a full disk should not
  // flood the log every frame.
  bool Report(bool saved, const std::string& what) {
#ifdef __EMSCRIPTEN__
    // The page's files live in memory: a write is saved once the page has kept the file
    // in the browser's storage, which it does before this returns.
    if (saved && EM_ASM_INT({ return Module.keepFile ? Module.keepFile(UTF8ToString($0)) : 1; }, path_.c_str()) != 1) {
      saved = false;
      lastError_ = "the browser's storage did not take the file";
    }
#endif
    if (saved) {
      if (!problem_.empty()) Log::Info("settings: saving to '" + path_ + "' works again", kLogContext);
      problem_.clear();
      lastError_.clear();
      return true;
    }
    const std::string message = lastError_.empty() ? sqlite3_errmsg(db_.get()) : lastError_;
    lastError_.clear();
    if (problem_.empty())
      Log::Error("settings: could not " + what + " in '" + path_ + "': " + message +
                     "; changes hold for this session only",
                 kLogContext);
    problem_ = "could not " + what + ": " + message;
    return false;
  }

  const std::string path_;
  mutable std::mutex mutex_;
  // Declared before the statements, so they are finalized before it closes.
  Db db_;
  Statement upsert_, erase_, clear_;
  Entries entries_;
  std::string problem_;  // why the last write failed; empty while saving works
  std::string lastError_;  // SQLite's message of a failed transaction, from before its rollback
};

bool NonEmptyFile(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return !ec && size > 0;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const std::string& path, int busyTimeoutMs) {
  // No folders are made here: a mistyped path should not leave a tree of them behind.
  // Nor is a device or a folder handed to SQLite, which would make its journal beside it.
  if (const std::string problem = PathProblem(path); !problem.empty()) {
    Log::Error("settings: " + problem + "; changes will not be kept", kLogContext);
    return prefs::SessionOnly({}, problem, problem);
  }
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::string moveError;

  // SQLite deletes a WAL it finds next to an empty or missing database. Such a WAL
  // may be all that is left of some earlier file, so a copy is kept. Only a copy:
  // seen from outside SQLite's locks, another process that is creating this file
  // right now shows the same picture (an empty database, its first commits in the
  // WAL), and moving its files away would lose what it has acknowledged.
  if (!NonEmptyFile(path) && NonEmptyFile(path + "-wal")) {
    if (auto kept = CopyWalAside(path, now, moveError))
      Log::Warning("settings: '" + path + "-wal' has no database beside it; kept a copy as '" + *kept + "-wal'",
                   kLogContext);
    else
      Log::Warning("settings: '" + path + "-wal' has no database beside it and could not be copied (" +
                       moveError + "); SQLite may discard it",
                   kLogContext);
  }

  LoadResult loaded = Load(path, busyTimeoutMs);
  const std::string writeFailure = loaded.reason;
  if (loaded.kind == LoadResult::Kind::Unusable && MayStillBeRead(loaded.failedRc) && NonEmptyFile(path)) {
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
      // Commits still in a log would be missed: better no settings than old ones.
      if (access == Access::Immutable && NonEmptyFile(path + "-wal")) break;
      LoadResult readOnly = Load(path, busyTimeoutMs, access);
      if (readOnly.readOnly) {
        loaded = std::move(readOnly);
        break;
      }
    }
  }
  if (loaded.kind == LoadResult::Kind::Ready) return std::make_unique<SqliteStore>(path, std::move(loaded));

  if (loaded.readOnly) {
    Log::Warning("settings: '" + path + "' can only be read here (" + writeFailure +
                     "); its settings were read, but changes will not be kept",
                 kLogContext);
    return prefs::SessionOnly(std::move(loaded.entries), "'" + path + "' can only be read here (" + writeFailure + ")");
  }
  if (loaded.kind == LoadResult::Kind::Unusable) {
    const std::string why = "cannot use '" + path + "' (" + loaded.reason + ")";
    Log::Error("settings: " + why + "; changes will not be kept", kLogContext);
    return prefs::SessionOnly(std::move(loaded.entries), why, why);
  }

  // Damaged or foreign. Closing must not checkpoint its WAL into it: the moved file
  // keeps exactly the bytes it had.
  sqlite3_db_config(loaded.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  loaded.db.reset();
  const Entries salvaged = std::move(loaded.entries);
  auto moved = MoveSettingsFileAside(path, now, moveError);
  if (!moved) {
    const std::string why = "'" + path + "' is not a usable settings file (" + loaded.reason +
                            ") and could not be moved aside (" + moveError + ")";
    Log::Error("settings: " + why + "; changes will not be kept", kLogContext);
    return prefs::SessionOnly(salvaged, why, why);
  }
  Log::Warning("settings: '" + path + "' is not a usable settings file (" + loaded.reason + "); moved it to '" +
                   *moved + "' and started fresh settings",
               kLogContext);
  if (!moveError.empty()) Log::Warning("settings: " + moveError, kLogContext);

  LoadResult fresh = Load(path, busyTimeoutMs);
  if (fresh.kind != LoadResult::Kind::Ready) {
    const std::string why = "cannot create a fresh '" + path + "' (" + fresh.reason + ")";
    Log::Error("settings: " + why + "; changes will not be kept", kLogContext);
    return prefs::SessionOnly(salvaged, why, why);
  }
  auto store = std::make_unique<SqliteStore>(path, std::move(fresh));
  if (!salvaged.empty()) {
    for (const auto& [key, value] : salvaged) store->Put(key, value);
    Log::Warning("settings: carried " + std::to_string(salvaged.size()) + " readable entries over from '" +
                     *moved + "'",
                 kLogContext);
  }
  return store;
}

}  // namespace tv
