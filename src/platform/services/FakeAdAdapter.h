// An adapter for tests that does what it is told: initialise or not, fill or fail a
// load, fail a show, and finish a show (reward, close) when the test says so.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Advertising.h"

namespace tv {

class FakeAdAdapter : public AdAdapter {
 public:
  explicit FakeAdAdapter(std::string name = "fake") : name_(std::move(name)) {}

  // Script.
  bool initializes = true;
  bool failLoad = false;
  bool failShow = false;
  std::string showError = "the ad could not be shown";

  // What it saw.
  std::vector<AdRequest> requests;
  std::map<std::string, bool> metaData;
  float appVolume = -1;
  int shows = 0;

  // Ends the show now running: the reward (when `watched`), then the close.
  void FinishShow(bool watched = true);
  bool showing() const { return static_cast<bool>(showing_); }

  std::string name() const override { return name_; }
  bool Initialize(Engine&) override { return initializes; }
  void SetMetaData(const std::string& key, bool value) override { metaData[key] = value; }
  void SetAppVolume(float v) override { appVolume = v; }
  void LoadRewarded(const std::string& unitId, const AdRequest& request,
                    std::shared_ptr<RewardedCallbacks> callbacks) override;
  void ShowRewarded(const std::shared_ptr<RewardedCallbacks>& callbacks) override;

 private:
  std::string name_;
  std::shared_ptr<RewardedCallbacks> showing_;
};

}  // namespace tv
