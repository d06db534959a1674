// Fuzz target for the save record decoder (built and run by scripts/fuzz-save-record,
// never part of the normal build). Any crash, sanitizer report or broken round
// trip stops the run with the input that caused it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "persistence/Serialization.h"
#include "persistence/nrbf/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const tv::nrbf::ReadResult graph = tv::nrbf::ReadGraph(bytes);
  if (!graph.graph && graph.error.empty()) __builtin_trap();  // a failure must say why
  const tv::DecodedGameSave decoded = tv::DecodeGameSave(bytes);
  if (!decoded.record) {
    if (decoded.error.empty()) __builtin_trap();
    return 0;
  }
  // What decodes must encode and decode again to the same record.
  const tv::DecodedGameSave again = tv::DecodeGameSave(tv::EncodeGameSave(*decoded.record));
  if (!again.record || !(*again.record == *decoded.record)) __builtin_trap();
  return 0;
}
