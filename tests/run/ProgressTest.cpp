// The player's progress: the saturating coin rule, buying, and one announcement per
// change, made after every value of the change is stored.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "platform/prefs/SettingsStore.h"
#include "run/Progress.h"

namespace tv {
namespace {

// What the listener saw: the change and the store as it stood then.
struct Seen {
  ProgressChange change;
  int coins, nitro, selected;
};
// Record is passed to Listen as a plain function and has no object of its own, so what it collects
// and the store it reads are kept at namespace scope.
std::vector<Seen> seen;
SettingsStore* watched = nullptr;

void Record(ProgressChange c) {
  // Nothing here takes the listener off again, so it may be called when no test has a store to
  // look at. It then does nothing.
  if (!watched) return;
  seen.push_back({c, watched->GetInt("lanefarer_record"), watched->GetInt("nitro"), watched->GetInt("selectedcar")});
}

class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() {
    // The second registration must have no effect: with two entries, the tests that expect
    // seen.size() to be 1 would get 2.
    Progress::Listen(Record);
    Progress::Listen(Record);  // once per function, however often
    watched = store.get();
    seen.clear();
  }
  // The body of a destructor runs before the members are destroyed, so the pointer is cleared
  // while the store still exists.
  ~ProgressTest() override { watched = nullptr; }
  std::unique_ptr<SettingsStore> store = SettingsStore::InMemory();
  // Declared after store because it is built from it; members are set up in the order of their
  // declaration.
  Progress progress{*store};
};

TEST_F(ProgressTest, AddingCoinsHoldsTheBalanceInsideTheIntegerRangeAndAnnouncesOnce) {
  // start, amount, balance
  const struct { int32_t start; int64_t amount; int32_t balance; } cases[] = {
      {500, 2000, 2500},
      {INT32_MAX - 500, 2000, INT32_MAX},
      {INT32_MAX, 1, INT32_MAX},
      {-10, -(int64_t{1} << 40), 0},  // a negative stored balance reads as 0, and none is stored
      {100, -30, 70},
  };
  for (const auto& c : cases) {
    store->SetInt("lanefarer_record", c.start);
    seen.clear();
    // The cue stays up until someone lowers it, so it is cleared for each row; otherwise the first
    // row would satisfy the check for all the others.
    Progress::DisplaysDue() = false;
    EXPECT_EQ(progress.AddCoins(c.amount), c.balance) << c.start << " + " << c.amount;
    EXPECT_EQ(progress.Coins(), c.balance);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].change.coins);
    EXPECT_FALSE(seen[0].change.unlocks);
    EXPECT_EQ(seen[0].coins, c.balance) << "stored before the announcement";
    EXPECT_TRUE(Progress::DisplaysDue()) << "the coin displays' cue";
  }
}

TEST_F(ProgressTest, ABuyThatTheBalanceDoesNotCoverChangesNothingAndAnnouncesNothing) {
  // One coin short of the price. The next test has exactly 500, which is enough and leaves 0.
  store->SetInt("lanefarer_record", 499);
  EXPECT_FALSE(progress.Buy(progress::Nitro, 500));
  EXPECT_EQ(progress.Coins(), 499);
  EXPECT_FALSE(store->HasKey("nitro"));
  EXPECT_TRUE(seen.empty());
}

TEST_F(ProgressTest, ABuyIsOneChangeWithBalanceAndUnlockStored) {
  store->SetInt("lanefarer_record", 500);
  ASSERT_TRUE(progress.Buy(progress::Nitro, 500));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].change.coins && seen[0].change.unlocks);
  // These values were read inside the listener, so they show that both the balance and the unlock
  // were in the store before it was called.
  EXPECT_EQ(seen[0].coins, 0);
  EXPECT_EQ(seen[0].nitro, 1);
}

TEST_F(ProgressTest, BuyingACarSelectsItInTheSameChange) {
  store->SetInt("lanefarer_record", 9000);
  store->SetInt("selectedcar", 0);
  // 9000 - 8000 leaves 1000. The payment, the unlock and the selection of car 3 arrive as one
  // announcement with all three flags set, so a listener never sees a car that is paid for but not
  // yet selected.
  ASSERT_TRUE(progress.BuyCar("currentcar3status", 8000, 3));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].change.coins && seen[0].change.unlocks && seen[0].change.selectedCar);
  EXPECT_EQ(seen[0].coins, 1000);
  EXPECT_EQ(seen[0].selected, 3);
  EXPECT_EQ(store->GetInt("currentcar3status"), 1);

  seen.clear();
  Progress::DisplaysDue() = false;
  // A selection on its own is announced too, but with just its own flag, and it leaves the cue for
  // the coin displays down.
  progress.SelectCar(0);
  EXPECT_FALSE(Progress::DisplaysDue()) << "no display shows the selection";
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].change.selectedCar);
  EXPECT_FALSE(seen[0].change.coins || seen[0].change.unlocks);
  EXPECT_EQ(progress.Get(progress::SelectedCar), 0);
}

}  // namespace
}  // namespace tv
