// "--option=value" beside "--option value", and the option table that --help and the
// man page are printed from.
#include <gtest/gtest.h>

#include "app/OptionTable.h"
#include "app/Options.h"
#include "RunProgram.h"

namespace tv::app {
namespace {

// Feeds word lists straight to ParseOptions, which returns an error text, empty on success, beside
// the parsed options. The option table is then walked entry by entry and held against the parser,
// the usage text and the man page, so an option documented in one place but missing in another is
// caught. Only the version check starts the real program.
TEST(OptionForms, AValueAfterAnEqualsSignIsTheNextWord) {
  const ParseResult r = ParseOptions({"--frames=600", "--mode=race", "--window=800x600", "--prefs=a=b.db", "--headless"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.frames, 600u);
  EXPECT_EQ(r.options.mode, "race");
  EXPECT_EQ(r.options.windowWidth, 800);
  EXPECT_EQ(r.options.prefsPath, "a=b.db") << "only the first '=' splits";

  // Each row pairs a command line with a piece of the message it must give. The row with --frames
  // twice mixes both forms, so they must count as one and the same option.
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"--frames="}, "--frames takes a whole number"},
      {{"--prefs="}, "--prefs needs a file name"},
      {{"--headless=yes"}, "--headless takes no value, not 'yes'"},
      {{"--frames=1", "--frames", "2"}, "--frames is given more than once"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
  };
  for (const auto& [args, message] : refused)
    EXPECT_NE(ParseOptions(args).error.find(message), std::string::npos) << args[0] << ": " << ParseOptions(args).error;

  // A subcommand's words are its own, '=' and all.
  const ParseResult sub = ParseOptions({"--prefs=x.db", "prefs", "set", "k", "string", "--a=b"});
  EXPECT_EQ(sub.options.prefsPath, "x.db");
  // The first '=' splits --prefs=x.db, but after the command word "--a=b" has to arrive as one
  // untouched word.
  EXPECT_EQ(sub.options.commandArgs, (std::vector<std::string>{"set", "k", "string", "--a=b"}));
}

TEST(OptionTable, EveryDocumentedOptionIsAcceptedAndInBothTexts) {
  const std::string usage = UsageText();
  const std::string man = ManPage("9.9.9");
  for (const OptionDoc& o : OptionTable()) {
    // The bare name may well be refused, for instance for want of a value. Only the "unknown
    // option" message counts as a failure here.
    const ParseResult r = ParseOptions({o.name});
    EXPECT_EQ(r.error.find("unknown option"), std::string::npos) << o.name << " is documented but not parsed";
    EXPECT_NE(usage.find(std::string("  ") + o.name), std::string::npos) << o.name;
    std::string roffName;
    // The man page escapes each hyphen for roff, so --frames is looked for as \-\-frames between
    // the bold marks, right after a .TP line.
    for (char c : std::string(o.name)) roffName += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(man.find(".TP\n\\fB" + roffName + "\\fR"), std::string::npos) << o.name;
  }
  // rfind with position 0 can match only at the very start, which makes it a test of the prefix.
  EXPECT_EQ(man.rfind(".TH TREVOLANT 6", 0), 0u);
  EXPECT_NE(man.find("trevolant 9.9.9"), std::string::npos);
}

TEST(OptionForms, VersionNamesTheCommitAndTheBuildType) {
  const ProcessResult r = RunProgram("--version");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.rfind("trevolant ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("(commit "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" build)"), std::string::npos) << "" << r.out;
}

}  // namespace
}  // namespace tv::app
