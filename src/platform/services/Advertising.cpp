/*
 * Loads a rewarded ad by trying the ready adapters in turn, and carries their reports back to the
 * ad's events. An adapter reports to a relay, which posts a call to the service; FrameEnd runs the
 * posted calls, so listeners run there and not inside the adapter's call. `ready_` is shared by
 * the service and its ads: Initialize fills it, so a Load before that finds no adapter and fails.
 */
#include "platform/services/Advertising.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace tv {

// Hands an adapter's reports to the ad's events on the main thread, and lets a
// load fall through to the next adapter when one has no ad.
class RewardedAd::Relay : public RewardedCallbacks {
 public:
  Relay(RewardedAd& ad, size_t adapterIndex)
      : service_(&ad.service_), ad_(&ad), alive_(ad.alive_), index_(adapterIndex) {}
  void Loaded() override {
    Post([](RewardedAd& a, size_t i) {
      if (i >= a.service_.ready_.size()) return;  // the service was set up again meanwhile
      a.loaded_ = true;
      a.filledBy_ = a.service_.ready_[i];
      a.onLoaded.Invoke();
    });
  }
  void FailedToLoad(const std::string& why) override {
    Post([why](RewardedAd& a, size_t i) {
      // With two ready adapters, a failure from index 0 starts a load at index 1, under a new
      // relay that carries that index. A failure from index 1 has no successor and reaches the
      // listeners.
      if (i + 1 < a.service_.ready_.size()) {  // the next adapter may have one
        a.relay_ = std::make_shared<Relay>(a, i + 1);
        a.service_.ready_[i + 1]->LoadRewarded(a.unitId_, a.request_, a.relay_);
        return;
      }
      a.onFailedToLoad.Invoke(why);
    });
  }
  void Opening() override {
    Post([](RewardedAd& a, size_t) {
      a.loaded_ = false;
      a.onOpening.Invoke();
    });
  }
  void FailedToShow(const std::string& message) override {
    Post([message](RewardedAd& a, size_t) { a.onFailedToShow.Invoke(message); });
  }
  void Impression() override {
    Post([](RewardedAd& a, size_t) { a.onImpression.Invoke(); });
  }
  void EarnedReward() override {
    Post([](RewardedAd& a, size_t) { a.onEarnedReward.Invoke(); });
  }
  void Closed() override {
    Post([](RewardedAd& a, size_t) { a.onClosed.Invoke(); });
  }

 private:
  template <class F>
  void Post(F f) {
    // The token is weak, so an adapter that still holds the relay does not keep the ad's token
    // alive.
    std::weak_ptr<bool> alive = alive_;
    RewardedAd* ad = ad_;
    const size_t index = index_;
    service_->Post([alive, ad, index, f] {
      if (alive.lock()) f(*ad, index);  // an ad that is gone hears nothing
    });
  }
  AdvertisingService* service_;  // outlives every ad
  RewardedAd* ad_;                // only used while alive_ holds
  std::weak_ptr<bool> alive_;
  size_t index_;
};

void RewardedAd::Load(const AdRequest& request) {
  request_ = request;
  loaded_ = false;
  if (service_.ready_.empty()) {
    // The failure is posted too, so a listener is not called from inside Load.
    service_.Post([alive = std::weak_ptr<bool>(alive_), this] {
      if (alive.lock()) onFailedToLoad.Invoke("no adapter is initialised");
    });
    return;
  }
  relay_ = std::make_shared<Relay>(*this, 0);
  service_.ready_[0]->LoadRewarded(unitId_, request_, relay_);
}

void RewardedAd::Show() {
  if (!loaded_ || !filledBy_) return;
  loaded_ = false;  // an ad shows once, even when asked twice before its opening arrives
  filledBy_->ShowRewarded(relay_);
}

AdvertisingService& AdvertisingService::Of(Engine& engine) {
  if (AdvertisingService* a = engine.service<AdvertisingService>()) return *a;
  return engine.AddOwnedSystem(std::make_unique<AdvertisingService>(engine), 0);
}

void AdvertisingService::AddAdapter(std::unique_ptr<AdAdapter> adapter) { adapters_.push_back(std::move(adapter)); }

AdAdapter* AdvertisingService::FindAdapter(const std::string& name) const {
  for (const auto& a : adapters_)
    if (a->name() == name) return a.get();
  return nullptr;
}

void AdvertisingService::Initialize(std::function<void(const AdapterStatusMap&)> done) {
  AdapterStatusMap states;
  // Rebuilt in the order the adapters were added, which is the order loads try them. If the second
  // of three fails, index 1 is the third adapter.
  ready_.clear();
  for (const auto& a : adapters_) {
    const bool ok = a->Initialize(engine_);
    states[a->name()] = ok ? AdapterState::Initialized : AdapterState::NotReady;
    if (ok) {
      ready_.push_back(a.get());
      // Passes on a volume that was set before this adapter was added.
      a->SetAppVolume(appVolume_);
    }
  }
  initialized_ = true;
  Post([states, done = std::move(done)] {
    if (done) done(states);
  });
}

void AdvertisingService::SetMetaData(const std::string& key, bool value) {
  for (const auto& a : adapters_) a->SetMetaData(key, value);
}

void AdvertisingService::SetAppVolume(float volume) {
  appVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (const auto& a : adapters_) a->SetAppVolume(appVolume_);
}

std::unique_ptr<RewardedAd> AdvertisingService::CreateRewardedAd(const std::string& unitId) {
  // The constructor is private to RewardedAd and its friends, so make_unique cannot call it.
  return std::unique_ptr<RewardedAd>(new RewardedAd(*this, unitId));
}

void AdvertisingService::Post(std::function<void()> call) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(call));
}

void AdvertisingService::FrameEnd() {
  std::vector<std::function<void()>> calls;
  {
    // The lock covers only the swap. The mutex is not recursive, so a call that posts again would
    // block if it ran under the lock.
    std::lock_guard lock(postMutex_);
    calls.swap(posted_);
  }
  for (auto& c : calls) c();  // may post more: those run next frame
}

}  // namespace tv
