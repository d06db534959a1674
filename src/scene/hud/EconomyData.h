// The shop's prices, read from <data>/economy.toml; what cannot be read keeps the
// defaults below (the same values the file ships with).
#pragma once

#include <cstdint>
#include <string>

namespace tv::scene {

struct EconomyData {
  int32_t slowmotionPrice = 15000;  // coins, >= 0
  int32_t nitroPrice = 25000;       // coins, >= 0
  int32_t freeridePrice = 50000;    // coins, >= 0
};

EconomyData LoadEconomyData(const std::string& dataDir);

}  // namespace tv::scene
