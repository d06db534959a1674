// The game in every language it has: each language gives every term a text, no
// screen shows a raw term or a text written into the code, and the language the
// player picks in the settings is stored and shown at once.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <regex>
#include <string>

#include "flow/PauseFlow.h"
#include "flow/settings/LanguagePicker.h"
#include "garage/carselector.h"
#include "platform/core/SceneObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "scene/game/GameScene.h"
#include "scoring/PlayerCrash.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"

namespace tv {
namespace {

// English is the yardstick in both directions: the first inner loop finds terms a language lacks
// or leaves empty, the second finds terms that English does not have.
TEST(LanguagesTest, EveryLanguageHasATextForEveryTermAndNoOtherTerms) {
  Localization loc(TREVOLANT_DATA_DIR);
  const Localization::Table& english = loc.TableFor(Localization::kEnglish);
  // With an empty English table the first loop below would have nothing to compare and would pass,
  // so a plausible size is asked for first.
  ASSERT_GT(english.size(), 100u);
  for (const std::string& language : Localization::Languages()) {
    const Localization::Table& table = loc.TableFor(language);
    for (const auto& [term, text] : english) {
      const auto it = table.find(term);
      EXPECT_TRUE(it != table.end() && !it->second.empty()) << language << " has no text for " << term;
    }
    for (const auto& [term, text] : table) EXPECT_TRUE(english.contains(term)) << language << ": unknown term " << term;
  }
}

// LC_ALL is asked before LC_MESSAGES, and that before LANG; the first that is set decides, even
// when the game lacks its language. With LC_MESSAGES es_MX.UTF-8 and LANG de_DE.UTF-8 the answer
// is "es": the region and encoding are dropped. "fr_FR.UTF-8" falls back to "en", and "ES" shows
// that case does not matter.
TEST(LanguagesTest, TheSystemLanguageIsTakenWhereTheGameHasIt) {
  struct Case {
    const char *all, *messages, *lang, *expected;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de"}, {nullptr, "es_MX.UTF-8", "de_DE.UTF-8", "es"},
      {"C", "es_ES", "de_DE", "en"},  // LC_ALL decides: the C locale is English
      {nullptr, nullptr, "fr_FR.UTF-8", "en"}, {nullptr, nullptr, nullptr, "en"}, {"", "", "ES", "es"},
  };
  for (const Case& c : cases) {
    // A null in the table means the variable is absent, so it is unset rather than skipped;
    // otherwise the value of the row before would still be there.
    const auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    set("LC_ALL", c.all);
    set("LC_MESSAGES", c.messages);
    set("LANG", c.lang);
    EXPECT_EQ(Localization::SystemLanguage(), c.expected) << (c.lang ? c.lang : "(no LANG)");
    EXPECT_EQ(Localization::Chosen("de"), "de") << "a stored choice wins";
    EXPECT_EQ(Localization::Chosen("xx"), c.expected) << "a stored language the game lacks is passed over";
  }
  // The environment belongs to the whole process, so the last row's values would otherwise reach
  // any test run after this one.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
}

// Runs the whole game scene without a window. SetUp only registers the builder; a test loads the
// scene itself, after storing the preferences it wants the scene built with.
class LanguagesScene : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    engine().SetSceneBuilder(test::GameSceneBuilder(autopilot));
  }
  scene::GameSceneLinks& links() { return *scene().FindObjectOfType<scene::GameSceneLinks>(); }
  // Invokes the click handler directly, with no pointer involved, so a covered button would
  // respond too. A failed assert leaves only this helper, and the calling test goes on.
  void Press(const char* name) {
    SceneObject* o = scene().Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<Button>()->onClick.Invoke();
    Step(2);
  }
  // The visible texts that hold letters other than a unit's ("120 m") or a size's ("1280×720").
  std::vector<std::string> ShownTexts() {
    // Each entry is the object's name and its text, so a failure tells where the text stands.
    // Bytes from 0x80 up count as letters, which takes in "ü" but also the "×" of a size; the
    // pattern further down lets sizes through again.
    std::vector<std::string> out;
    for (Text* t : scene().FindObjectsOfType<Text>()) {
      if (!t->enabled() || !t->gameObject().activeInHierarchy()) continue;
      bool letters = false;
      for (unsigned char c : t->text) letters |= std::isalpha(c) || c >= 0x80;
      // A key or a pad button named as printed on it ("N", "F5", "Y") is no text.
      const bool printed = std::regex_match(t->text, std::regex("[A-Z]|F1?[0-9]"));
      // The whole text has to match to be passed over: "120 m" is digits and a space followed by
      // the unit, "1280×720" is digits followed by "×720". "120 metres" does not match and is
      // listed.
      if (letters && !printed && !std::regex_match(t->text, std::regex("[-0-9 .,:/%]*(m|km/h|×[0-9]+)?"))) out.push_back(t->gameObject().name() + ": \"" + t->text + "\"");
    }
    return out;
  }
  bool autopilot = false;
};

