// The program-wide allocation counter (operator new is replaced in bench_traffic.cpp):
// switch `gCounting` on around a measured section and read `gNewCalls`.
#pragma once

#include <atomic>
#include <cstdint>

namespace bench {
extern std::atomic<bool> gCounting;
extern std::atomic<uint64_t> gNewCalls;
}  // namespace bench
