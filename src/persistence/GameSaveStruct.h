// The cloud record: a snapshot of the stored keys that carry the player's progress.
// Fields in declaration order, which is also their order in the byte form.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tv {

struct GameSaveStruct {
  int32_t bonusstatus = 0;       // always written as 0; ignored when read
  int32_t lanefarer_record = 0;  // coins
  int32_t nitro = 0;             // 1 when unlocked
  int32_t freeride = 0;          // 1 when unlocked
  int32_t slowmotion = 0;        // 1 when unlocked
  std::optional<std::vector<int32_t>> cars;  // "currentcar<i>status" by car id; none on a fresh record
  int32_t selectedcar = 0;       // car id
  int32_t testtrack1 = 0;
  int32_t testtrack2 = 0;

  bool operator==(const GameSaveStruct&) const = default;
};

}  // namespace tv
