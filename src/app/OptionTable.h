// The program's options as one table: --help and the man page are both printed
// from it, so they cannot say different things.
#pragma once

#include <span>
#include <string>

namespace tv::app {

struct OptionDoc {
  const char* name;   // "--frames"
  const char* value;  // "N", or "" for a switch
  const char* help;   // sentences; '\n' starts a new line in --help
};

std::span<const OptionDoc> OptionTable();
// The usage lines (program, prefs tool, save tool), shared by both texts.
std::span<const char* const> UsageLines();

std::string UsageText();
// The manual page in roff (section 6, games).
std::string ManPage(const std::string& version);

}  // namespace tv::app
