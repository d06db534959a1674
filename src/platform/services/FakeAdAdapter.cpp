/*
 * Answers ad calls synchronously from its script flags: a load reports back before LoadRewarded
 * returns, while a successful show stays open until FinishShow.
 */
#include "platform/services/FakeAdAdapter.h"

namespace tv {

void FakeAdAdapter::LoadRewarded(const std::string&, const AdRequest& request,
                                 std::shared_ptr<RewardedCallbacks> callbacks) {
  requests.push_back(request);
  if (failLoad)
    callbacks->FailedToLoad("no fill");
  else
    callbacks->Loaded();
}

void FakeAdAdapter::ShowRewarded(const std::shared_ptr<RewardedCallbacks>& callbacks) {
  ++shows;
  if (failShow) {
    callbacks->FailedToShow(showError);
    return;
  }
  callbacks->Opening();
  callbacks->Impression();
  showing_ = callbacks;
}

void FakeAdAdapter::FinishShow(bool watched) {
  if (!showing_) return;
  // Moving empties showing_ before the callbacks run, so a repeated FinishShow does nothing.
  std::shared_ptr<RewardedCallbacks> c = std::move(showing_);
  if (watched) c->EarnedReward();
  c->Closed();
}

}  // namespace tv
