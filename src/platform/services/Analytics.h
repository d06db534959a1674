// The analytics service: a local event log, one JSON object per line in
// `folder`/`fileName`. Its dependency is the log folder: the check (made on a
// worker thread, reported on the main thread) creates it if it can and reports
// whether it can be written. Events are written only while collection is enabled
// and the player's consent allows it.
//
//   Analytics& a = Analytics::Of(engine);
//   a.folder = "/home/me/.local/share/trevolant/analytics";
//   a.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
//     if (s == DependencyStatus::Available) a.SetAnalyticsCollectionEnabled(true);
//   });
//   a.consentGranted = true;
//   a.LogEvent("run_ended", {{"distance", 1520.5}, {"coins", 1520}});
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Engine.h"

namespace tv {

enum class DependencyStatus { Available, UnavailableMissing, UnavailablePermission, UnavailableOther };
const char* DependencyStatusName(DependencyStatus s);

struct AnalyticsField {
  std::string key;
  std::variant<int64_t, double, std::string> value;
  AnalyticsField(std::string k, int v) : key(std::move(k)), value(static_cast<int64_t>(v)) {}
  AnalyticsField(std::string k, int64_t v) : key(std::move(k)), value(v) {}
  AnalyticsField(std::string k, double v) : key(std::move(k)), value(v) {}
  AnalyticsField(std::string k, float v) : key(std::move(k)), value(static_cast<double>(v)) {}
  AnalyticsField(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
  AnalyticsField(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
};

class Analytics : public EngineSystem {
 public:
  static Analytics& Of(Engine& engine);

  std::string folder;            // where the log goes; empty: nowhere (the check fails)
  std::string fileName = "events.jsonl";
  bool consentGranted = false;   // set from the player's answer

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  void SetAnalyticsCollectionEnabled(bool on) { collecting_ = on; }
  bool collecting() const { return collecting_; }
  // Appends one line; false (and nothing written) without collection or consent, or
  // when the write fails (which is logged).
  bool LogEvent(const std::string& name, const std::vector<AnalyticsField>& fields = {});
  std::string logPath() const { return folder.empty() ? std::string() : folder + "/" + fileName; }

  void FrameEnd() override;
  ~Analytics() override;

  // The folder check itself, as the worker runs it.
  static DependencyStatus CheckFolder(const std::string& folder);

 private:
  bool collecting_ = false;
  std::future<DependencyStatus> pending_;
  std::function<void(DependencyStatus)> done_;
};

}  // namespace tv
