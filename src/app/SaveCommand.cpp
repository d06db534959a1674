/*
 * Checks the arguments, then either writes the store's record to a file or reads and decodes a
 * file. Import and decode share the reading steps, so a bad file is refused before the two part.
 * Import then keeps a fixed order: ask whether the store can be written, keep its present record
 * as a backup, apply the new one. Status 2 means bad arguments, a refused target or an unusable
 * input file; status 1 means the store, the backup or the output file failed.
 */
#include "app/SaveCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "persistence/SaveBackups.h"
#include "persistence/SaveRecordPrefs.h"
#include "persistence/Serialization.h"
#include "platform/core/ReplaceFile.h"
#include "platform/prefs/SettingsStore.h"

namespace tv::app {

namespace {

constexpr const char* kUsage = "usage: trevolant [--prefs FILE] save export FILE | import FILE | decode FILE\n";

// Reads at most kMaxBytes + 1 bytes, so a huge file cannot fill memory. Folders, devices and
// missing paths are turned away first; an empty file succeeds with no bytes and is left to the
// decoder.
bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "not a readable file";
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  // One byte over the decoder's limit is enough for it to refuse the file.
  const size_t keep = static_cast<size_t>(std::min<uintmax_t>(ec ? 0 : size, Serialization::kMaxBytes + 1));
  std::ifstream in(path, std::ios::binary);
  bytes.resize(keep);
  // A stream that failed to open fails here too, as does a file that shrank after it was measured,
  // so a partly filled buffer never reaches the decoder.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(keep))) {
    error = "cannot be read";
    return false;
  }
  return true;
}

void PrintJson(const GameSaveStruct& r, std::ostream& out) {
  out << "{\"bonusstatus\": " << r.bonusstatus << ", \"lanefarer_record\": " << r.lanefarer_record
      << ", \"nitro\": " << r.nitro << ", \"freeride\": " << r.freeride << ", \"slowmotion\": " << r.slowmotion
      << ", \"cars\": ";
  // A record without a car list prints null, which keeps it apart from an empty list, printed as
  // [].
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

// The store's record with every stored car status, even of cars the garage does not list.
GameSaveStruct StoreRecord(const SettingsStore& store, int carCount) {
  // With 5 cars in the garage and 7 stored statuses the count is 7; with 3 stored it is still 5.
  return RecordFromStore(store, std::max(carCount, StoredCarCount(store)));
}

// The length is passed along because the encoded bytes may hold zeros, which would otherwise end
// the text early.
std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

int RunSaveCommand(SettingsStore& store, const std::vector<std::string>& args, const SaveCommandPlace& place,
                   std::ostream& out, std::ostream& err) {
  // The count is tested first, so args[0] and args[1] exist when they are read.
  if (args.size() != 2 || (args[0] != "export" && args[0] != "import" && args[0] != "decode") || args[1].empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& verb = args[0];
  const std::string& file = args[1];
  std::string error;
  if (verb == "export") {
    // An unset refuseTarget refuses nothing; calling an empty std::function would throw.
    if (const std::string refused = place.refuseTarget ? place.refuseTarget(file) : ""; !refused.empty()) {
      err << "trevolant: save export: " << refused << "; it is not replaced (choose another file)\n";
      return 2;
    }
    // An empty record of a store that was never read would pass for a blank backup.
    if (const std::string problem = store.ReadProblem(); !problem.empty()) {
      err << "trevolant: the settings store could not be read (" << problem << "); no record was written\n";
      return 1;
    }
    if (!ReplaceFile(file, Text(EncodeGameSave(StoreRecord(store, place.carCount))), error)) {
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
  // Decode leaves here, before anything that writes to the store.
  if (verb == "decode") {
    PrintJson(*decoded.record, out);
    return 0;
  }
  // Asked before the backup is made, so a store known to be unwritable does not gain a backup for
  // an import that cannot happen.
  if (const std::string problem = store.SaveProblem(); !problem.empty()) {
    err << "trevolant: the settings store cannot be written (" << problem << "); nothing was imported\n";
    return 1;
  }
  std::string kept;
  if (!place.backupStore.empty()) {
    const auto backup = WriteSaveBackup(place.backupStore, "import", EncodeGameSave(StoreRecord(store, place.carCount)), error);
    if (backup.empty()) {
      err << "trevolant: the progress an import would replace could not be kept (" << error
          << "); nothing was imported\n";
      return 1;
    }
    kept = "; the progress it replaced is kept in " + backup.string();
  }
  // The write can fail even though the earlier check passed, so the store is asked again for the
  // reason.
  if (!ApplyRecord(store, *decoded.record, place.carCount)) {
    err << "trevolant: the settings store could not be written (" << store.SaveProblem() << "); nothing was imported\n";
    return 1;
  }
  out << "applied " << file << " to the settings store" << kept << "\n";
  return 0;
}

}  // namespace tv::app
