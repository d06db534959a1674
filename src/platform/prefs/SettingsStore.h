// The settings store: the game's one local persistence, a key-value store of 32-bit
// ints, 32-bit floats and strings under case-sensitive keys.
//
//   auto store = SettingsStore::OpenFile("/home/me/.local/share/trevolant/settings.db");
//   store->SetInt("lanefarer_record", 1200);       // on disk when the call returns
//   int coins = store->GetInt("lanefarer_record");  // 0 when absent
//   float v = store->GetFloat("volumelevel", 0.5f); // the reader's default when absent
//
// A key read with another type than it was last written with reads as the default.
// Every set is written through at once and survives a crash of the process.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tv {

class SettingsStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  virtual ~SettingsStore() = default;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  // Each set returns whether the value was saved; the value holds for the session either way.
  bool SetInt(const std::string& key, int32_t value) { return Put(key, Value{value}); }
  bool SetFloat(const std::string& key, float value) { return Put(key, Value{value}); }
  bool SetString(const std::string& key, std::string value) { return Put(key, Value{std::move(value)}); }
  bool HasKey(const std::string& key) const { return Find(key).has_value(); }

  virtual std::optional<Value> Find(const std::string& key) const = 0;
  // Sets the value in memory and saves it; false when saving failed (after a retry).
  virtual bool Put(const std::string& key, Value value) = 0;
  // Sets every entry in memory and saves them in one transaction, so the file gets all
  // of them or none (a kill or a full disk halfway leaves it as it was); in order, so a
  // key given twice keeps its last value. False when saving failed (after a retry).
  virtual bool PutAll(const std::vector<std::pair<std::string, Value>>& entries) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every key, sorted, for listing tools.
  virtual std::vector<std::string> Keys() const = 0;
  // Why changes are not being kept, empty while they are: the file could only be
  // opened for reading, could not be used at all, or its last write failed.
  virtual std::string SaveProblem() const { return {}; }
  // Why the stored settings could not be read, empty when they were (or the file is
  // new): the file could not be used at all, or was damaged and could not be moved
  // aside. The values are then not the player's, and nothing should be made of them.
  virtual std::string ReadProblem() const { return {}; }

  // A store that lives only as long as the object (tests, --prefs :memory:).
  static std::unique_ptr<SettingsStore> InMemory();
  // A store backed by one SQLite file, created when missing (its folder must exist),
  // and read whole at open: gets never touch the disk, sets are written through at
  // once. Several processes may create and use one file at the same time; a lock
  // held by another is waited for up to `busyTimeoutMs`. A damaged or foreign file is
  // moved aside (never deleted) with a log line, and a fresh store starts with
  // whatever entries could still be read from it. A file that can only be read is
  // read, and changes hold for the session only; so is one that cannot be written
  // (a full disk). A path that cannot be used at all (a folder in the way, no such
  // folder) gives an empty session store that says so through ReadProblem(). All of
  // them say so in the log and through SaveProblem(); the result is never null.
  static constexpr int kDefaultBusyTimeoutMs = 5000;
  static std::unique_ptr<SettingsStore> OpenFile(const std::string& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
  // Why `path` cannot be a settings file, empty when it can: it must name a regular
  // file, or a new one in a folder that exists, with room in its name for the
  // journal SQLite keeps beside it. OpenFile touches no path this refuses.
  static std::string PathProblem(const std::string& path);
  // The name of a file that belongs to the settings file `path` and sits in a folder
  // that several stores may share (record backups, the event log): "<name>-" + `base`,
  // and `base` alone for a file named settings.db, as earlier versions named them.
  static std::string OwnFileName(const std::string& path, const std::string& base);
  // $XDG_DATA_HOME/trevolant/settings.db, else ~/.local/share/trevolant/settings.db.
  static std::string DefaultPath();
};

}  // namespace tv
