/*
 * Moves a save record between the settings store and a file, or prints one. RunSaveCommand checks
 * the arguments first. Export has its own path: the record is built from the store, encoded and
 * handed to WriteWhole. Import and decode share ReadWhole and DecodeGameSave and part only once a
 * record exists, so the store is not touched by a file that fails to decode. Status 2 means bad
 * arguments or input, 1 a failed write.
 */
#include "app/SaveCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "persistence/SaveRecordPrefs.h"
#include "persistence/Serialization.h"
#include "platform/core/Log.h"
#include "platform/prefs/SettingsStore.h"

namespace tv::app {

namespace {

constexpr const char* kUsage = "usage: trevolant [--prefs FILE] save export FILE | import FILE | decode FILE\n";

bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "not a readable file";
    return false;
  }
  // On failure file_size returns the largest value of its type, so the error code is tested below
  // and the size then counts as 0.
  const auto size = std::filesystem::file_size(path, ec);
  // One byte over the decoder's limit is enough for it to refuse the file.
  const size_t keep = static_cast<size_t>(std::min<uintmax_t>(ec ? 0 : size, Serialization::kMaxBytes + 1));
  std::ifstream in(path, std::ios::binary);
  bytes.resize(keep);
  // A read that gets fewer than `keep` bytes sets the fail state, and so does a failed open, so
  // both end here.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(keep))) {
    error = "cannot be read";
    return false;
  }
  return true;
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  const std::filesystem::path target(path);
  // The temporary file sits in the target's own directory, so the rename stays within one file
  // system. "save.bin" is written as ".save.bin.tmp" first, and a failed write leaves the old
  // target as it was.
  const std::filesystem::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out errors held back by buffering, such as a full disk.
    out.flush();
    if (!out) {
      error = "cannot be written";
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    // The message is taken before the clean-up, because remove overwrites `ec`.
    error = ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

void PrintJson(const GameSaveStruct& r, std::ostream& out) {
  out << "{\"bonusstatus\": " << r.bonusstatus << ", \"lanefarer_record\": " << r.lanefarer_record
      << ", \"nitro\": " << r.nitro << ", \"freeride\": " << r.freeride << ", \"slowmotion\": " << r.slowmotion
      << ", \"cars\": ";
  // An absent list prints as null and an empty one as [], so the two can be told apart.
  if (!r.cars) {
    out << "null";
  } else {
    out << "[";
    for (size_t i = 0; i < r.cars->size(); ++i) out << (i ? ", " : "") << (*r.cars)[i];
    out << "]";
  }
  out << ", \"selectedcar\": " << r.selectedcar << ", \"testtrack1\": " << r.testtrack1
      << ", \"testtrack2\": " << r.testtrack2 << "}\n";
}

}  // namespace

int RunSaveCommand(SettingsStore& store, const std::vector<std::string>& args, int carCount, std::ostream& out,
                   std::ostream& err) {
  if (args.size() != 2 || (args[0] != "export" && args[0] != "import" && args[0] != "decode") || args[1].empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& verb = args[0];
  const std::string& file = args[1];
  std::string error;
  if (verb == "export") {
    // The larger count wins: with 10 cars in the garage's list and 12 stored, the record is built
    // for 12.
    const GameSaveStruct record = RecordFromStore(store, std::max(carCount, StoredCarCount(store)));
    if (!WriteWhole(file, EncodeGameSave(record), error)) {
      err << "trevolant: " << file << ": " << error << "\n";
      return 1;
    }
    out << "wrote the record of the settings store to " << file << "\n";
    return 0;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWhole(file, bytes, error)) {
    err << "trevolant: " << file << ": " << error << "\n";
    return 2;
  }
  const DecodedGameSave decoded = DecodeGameSave(bytes);
  if (!decoded.record) {
    err << "trevolant: " << file << " is not a save record: " << decoded.error << "\n";
    return 2;
  }
  if (verb == "decode") {
    PrintJson(*decoded.record, out);
    return 0;
  }
  // Failed store writes are noticed through the log's error count. It is compared with its value
  // just before, since earlier errors may already be counted.
  const uint64_t errorsBefore = Log::ErrorCount();
  ApplyRecord(store, *decoded.record);
  if (Log::ErrorCount() != errorsBefore) {
    err << "trevolant: the settings store could not be written; the record was not applied in full\n";
    return 1;
  }
  out << "applied " << file << " to the settings store\n";
  return 0;
}

}  // namespace tv::app
