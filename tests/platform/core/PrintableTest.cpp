// Text from files, the store and save records is quoted in messages with its control
// characters escaped, so a name cannot retitle or clear the player's terminal.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/base/Printable.h"

namespace tv {
namespace {

TEST(Printable, EscapesControlCharactersAndCutsLongText) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain key 42", "plain key 42"},
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\tline\nend\r\x7f", "tab\\x09line\\x0aend\\x0d\\x7f"},
      {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},  // the 8-bit CSI written as UTF-8
      {"caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0"},  // other UTF-8 is kept
      {std::string(300, 'k'), std::string(200, 'k') + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.in), c.out) << c.out;
}

TEST(Printable, EveryLogLineIsEscapedWhateverItQuotes) {
  const uint64_t mark = Log::Mark();
  Log::Warning("settings: skipping '\x1b[2Jkey' in 's.db'", "ctx\x1b");
  const std::vector<LogEntry> lines = Log::Since(mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].message, "settings: skipping '\\x1b[2Jkey' in 's.db'");
  EXPECT_EQ(lines[0].context, "ctx\\x1b");
}

}  // namespace
}  // namespace tv
