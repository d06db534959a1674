// The settings store on a real file: a set is one write-through commit, a get is a
// lookup in the map loaded at open.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/prefs/SettingsStore.h"

namespace {

// A settings file in a fresh folder under the system temp dir, removed afterwards.
class TempSettingsFile {
 public:
  TempSettingsFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trevolant-bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~TempSettingsFile() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return !dir_.empty(); }
  std::string path() const { return (dir_ / "settings.db").string(); }

 private:
  std::filesystem::path dir_;
};

// The handful of keys a game writes over and over (record, coins, options).
const std::array<std::string, 4> kKeys = {"lanefarer_record", "coins", "volumelevel", "camera_mode"};

void BM_PrefsSet(benchmark::State& state) {
  TempSettingsFile file;
  if (!file.ok()) return state.SkipWithError("no temp dir");
  auto store = tv::SettingsStore::OpenFile(file.path());
  int32_t i = 0;
  for (auto _ : state) {
    store->SetInt(kKeys[static_cast<size_t>(i) % kKeys.size()], i);
    ++i;
  }
}
BENCHMARK(BM_PrefsSet);

void BM_PrefsGet(benchmark::State& state) {
  TempSettingsFile file;
  if (!file.ok()) return state.SkipWithError("no temp dir");
  auto store = tv::SettingsStore::OpenFile(file.path());
  // A realistic file: a hundred other entries around the ones read.
  for (int k = 0; k < 100; ++k) store->SetInt("other_" + std::to_string(k), k);
  for (const std::string& key : kKeys) store->SetInt(key, 1);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(kKeys[i % kKeys.size()]));
    ++i;
  }
}
BENCHMARK(BM_PrefsGet);

}  // namespace
