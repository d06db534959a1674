/*
 * Turns TOML text into flat term-to-text tables, one per language, and answers lookups from them.
 * TableFor fills a language's table from its file on first use and keeps it in tables_, so a file
 * edited later is not read again. LoadFromString puts a table in the same map, which then stands
 * in for the file. Get and Has ask the current language's table first, then the English one.
 * SetLanguage only changes which table comes first and raises the generation that shown labels
 * compare.
 */
#include "platform/text/Localization.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/core/DataFileRead.h"
#include "platform/core/DataFolder.h"

namespace tv {

namespace {

// Walks nested tables depth first and joins their keys with dots, so the key "buy" inside [shop]
// lands in `out` as "shop.buy". One value of the wrong type costs only its own term; the rest of
// the table still loads.
void Flatten(const toml::table& t, const std::string& prefix, std::unordered_map<std::string, std::string>& out,
             const std::string& source) {
  for (const auto& [key, node] : t) {
    const std::string name = prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
    if (const toml::table* sub = node.as_table())
      Flatten(*sub, name, out, source);
    else if (const auto* s = node.as_string())
      out[name] = s->get();
    else
      Log::Warning("text: '" + name + "' in " + source + " is not a string, ignored");
  }
}

}  // namespace

Localization::Localization(std::string dataDir) : dataDir_(std::move(dataDir)) {}

Localization& Localization::Install(Engine& engine, std::string dataDir) {
  // The first install decides the folder: once a service exists, a later `dataDir` is ignored.
  if (Localization* existing = engine.service<Localization>()) return *existing;
  return engine.AddOwnedSystem(std::make_unique<Localization>(std::move(dataDir)), 1000);
}

Localization& Localization::Of(Engine& engine) { return Install(engine, DataFolder::Find()); }
Localization& Localization::Of(const Component& c) { return Of(c.engine()); }

const std::vector<std::string>& Localization::Languages() {
  static const std::vector<std::string> languages{kEnglish, "de", "es"};
  return languages;
}

namespace {
bool Offered(const std::string& language) {
  const auto& all = Localization::Languages();
  return std::find(all.begin(), all.end(), language) != all.end();
}
}  // namespace

std::string Localization::SystemLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as unset, and the next one is tried.
    if (!value || !*value) continue;
    // The first set one decides, as the C library reads them: "C" or a language we lack means English.
    std::string language;
    // Takes the leading letters only, so "ES_mx" ends at the underscore and gives "es". The casts
    // matter because isalpha and tolower are undefined for negative char values.
    for (const char* c = value; std::isalpha(static_cast<unsigned char>(*c)); ++c)
      language += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return Offered(language) ? language : kEnglish;
  }
  return kEnglish;
}

std::string Localization::Chosen(const std::string& stored) { return Offered(stored) ? stored : SystemLanguage(); }

void Localization::SetLanguage(std::string language) {
  // Only the empty name is replaced. Any other is taken without asking Languages(), which lets a
  // table given through Define be selected.
  if (language.empty()) language = kEnglish;
  language_ = std::move(language);
  warned_.clear();  // a new language may miss other terms
  ++generation_;
}

bool Localization::LoadFromString(const std::string& language, std::string_view text) {
  Table table;
  try {
    const toml::table t = toml::parse(text, "text/" + language + ".toml");
    Flatten(t, "", table, "text/" + language + ".toml");
  } catch (const toml::parse_error& e) {
    Log::WarningOnce("text: cannot parse text/" + language + ".toml: " + std::string(e.description()));
    // The empty table replaces whatever the language had and keeps TableFor from going to the
    // file, so its lookups fall through to English.
    tables_[language] = {};
    return false;
  }
  tables_[language] = std::move(table);
  return true;
}

// The returned reference survives loading another language, since an unordered_map keeps its
// elements in place when it grows. Get relies on this while it holds `current` and loads English.
const Localization::Table& Localization::TableFor(const std::string& language) {
  if (auto it = tables_.find(language); it != tables_.end()) return it->second;
  const std::filesystem::path file = std::filesystem::path(dataDir_) / "text" / (language + ".toml");
  Table table;
  std::string problem;
  if (const std::optional<std::string> text = ReadDataFile(file.string(), problem)) {
    try {
      const toml::table t = toml::parse(*text, file.string());
      Flatten(t, "", table, file.string());
    } catch (const toml::parse_error& e) {
      Log::WarningOnce("text: cannot parse " + file.string() + ": " + std::string(e.description()));
    }
  } else {
    Log::WarningOnce("text: " + file.string() + " " + problem);
  }
  // Stored even when reading or parsing failed: the empty table means the disk is tried once per
  // language, not at each lookup.
  return tables_.emplace(language, std::move(table)).first->second;
}

bool Localization::Has(std::string_view term) {
  const std::string key(term);
  return TableFor(language_).contains(key) || TableFor(kEnglish).contains(key);
}

std::string Localization::Get(std::string_view term) {
  const std::string key(term);
  const Table& current = TableFor(language_);
  if (auto it = current.find(key); it != current.end()) return it->second;
  const Table& english = TableFor(kEnglish);
  if (auto it = english.find(key); it != english.end()) return it->second;
  // insert reports true only for a term not yet in the set, which limits the warning to one per
  // term until SetLanguage clears it.
  if (warned_.insert(key).second)
    Log::Warning("text: no text for the term '" + key + "' in '" + language_ + "' or English; showing the term");
  return key;
}

}  // namespace tv
