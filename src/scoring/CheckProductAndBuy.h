// One buy button of the shop: unlocks slow motion (product 0), nitro (1) or free
// ride (2) for coins, and shows the price while the feature is locked and the
// "unlocked" marker once it is owned. Its set-up may run again at any time (the
// cloud synchroniser does so after restoring the store), so it only re-reads.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Button;
class ProductCheckerReference;
class SceneObject;
class Text;

class CheckProductAndBuy : public Component {
 public:
  void Start() override { Setup(); }
  // Follows a change of what is owned made elsewhere (a cloud download, an erase).
  void Update() override;

  // Finds the button, its "price" and "unlocked" children and the panel above, copies
  // the panel's prices and refreshes the button from the store.
  void Setup();
  // Bound to the button: buys, then refreshes.
  void OnClick();
  // Shows the locked or owned state as stored.
  void CheckProduct();
  // Unlocks the feature when the balance covers the price; else shows the no-money panel.
  void BuyProduct();

  int32_t product = 0;            // 0 slow motion, 1 nitro, 2 free ride; scene value
  Ref<SceneObject> price;         // child "price", shown while locked
  Ref<SceneObject> unlocked;      // child "unlocked", shown once owned
  int32_t productStatus = 0;      // the stored flag as last read
  int32_t record = 0;             // coins read at the last purchase attempt
  int32_t newrecord = 0;          // coins after the last purchase; 0 until one succeeds
  int32_t slowmotionPrice = 0;    // coins, copied from the panel
  int32_t nitroPrice = 0;
  int32_t freeridePrice = 0;
  Ref<SceneObject> noMoneyMenu, shopMenu;  // copied from the panel
  Ref<Button> thisButton;
  Ref<ProductCheckerReference> productChecker;
  Ref<Text> elementPrice;         // the text of the "price" child

 private:
  // The stored flag and the price of `product`; false for an unknown product.
  bool Select(std::string& key, int32_t& cost) const;
};

}  // namespace tv
