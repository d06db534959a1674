// The advertising service: adapters that serve ads, consent metadata for them, the
// application volume, ad requests, and rewarded ads with their events. Adapters may
// finish their work at any time; every event reaches its listeners on the main
// thread, at the end of a frame.
//
//   AdvertisingService& ads = AdvertisingService::Of(engine);
//   ads.AddAdapter(std::make_unique<HouseAdAdapter>(...));
//   ads.Initialize([](const AdapterStatusMap& states) { ... });
//   auto ad = ads.CreateRewardedAd("house-rewarded");
//   ad->onLoaded.AddListener([] { ... });
//   ad->Load(AdRequest{});         // AdRequest{{{"npa", "1"}}} for non-personalised ads
//   if (ad->IsLoaded()) ad->Show();
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiEvent.h"

namespace tv {

enum class AdapterState { NotReady, Initialized };
using AdapterStatusMap = std::map<std::string, AdapterState>;

struct AdRequest {
  std::map<std::string, std::string> extras;  // "npa" = "1": no personalisation
  bool nonPersonalized() const {
    auto it = extras.find("npa");
    return it != extras.end() && it->second == "1";
  }
};

class AdvertisingService;

// What an adapter reports back about one rewarded ad; safe to call from any thread.
class RewardedCallbacks {
 public:
  virtual ~RewardedCallbacks() = default;
  virtual void Loaded() = 0;
  virtual void FailedToLoad(const std::string& why) = 0;
  virtual void Opening() = 0;
  virtual void FailedToShow(const std::string& message) = 0;
  virtual void Impression() = 0;
  virtual void EarnedReward() = 0;
  virtual void Closed() = 0;
};

class AdAdapter {
 public:
  virtual ~AdAdapter() = default;
  virtual std::string name() const = 0;
  // True when the adapter can serve ads.
  virtual bool Initialize(Engine& engine) = 0;
  virtual void SetMetaData(const std::string& /*key*/, bool /*value*/) {}
  virtual void SetAppVolume(float /*volume*/) {}
  // Starts loading; reports Loaded or FailedToLoad on `callbacks`.
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                            std::shared_ptr<RewardedCallbacks> callbacks) = 0;
  // Shows what was loaded: Opening, Impression, then EarnedReward (if watched) and
  // Closed, or FailedToShow.
  virtual void ShowRewarded(const std::shared_ptr<RewardedCallbacks>& callbacks) = 0;
};

class RewardedAd {
 public:
  UiEvent<> onLoaded, onOpening, onImpression, onEarnedReward, onClosed;
  UiEvent<std::string> onFailedToLoad, onFailedToShow;

  void Load(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  // Shows the loaded ad; does nothing when none is loaded.
  void Show();
  const std::string& unitId() const { return unitId_; }

 private:
  friend class AdvertisingService;
  class Relay;
  RewardedAd(AdvertisingService& service, std::string unitId) : service_(service), unitId_(std::move(unitId)) {}
  AdvertisingService& service_;
  std::string unitId_;
  AdRequest request_;
  AdAdapter* filledBy_ = nullptr;
  std::shared_ptr<RewardedCallbacks> relay_;
  bool loaded_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AdvertisingService : public EngineSystem {
 public:
  static AdvertisingService& Of(Engine& engine);
  explicit AdvertisingService(Engine& engine) : engine_(engine) {}

  void AddAdapter(std::unique_ptr<AdAdapter> adapter);
  AdAdapter* FindAdapter(const std::string& name) const;
  // Initialises every adapter; `done` gets each adapter's state (on the main thread).
  void Initialize(std::function<void(const AdapterStatusMap&)> done);
  bool initialized() const { return initialized_; }
  void SetMetaData(const std::string& key, bool value);
  void SetAppVolume(float volume);  // 0..1
  float appVolume() const { return appVolume_; }
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId);

  // Runs `call` on the main thread at the end of this or the next frame.
  void Post(std::function<void()> call);
  void FrameEnd() override;

  Engine& engine() const { return engine_; }

 private:
  friend class RewardedAd;
  Engine& engine_;
  std::vector<std::unique_ptr<AdAdapter>> adapters_;
  std::vector<AdAdapter*> ready_;
  bool initialized_ = false;
  float appVolume_ = 1;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace tv