// A made-up language whose every text is marked: a text shown without the mark came
// from the code or is a raw term.
TEST_F(LanguagesScene, NoScreenShowsATextThatDoesNotComeFromTheLanguage) {
  Localization& loc = Localization::Of(engine());
  Localization::Table marked;
  // "Settings" becomes "«Settings»", while a term printed raw or a literal in the code stays bare.
  for (const auto& [term, text] : loc.TableFor(Localization::kEnglish)) marked[term] = "«" + text + "»";
  loc.Define("marked", marked);
  loc.SetLanguage("marked");
  // Each screen starts from a scene loaded afresh, but the preferences carry over from one check
  // to the next, so the order of the checks matters.
  const auto check = [&](const char* screen, const std::function<void()>& show) {
    engine().LoadSceneNow();
    Step(3);
    show();
    Step(2);
    // The mark may stand anywhere in the text, so a caption joined with a number in code still
    // passes.
    for (const std::string& shown : ShownTexts())
      EXPECT_NE(shown.find("«"), std::string::npos) << screen << " shows " << shown;
  };
  // Has to come before the two preferences below are stored, as they count the first launch's
  // questions as answered.
  check("first launch", [] {});
  prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);
  prefs().SetInt("FirstStart", 1);
  check("main menu", [] {});
  check("shop", [&] { Press("Shop"); });
  check("settings", [&] { Press("Settings"); });
  check("controls", [&] {
    Press("Settings");
    Press("SettingsControls");
    Press("Key_lights");  // and the prompt waiting for a key
  });
  check("buy question", [&] {
    prefs().SetInt("lanefarer_record", 1000000);
    // Loaded a second time because the preference has just changed and check had already built a
    // scene with the old value.
    engine().LoadSceneNow();
    Step(3);
    carselector::obj->NextCar();
    Step();
    Press("BuyButton");
  });
  check("customise", [&] { Press("CustomizeButton"); });
  autopilot = true;
  check("run", [&] {
    links().PressStart();
    Step(30);
  });
  check("pause", [&] {
    links().PressStart();
    Step(30);
    links().pause->PauseGame();
    Step(2);
  });
  check("game over", [&] {
    links().PressStart();
    Step(30);
    PlayerCrash* crash = scene().FindObjectOfType<PlayerCrash>();
    // A failed assert leaves this lambda only; check still goes on to read the texts.
    ASSERT_NE(crash, nullptr);
    crash->freeride = false;
    crash->lifes = 0;
    Step(5);
  });
}

TEST_F(LanguagesScene, APickedLanguageIsStoredAndShownAtOnce) {
  prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);
  prefs().SetInt("FirstStart", 1);
  engine().LoadSceneNow();
  Step(3);
  Press("Settings");
  // Compares the whole text, and only on active objects, so a screen that is built but closed does
  // not count.
  const auto shows = [&](const std::string& text) {
    for (Text* t : scene().FindObjectsOfType<Text>())
      if (t->text == text && t->gameObject().activeInHierarchy()) return true;
    return false;
  };
  EXPECT_TRUE(shows("Settings")) << "the title as it is built";
  EXPECT_TRUE(shows("Start")) << "a caption as it is built";
  SceneObject* german = scene().Find("Language_de");
  ASSERT_NE(german, nullptr);
  ASSERT_TRUE(german->GetComponent<Button>()->interactable());
  german->GetComponent<Button>()->onClick.Invoke();
  Step(2);
  EXPECT_EQ(prefs().GetString(LanguagePicker::kKey), "de");
  // The button of the language in use is the one that cannot be pressed. German could be pressed
  // before the pick and cannot after it, while English is open to choose.
  EXPECT_FALSE(german->GetComponent<Button>()->interactable()) << "marked as the chosen one";
  EXPECT_TRUE(scene().Find("Language_en")->GetComponent<Button>()->interactable());
  EXPECT_TRUE(shows("Einstellungen")) << "the open screen speaks German";
  EXPECT_TRUE(shows("Beenden")) << "and so does the menu under it";
  // Reads the stored preference just as a start would, without loading the scene again.
  EXPECT_EQ(StartLanguage(prefs()), "de") << "and the next start does too";
}

}  // namespace
}  // namespace tv
