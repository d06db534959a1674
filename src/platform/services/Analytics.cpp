/*
 * Appends events as JSON lines to a local file and checks in the background that the log folder
 * can be used. The check leaves its result in a future, which FrameEnd polls and hands to the
 * stored callback. Logging does not wait for the check: it depends only on the collection switch,
 * the consent flag and a folder being set.
 */
#include "platform/services/Analytics.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/Log.h"

namespace tv {

namespace {

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (const char ch : s) {
    // Unsigned, so that bytes of 0x80 and above, as in UTF-8 text, do not count as negative and
    // fall under the control-character test. They are copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string JsonValue(const AnalyticsField& f) {
  if (const auto* i = std::get_if<int64_t>(&f.value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&f.value)) {
    // JSON has no form for infinity or NaN.
    if (!std::isfinite(*d)) return "null";
    char buf[32];
    // Three decimals are kept: 1520.5 is written as 1520.500.
    std::snprintf(buf, sizeof buf, "%.3f", *d);
    return buf;
  }
  return JsonString(std::get<std::string>(f.value));
}

}  // namespace

const char* DependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

Analytics& Analytics::Of(Engine& engine) {
  if (Analytics* a = engine.service<Analytics>()) return *a;
  return engine.AddOwnedSystem(std::make_unique<Analytics>(), 0);
}

Analytics::~Analytics() {
  // The object is not torn down while a check is running; its callback is not called from here.
  if (pending_.valid()) pending_.wait();
}

DependencyStatus Analytics::CheckFolder(const std::string& folder) {
  if (folder.empty()) return DependencyStatus::UnavailableMissing;
  std::error_code ec;
  // The error code is not looked at: the directory test below decides, whether the folder was just
  // made or already existed.
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) return DependencyStatus::UnavailableMissing;
  // Writable: a probe file is made and removed.
  const std::filesystem::path probe = std::filesystem::path(folder) / ".probe";
  {
    // The inner block closes the probe before it is removed.
    std::ofstream f(probe, std::ios::trunc);
    if (!f || !(f << "ok")) return DependencyStatus::UnavailablePermission;
  }
  std::filesystem::remove(probe, ec);
  return DependencyStatus::Available;
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  if (pending_.valid()) pending_.wait();  // one check at a time; the earlier one's answer still arrives
  // Delivers the earlier answer to its own callback before `done_` is replaced.
  FrameEnd();
  done_ = std::move(done);
#ifdef __EMSCRIPTEN__
  // A page has no worker threads here: the check runs now, its answer still comes at a frame's end.
  std::promise<DependencyStatus> now;
  now.set_value(CheckFolder(folder));
  pending_ = now.get_future();
#else
  pending_ = std::async(std::launch::async, [dir = folder] { return CheckFolder(dir); });
#endif
}

void Analytics::FrameEnd() {
  // A zero wait only polls, so a frame is not held up by a slow disk.
  if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  const DependencyStatus s = pending_.get();
  auto done = std::move(done_);
  // Cleared before the call, so the callback can start another check without its new `done_` being
  // wiped.
  done_ = nullptr;
  if (done) done(s);
}

bool Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsField>& fields) {
  if (!collecting_ || !consentGranted || folder.empty()) return false;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::string line = "{\"time\":" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count()) +
                     ",\"event\":" + JsonString(name);
  for (const AnalyticsField& f : fields) line += "," + JsonString(f.key) + ":" + JsonValue(f);
  line += "}\n";
  std::ofstream out(logPath(), std::ios::app | std::ios::binary);
  // The flush pushes buffered bytes out, so a failed write shows up here and not unnoticed at
  // close.
  if (!out || !out.write(line.data(), static_cast<std::streamsize>(line.size())) || !out.flush()) {
    Log::Warning("analytics: could not write to " + logPath(), "analytics");
    return false;
  }
  return true;
}

}  // namespace tv
