/*
 * Builds the run's JSON report and reads the process's memory use from the system. ToJson gathers
 * the collected numbers, texts and frame-time percentiles as ready-made JSON values, and Write
 * sends the result to standard output or a file.
 */
#include "app/RunReport.h"

#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "platform/core/ReplaceFile.h"

namespace tv::app {

namespace {
// Bytes from 0x80 up pass through as they are, so UTF-8 text survives; the unsigned cast keeps
// them from counting as control characters where char is signed.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out;
}

// JSON has no NaN or infinity, so those become null. Whole values print without decimals: 600
// gives 600, while 16.66667 gives 16.6667.
std::string Number(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[40];
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}
}  // namespace

std::string RunReport::ToJson() const {
  std::ostringstream out;
  out << "{\n";
  // The map sorts the keys and lets a later write win: a text replaces a number of the same key,
  // and the percentiles replace both.
  std::map<std::string, std::string> fields;
  for (const auto& [k, v] : numbers_) fields[k] = Number(v);
  for (const auto& [k, v] : texts_) fields[k] = "\"" + Escape(v) + "\"";
  fields["frame_ms_p50"] = Number(FramePercentile(50));
  fields["frame_ms_p95"] = Number(FramePercentile(95));
  fields["frame_ms_p99"] = Number(FramePercentile(99));
  bool first = true;
  for (const auto& [k, v] : fields) {
    if (!first) out << ",\n";
    first = false;
    out << "  \"" << Escape(k) << "\": " << v;
  }
  out << "\n}\n";
  return out.str();
}

bool RunReport::Write(const std::string& path) const {
  const std::string json = ToJson();
  if (path == "-") {
    std::cout << json << std::flush;
    return true;
  }
  // Replaced whole: a second signal while it is written must not leave half a
  // report, nor take the last one.
  std::string error;
  if (!ReplaceFile(path, json, error)) {
    std::cerr << "trevolant: cannot write the report to '" << path << "': " << error << "\n";
    return false;
  }
  return true;
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

HeapFigures Heap() {
  HeapFigures h;
#if defined(__GLIBC__)
  // uordblks and arena leave out blocks the allocator mapped on their own; hblkhd counts those, so
  // it is added to both figures.
  const struct mallinfo2 m = mallinfo2();
  h.inUseMb = static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
  h.heldMb = static_cast<double>(m.arena + m.hblkhd) / (1024.0 * 1024.0);
#endif
  return h;
}

}  // namespace tv::app
