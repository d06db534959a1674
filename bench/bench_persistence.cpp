// The cloud record's codec and the folder service's commit (temporary file,
// flush, rename, folder flush), the work each upload and download does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <numeric>

#include "persistence/Serialization.h"
#include "platform/cloud/FolderSavedGames.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SettingsStore.h"

namespace {

// Only the car list varies in length, so the count passed in sets how large the encoded record
// gets; the other fields stay fixed.
tv::GameSaveStruct RecordWithCars(int cars) {
  tv::GameSaveStruct r;
  r.lanefarer_record = 123456;
  r.nitro = 1;
  r.cars = std::vector<int32_t>(static_cast<size_t>(cars), 1);
  r.selectedcar = 3;
  return r;
}

void BM_SaveRecordEncode(benchmark::State& state) {
  const tv::GameSaveStruct r = RecordWithCars(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tv::EncodeGameSave(r));
}
BENCHMARK(BM_SaveRecordEncode)->Arg(6)->Arg(1000);

void BM_SaveRecordDecode(benchmark::State& state) {
  // Encoding happens once, ahead of the loop, so only decoding is timed; the encoded size then
  // gives the bytes-per-second figure.
  const std::vector<uint8_t> bytes = tv::EncodeGameSave(RecordWithCars(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(tv::DecodeGameSave(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveRecordDecode)->Arg(6)->Arg(1000);

void BM_CloudFolderCommit(benchmark::State& state) {
  // mkdtemp overwrites the six X's in place, so after the call this string holds the real folder
  // name used below.
  std::string pattern = (std::filesystem::temp_directory_path() / "trevolant-bench-cloud-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  tv::Engine engine(tv::SettingsStore::InMemory());
  auto& games = static_cast<tv::FolderSavedGames&>(
      tv::InstallSavedGames(engine, std::make_unique<tv::FolderSavedGames>(pattern)));
  games.Configure({.savedGames = true});
  games.Activate();
  games.SignIn([](bool) {});
  engine.Step(0.016f), engine.Step(0.016f);
  // The folder is new, so nothing was ever saved under this name; value() relies on a record
  // coming back all the same.
  const tv::SavedGameMetadata meta = games.Latest("bench").value();
  // Made ahead of the loop, so creating this folder is not part of the first timed commit.
  std::filesystem::create_directories(std::filesystem::path(pattern) / "bench");
  const std::vector<uint8_t> bytes = tv::EncodeGameSave(RecordWithCars(6));
  int64_t played = 0;
  for (auto _ : state) {
    // The played time grows by a second per round while metadata and bytes stay the same. The
    // engine step after it is timed too.
    games.Commit(meta, {std::chrono::seconds(++played), "bench"}, bytes, [](tv::RequestStatus, tv::SavedGameMetadata) {});
    engine.Step(0.016f);
  }
  // With an error code, a failed clean-up is ignored instead of throwing out of the benchmark.
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_CloudFolderCommit)->Unit(benchmark::kMillisecond);

}  // namespace
