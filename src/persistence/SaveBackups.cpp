#include "persistence/SaveBackups.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace tv {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPrefix = "save-before-download-";
constexpr const char* kSuffix = ".bin";
}  // namespace

std::vector<fs::path> ListSaveBackups(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.rfind(kPrefix, 0) == 0 && n.size() > 4 && n.compare(n.size() - 4, 4, kSuffix) == 0) out.push_back(it->path());
  }
  // Names carry the local date and time with seconds, so they sort by age.
  std::sort(out.begin(), out.end());
  return out;
}

fs::path WriteSaveBackup(const fs::path& folder, const std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  // A two-digit count keeps several downloads within one second apart, in order:
  // one past the highest of this second (a gap left by the pruning below is not reused).
  const std::string base = std::string(kPrefix) + stamp + "-";
  int next = 1;
  for (const fs::path& p : ListSaveBackups(folder)) {
    const std::string n = p.filename().string();
    if (n.rfind(base, 0) == 0) next = std::max(next, std::atoi(n.c_str() + base.size()) + 1);
  }
  if (next > 99) {
    error = "too many backups within one second";
    return {};
  }
  char name[96];
  std::snprintf(name, sizeof name, "%s%02d%s", base.c_str(), next, kSuffix);
  const fs::path file = folder / name;
  const fs::path temp = folder / (".tmp-" + file.filename().string());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      error = "cannot write " + temp.string();
      fs::remove(temp, ec);
      return {};
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    error = "cannot write " + file.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return {};
  }
  std::vector<fs::path> all = ListSaveBackups(folder);
  for (size_t i = 0; i + kKeptSaveBackups < all.size(); ++i) fs::remove(all[i], ec);
  return file;
}

}  // namespace tv
