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
  void SetInt(const std::string& key, int32_t value) { Put(key, Value{value}); }
  void SetFloat(const std::string& key, float value) { Put(key, Value{value}); }
  void SetString(const std::string& key, std::string value) { Put(key, Value{std::move(value)}); }
  bool HasKey(const std::string& key) const { return Find(key).has_value(); }

  virtual std::optional<Value> Find(const std::string& key) const = 0;
  virtual void Put(const std::string& key, Value value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every key, sorted, for listing tools.
  virtual std::vector<std::string> Keys() const = 0;

  // A store that lives only as long as the object (tests, --prefs :memory:).
  static std::unique_ptr<SettingsStore> InMemory();
  // A store backed by one SQLite file, created (with its folders) when missing, and
  // read whole at open: gets never touch the disk, sets are written through at once.
  // A damaged or foreign file is moved aside (never deleted) with a log line, and a
  // fresh store starts with whatever entries could still be read from it. When the
  // file cannot be written at all (read-only, a folder in the way) the store keeps
  // changes for the session only, with an error in the log; it is never null.
  static std::unique_ptr<SettingsStore> OpenFile(const std::string& path);
  // $XDG_DATA_HOME/trevolant/settings.db, else ~/.local/share/trevolant/settings.db.
  static std::string DefaultPath();
};

}  // namespace tv
