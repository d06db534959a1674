// What follows every change of the coin balance or of an unlock: the coin displays
// re-read, and the cloud copy is asked to catch up (when a synchroniser exists).
#pragma once

namespace tv {

void BalanceChanged();

}  // namespace tv
