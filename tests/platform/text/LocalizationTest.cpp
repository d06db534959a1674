// Terms to texts: the current language, English, then the term itself.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/DataFolder.h"
#include "platform/text/Localization.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

TEST(LocalizationTest, FallsBackToEnglishThenToTheTermWithOneWarning) {
  // With no folder behind it, the texts come from the two tables loaded below.
  Localization loc("/nonexistent");
  ASSERT_TRUE(loc.LoadFromString("en", R"("price" = "Price"
"of coins" = "coins"
[menu]
start = "Start")"));
  ASSERT_TRUE(loc.LoadFromString("de", R"("price" = "Preis")"));
  loc.SetLanguage("de");
  EXPECT_EQ(loc.Get("price"), "Preis");
  EXPECT_EQ(loc.Get("of coins"), "coins") << "missing in German: English";
  EXPECT_EQ(loc.Get("menu.start"), "Start") << "sections prefix their terms";
  const uint64_t mark = Log::Mark();
  EXPECT_EQ(loc.Get("no_such_term"), "no_such_term");
  EXPECT_EQ(loc.Get("no_such_term"), "no_such_term");
  EXPECT_EQ(loc.Get("another"), "another");
  // Three lookups miss but they are of two terms, so the repeat adds no warning.
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 2u) << "one warning per term";
}

TEST(LocalizationTest, ABrokenOrMissingTableWarnsAndLosesNothingElse) {
  Localization loc("/nonexistent");
  const uint64_t mark = Log::Mark();
  EXPECT_FALSE(loc.LoadFromString("fr", "price = = broken"));
  // A number in place of a text is logged, yet the load succeeds and price stays usable.
  ASSERT_TRUE(loc.LoadFromString("en", R"(price = "Price"
count = 3)"));
  EXPECT_TRUE(Log::ContainsSince(mark, "not a string"));
  loc.SetLanguage("fr");
  EXPECT_EQ(loc.Get("price"), "Price");
  loc.SetLanguage("xx");  // no file on disk
  EXPECT_EQ(loc.Get("price"), "Price");
  EXPECT_TRUE(Log::ContainsSince(mark, "xx.toml"));
}

TEST(LocalizationTest, TheEnglishTableHasEveryTermTheGameLooksUp) {
  Localization loc(DataFolder::Find());
  for (const char* term :
       {"price", "of coins", "no_money", "rain", "type_here", "incorrect_text", "was_deleted", "was_not_deleted"}) {
    // Get hands back the term itself when a text is missing, so the check for a non-empty text
    // alone would pass without a table; Has is what catches it.
    EXPECT_TRUE(loc.Has(term)) << term;
    EXPECT_FALSE(loc.Get(term).empty()) << term;
  }
}

class LocalizationServiceTest : public test::EngineFixture {};

TEST_F(LocalizationServiceTest, ComponentsFindTheInstalledService) {
  Localization& installed = Localization::Install(engine(), DataFolder::Find());
  SceneObject& o = scene().CreateObject("label");
  Component& c = o.AddComponent<Component>();
  // Addresses are compared, so a second copy with the same texts would fail. The capital in Rain
  // shows that the table was read, as a missing term would come back as rain.
  EXPECT_EQ(&Localization::Of(c), &installed);
  EXPECT_EQ(Localization::Of(c).Get("rain"), "Rain");
}

}  // namespace
}  // namespace tv
