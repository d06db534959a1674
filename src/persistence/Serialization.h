// The cloud record's byte form: the record's object graph as a binary object
// stream, laid out the way the standard binary formatter lays out a class of this
// name and these fields declared in the library "Assembly-CSharp", so the bytes
// pass both ways between this game and such a program.
//
//   std::vector<uint8_t> bytes = Serialization().serialization(record);
//   GameSaveStruct back = Serialization().deserialization(bytes);
//   if (Serialization::dataIsNull) Log::Warning("cloud record: " + Serialization::error);
//
// Decoding never throws: a damaged, foreign or empty stream sets dataIsNull and
// error and yields a fresh record (all zero, no cars).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/GameSaveStruct.h"

namespace tv {

class Serialization {
 public:
  std::vector<uint8_t> serialization(const GameSaveStruct& newData);
  GameSaveStruct deserialization(std::span<const uint8_t> data);

  static inline bool dataIsNull = false;  // the last decoding failed
  static inline std::string error;        // why the last failed decoding failed

  static constexpr const char* kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr size_t kMaxBytes = 4u << 20;  // far above any real record (a car is 4 bytes)
  // A garage has at most a hundred cars; a record with far more is no game's.
  static constexpr int32_t kMaxCars = 4096;
};

// The same codec without the shared statics, for tools.
std::vector<uint8_t> EncodeGameSave(const GameSaveStruct& record);
struct DecodedGameSave {
  std::optional<GameSaveStruct> record;  // empty on failure
  std::string error;
};
DecodedGameSave DecodeGameSave(std::span<const uint8_t> data);

}  // namespace tv
