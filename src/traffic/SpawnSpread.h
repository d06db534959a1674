// Where the spawner puts the slots of a lane and which neighbour lanes they may take.
#pragma once

namespace tv::SpawnSpread {

inline constexpr float kPlayerClearance = 30;  // world units around the player kept free at start
inline constexpr float kQueueStart = 15;       // cars moved out of it line up from P − 15 ...
inline constexpr float kQueueStep = 7;         // ... at 7-unit steps

// Length of the stretch holding one car: 2 × distance / n (n >= 1).
constexpr float Spacing(float distance, int n) { return 2.0f * distance / static_cast<float>(n); }

// z of car k (1..n) with random offset r in [0, spacing], around player z P.
constexpr float SlotZ(float P, float distance, float spacing, int k, float r, bool backward) {
  const float kk = static_cast<float>(k);
  return backward ? P - distance + spacing * kk + r : P + distance - spacing * kk - r;
}

// A car within the clearance (ends included) moves behind the player: P − 15 − 7k.
constexpr float ClearOfPlayer(float z, float P, int k) {
  if (z >= P - kPlayerClearance && z <= P + kPlayerClearance) return P - kQueueStart - kQueueStep * static_cast<float>(k);
  return z;
}

// Neighbour lane indices: for a forward lane i + 1 is its left and i − 1 its right;
// an oncoming lane mirrors that. -1 when the side is not allowed or has no lane.
struct Neighbours {
  int left = -1;
  int right = -1;
};
constexpr Neighbours NeighbourLanes(int i, int laneCount, bool backward, bool canTurnLeft, bool canTurnRight) {
  const int l = backward ? i - 1 : i + 1;
  const int r = backward ? i + 1 : i - 1;
  Neighbours out;
  if (canTurnLeft && l >= 0 && l < laneCount) out.left = l;
  if (canTurnRight && r >= 0 && r < laneCount) out.right = r;
  return out;
}

}  // namespace tv::SpawnSpread
