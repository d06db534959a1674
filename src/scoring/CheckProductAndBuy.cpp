/*
 * Runs one buy button of the shop. Setup finds the button's parts and copies the prices from the
 * panel above it, then CheckProduct turns the stored ownership into what the button shows. A click
 * tries the purchase and checks again, and Update repeats the check when a points refresh is due.
 * Both paths get the store key and price from Select, so they agree on the product.
 */
#include "scoring/CheckProductAndBuy.h"

#include "car/dashboard/FlatOdometer.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "platform/services/Analytics.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/Progress.h"
#include "scoring/ProductCheckerReference.h"

namespace tv {

void CheckProductAndBuy::Setup() {
  thisButton = GetComponent<Button>();
  Transform* priceChild = transform().Find("price");
  // Both children are optional, so every later use tests for null.
  price = priceChild ? &priceChild->gameObject() : nullptr;
  elementPrice = priceChild ? priceChild->gameObject().GetComponent<Text>() : nullptr;
  Transform* unlockedChild = transform().Find("unlocked");
  unlocked = unlockedChild ? &unlockedChild->gameObject() : nullptr;

  productChecker = GetComponentInParent<ProductCheckerReference>();
  if (productChecker) {
    slowmotionPrice = productChecker->slowmotionPrice;
    nitroPrice = productChecker->nitroPrice;
    freeridePrice = productChecker->freeridePrice;
    noMoneyMenu = productChecker->noMoneyMenu;
    shopMenu = productChecker->shopMenu;
  } else {
    Log::Warning("shop: buy button without a shop panel above it", name());
  }
  // Must come after the prices are copied, because it writes the cost into the label.
  CheckProduct();
}

// On an unknown product number both callers return early, so nothing is shown or charged.
bool CheckProductAndBuy::Select(std::string& key, int32_t& cost) const {
  switch (product) {
    case 0: key = progress::SlowMotion.name; cost = slowmotionPrice; return true;
    case 1: key = progress::Nitro.name; cost = nitroPrice; return true;
    case 2: key = progress::FreeRide.name; cost = freeridePrice; return true;
    default: return false;
  }
}

void CheckProductAndBuy::CheckProduct() {
  std::string key;
  int32_t cost = 0;
  if (!Select(key, cost)) return;
  productStatus = GetIntInRange(prefs(), key, 0, 0, 1);
  const bool owned = productStatus > 0;
  if (!owned && elementPrice) {
    Localization& loc = Localization::Of(*this);
    elementPrice->text = loc.Get("price") + ": " + std::to_string(cost) + " " + loc.Get("of coins");
  }
  // BuyProduct has no ownership test of its own, so the button has to go dead once the product is
  // owned.
  if (thisButton) thisButton->interactable(!owned);
  if (price) price->SetActive(!owned);
  if (unlocked) unlocked->SetActive(owned);
}

void CheckProductAndBuy::BuyProduct() {
  Progress progress(prefs());
  record = progress.Coins();
  newrecord = 0;
  std::string key;
  int32_t cost = 0;
  if (!Select(key, cost)) return;
  if (product == 2) Log::Info("shop: free ride asked for with " + std::to_string(record) + " coins", name());
  // A balance equal to the price is enough. Otherwise the shop gives way to the no-money menu and
  // `newrecord` stays 0.
  if (record < cost) {
    if (noMoneyMenu) noMoneyMenu->SetActive(true);
    if (shopMenu) shopMenu->SetActive(false);
    return;
  }
  progress.Buy(key, cost);
  newrecord = progress.Coins();
  Analytics::Of(engine()).LogEvent("purchase", {{"item", key}, {"coins", cost}});
  if (price) price->SetActive(false);
  if (unlocked) unlocked->SetActive(true);
}

void CheckProductAndBuy::Update() {
  if (FlatOdometer::PointsRefreshDue(*this)) CheckProduct();
}

// The check must follow the purchase: BuyProduct swaps the price and unlocked parts but leaves the
// button itself enabled.
void CheckProductAndBuy::OnClick() {
  BuyProduct();
  CheckProduct();
}

}  // namespace tv
