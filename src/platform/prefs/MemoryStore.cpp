// The store that lives only in memory: tests, --prefs :memory:, and the fallback
// when the settings file cannot be used at all.
#include <mutex>

#include "platform/prefs/Entries.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {

namespace {

// One mutex guards the map, so each override works on a consistent set of entries. What tells the
// two uses apart is unsavedReason_: default-constructed it is empty and sets report success, while
// SessionOnly() fills it and the same sets report failure.
class MemoryStore final : public SettingsStore {
 public:
  MemoryStore() = default;
  MemoryStore(prefs::Entries entries, std::string unsavedReason, std::string unreadReason)
      : unsavedReason_(std::move(unsavedReason)), unreadReason_(std::move(unreadReason)), entries_(std::move(entries)) {}

  std::optional<Value> Find(const std::string& key) const override {
    std::lock_guard lock(mutex_);
    return prefs::FindEntry(entries_, key);
  }

  bool Put(const std::string& key, Value value) override {
    std::lock_guard lock(mutex_);
    // Stored before the result is decided, so even a set that returns false is seen by the next
    // Find().
    entries_[key] = std::move(value);
    return unsavedReason_.empty();
  }

  bool PutAll(const std::vector<std::pair<std::string, Value>>& entries) override {
    std::lock_guard lock(mutex_);
    // In list order, so a key given twice ends with its later value.
    for (const auto& [key, value] : entries) entries_[key] = value;
    return unsavedReason_.empty();
  }

  void DeleteKey(const std::string& key) override {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
  }

  void DeleteAll() override {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

  std::vector<std::string> Keys() const override {
    std::lock_guard lock(mutex_);
    return prefs::KeysOf(entries_);
  }

  // Neither reason changes after construction, so both are returned without the lock.
  std::string SaveProblem() const override { return unsavedReason_; }
  std::string ReadProblem() const override { return unreadReason_; }

 private:
  const std::string unsavedReason_;
  const std::string unreadReason_;
  // The played-time timer saves from its worker thread while the game reads.
  mutable std::mutex mutex_;
  prefs::Entries entries_;
};

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::InMemory() { return std::make_unique<MemoryStore>(); }

// An empty `reason` would make the store claim that its sets were saved.
std::unique_ptr<SettingsStore> prefs::SessionOnly(Entries entries, std::string reason, std::string readProblem) {
  return std::make_unique<MemoryStore>(std::move(entries), std::move(reason), std::move(readProblem));
}

}  // namespace tv
