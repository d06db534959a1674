// Localisation: maps a term ("price", "no_money") to the text of the current
// language. Each language is one TOML table, <data>/text/<lang>.toml, of
// term = "text" lines (a [section] prefixes its terms with "section.").
// Lookup: the current language, then English, then the term itself, with one
// warning per missing term. The language is the player's stored choice
// (SettingsStore key "language"), else the system's where the game has it.
//
//   Localization& loc = Localization::Of(*this);  // the program's data folder
//   label->text = loc.Get("price") + ": " + std::to_string(cost);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"

namespace tv {

class Localization : public EngineSystem {
 public:
  static constexpr const char* kEnglish = "en";
  explicit Localization(std::string dataDir);

  // Installs the service reading `dataDir` (the game's data folder, holding text/).
  static Localization& Install(Engine& engine, std::string dataDir);
  // The installed service, or one on the data folder DataFolder finds. The program
  // installs it first, with the folder --data names, so every text comes from there.
  static Localization& Of(Engine& engine);
  static Localization& Of(const Component& c);

  // The languages the game has texts for, English first.
  static const std::vector<std::string>& Languages();
  // The first of LC_ALL, LC_MESSAGES and LANG that is set ("de_AT.UTF-8" gives "de"),
  // if the game has that language; English otherwise.
  static std::string SystemLanguage();
  // The stored choice when the game has it, else the system's language.
  static std::string Chosen(const std::string& stored);

  void SetLanguage(std::string language);
  const std::string& language() const { return language_; }
  // Raised by every SetLanguage, so texts shown already know to look again.
  uint64_t generation() const { return generation_; }
  std::string Get(std::string_view term);
  // Whether the current language or English has the term.
  bool Has(std::string_view term);

  // Parses one language's table from text (for tools and tests); false on errors.
  bool LoadFromString(const std::string& language, std::string_view toml);

  using Table = std::unordered_map<std::string, std::string>;
  // One language's terms and texts, read from its file on first use.
  const Table& TableFor(const std::string& language);
  // Gives a language its table outright (tests make made-up languages this way).
  void Define(const std::string& language, Table table) { tables_[language] = std::move(table); }

 private:

  std::string dataDir_;
  std::string language_ = kEnglish;
  uint64_t generation_ = 0;
  std::unordered_map<std::string, Table> tables_;
  std::unordered_set<std::string> warned_;
};

}  // namespace tv
