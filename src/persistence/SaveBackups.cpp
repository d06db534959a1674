#include "persistence/SaveBackups.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/core/ReplaceFile.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSuffix = ".bin";

std::string Prefix(const fs::path& store, const std::string& event) {
  return SettingsStore::OwnFileName(store.string(), "save-before-" + event + "-");
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

bool IsSaveBackupName(const fs::path& file) {
  const std::string n = file.filename().string();
  return n.find("save-before-") != std::string::npos && EndsWith(n, kSuffix);
}

std::vector<fs::path> ListSaveBackups(const fs::path& store, const std::string& event) {
  const std::string prefix = Prefix(store, event);
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(store.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.rfind(prefix, 0) == 0 && n.size() > prefix.size() + 4 && EndsWith(n, kSuffix)) out.push_back(it->path());
  }
  // Names carry the local date and time with seconds, so they sort by age.
  std::sort(out.begin(), out.end());
  return out;
}

fs::path WriteSaveBackup(const fs::path& store, const std::string& event, const std::vector<uint8_t>& bytes,
                         std::string& error) {
  const fs::path folder = store.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  // A two-digit count keeps several downloads within one second apart, in order:
  // one past the highest of this second (a gap left by the pruning below is not reused).
  const std::string base = Prefix(store, event) + stamp + "-";
  int next = 1;
  for (const fs::path& p : ListSaveBackups(store, event)) {
    const std::string n = p.filename().string();
    if (n.rfind(base, 0) == 0) next = std::max(next, std::atoi(n.c_str() + base.size()) + 1);
  }
  if (next > 99) {
    error = "too many backups within one second";
    return {};
  }
  char count[12];  // room for any int, though next is 1..99 here
  std::snprintf(count, sizeof count, "%02d", next);
  const fs::path file = folder / (base + count + kSuffix);
  if (!ReplaceFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error)) return {};
  std::vector<fs::path> all = ListSaveBackups(store, event);
  for (size_t i = 0; i + kKeptSaveBackups < all.size(); ++i) fs::remove(all[i], ec);
  return file;
}

}  // namespace tv
