// The JSON summary a run writes with --report: what tests and measurements read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/FrameTimes.h"

namespace tv::app {

class RunReport {
 public:
  void AddFrameTime(double ms) { frameMs_.Add(ms); }
  void Set(const std::string& key, double value) { numbers_[key] = value; }
  void SetText(const std::string& key, std::string value) { texts_[key] = std::move(value); }

  // Percentile of the frame times in ms (nearest rank), 0 when no frame ran.
  double FramePercentile(double p) const { return frameMs_.Percentile(p); }
  std::string ToJson() const;
  // "-" writes to standard output; false (with a message on stderr) when the file can't be written.
  bool Write(const std::string& path) const;

 private:
  FrameTimes frameMs_;
  std::map<std::string, double> numbers_;
  std::map<std::string, std::string> texts_;
};

// Peak resident memory of this process so far, in MB.
double PeakRssMb();

// The C library's heap: what is allocated and not freed, and what it holds from the
// system (freed blocks it keeps included), in MB; 0 where the library cannot say.
struct HeapFigures {
  double inUseMb = 0, heldMb = 0;
};
HeapFigures Heap();

}  // namespace tv::app
