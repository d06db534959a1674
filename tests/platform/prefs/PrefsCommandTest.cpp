/*
 * Runs the prefs command in-process and checks its exit code, its output and its error text. A
 * small helper hands an argument list to RunPrefsCommand and returns all three results together,
 * so a test can check what was printed and then look in the same store for the effect. Exit code 0
 * means success, 1 means the command was well formed but the key was absent or the value was not
 * saved, and 2 means the command line was rejected. Rejected command lines come from a table of
 * cases, which share one check that the store stays as it was.
 */
#include "platform/prefs/PrefsCommand.h"
#include "platform/prefs/Entries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <sstream>

namespace tv {
namespace {

struct Outcome {
  int code;
  std::string out, err;
};

// `args` begins at the command word, with no program name in front. Fresh streams per call keep
// one command's text out of the next result.
Outcome Prefs(SettingsStore& store, std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = RunPrefsCommand(store, args, out, err);
  return {code, out.str(), err.str()};
}

TEST(PrefsCommand, ListPrintsEveryEntrySortedWithItsType) {
  auto store = SettingsStore::InMemory();
  store->SetString("name", "Rosa");
  store->SetInt("coins", -12);
  store->SetFloat("volumelevel", 0.1f);
  // The capital puts this key first: 'M' (0x4D) sorts before 'c' (0x63) in byte order. The value
  // holds a tab, a newline and a backslash, which the listing must escape, or the entry would
  // break out of its line and its three tab-separated columns.
  store->SetString("Motto", "tab\there\nnewline \\ backslash");
  const Outcome r = Prefs(*store, {"list"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "Motto\tstring\ttab\\there\\nnewline \\\\ backslash\n"
            "coins\tint\t-12\n"
            "name\tstring\tRosa\n"
            "volumelevel\tfloat\t0.1\n");
  EXPECT_EQ(r.err, "");
}

TEST(PrefsCommand, GetPrintsTheValueAlone) {
  auto store = SettingsStore::InMemory();
  store->SetInt("coins", 2147483647);
  store->SetString("name", "Rosa Luz");
  EXPECT_EQ(Prefs(*store, {"get", "coins"}).out, "2147483647\n");
  EXPECT_EQ(Prefs(*store, {"get", "name"}).out, "Rosa Luz\n");

  // Keys are case-sensitive, so "Coins" is absent although "coins" exists. The message goes to the
  // error stream alone, so a script reading the output cannot take it for a value.
  const Outcome absent = Prefs(*store, {"get", "Coins"});
  EXPECT_EQ(absent.code, 1);
  EXPECT_EQ(absent.out, "");
  EXPECT_NE(absent.err.find("'Coins'"), std::string::npos) << absent.err;
}

TEST(PrefsCommand, SetStoresEachTypeAndReplacesTheOldType) {
  auto store = SettingsStore::InMemory();
  // The lowest int is the delicate one: its digits, 2147483648, do not fit a positive 32-bit int,
  // so parsing them first and negating afterwards in 32 bits would fail.
  EXPECT_EQ(Prefs(*store, {"set", "min", "int", "-2147483648"}).code, 0);
  EXPECT_EQ(Prefs(*store, {"set", "vol", "float", "0.1"}).code, 0);
  EXPECT_EQ(Prefs(*store, {"set", "exp", "float", "-1.5e-3"}).code, 0);
  EXPECT_EQ(Prefs(*store, {"set", "name", "string", "two words"}).code, 0);
  EXPECT_EQ(Prefs(*store, {"set", "blank", "string", ""}).code, 0);
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetFloat("vol"), 0.1f);
  EXPECT_EQ(store->GetFloat("exp"), -1.5e-3f);
  EXPECT_EQ(store->GetString("name"), "two words");
  EXPECT_TRUE(store->HasKey("blank"));

  EXPECT_EQ(Prefs(*store, {"set", "vol", "string", "loud"}).code, 0);
  EXPECT_EQ(Prefs(*store, {"get", "vol"}).out, "loud\n");
  // The key is a string now, so a float read gets the caller's default and not the 0.1 stored
  // earlier.
  EXPECT_EQ(store->GetFloat("vol", -1.0f), -1.0f);
}

TEST(PrefsCommand, PrintedFloatsReadBackExactly) {
  auto store = SettingsStore::InMemory();
  // Hard cases for shortest printing: 0.1 and 1/3 have no exact binary form, 16777217 (2^24 + 1)
  // already rounds to 16777216 as a float, and the next three are the largest float, the smallest
  // normal one and the smallest subnormal one.
  for (float f : {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1.1754944e-38f, 1e-45f, -0.0f, 123.456f}) {
    store->SetFloat("f", f);
    const std::string printed = Prefs(*store, {"get", "f"}).out;
    EXPECT_EQ(std::strtof(printed.c_str(), nullptr), f) << printed;
    // And the tool's own parser takes its own output.
    auto other = SettingsStore::InMemory();
    // The last character is the newline that `get` adds, so it is cut off before the number goes
    // back in as an argument.
    ASSERT_EQ(Prefs(*other, {"set", "f", "float", printed.substr(0, printed.size() - 1)}).code, 0) << printed;
    EXPECT_EQ(other->GetFloat("f"), f);
  }
}

struct BadCommand {
  std::vector<std::string> args;
  int code;
  const char* errorFragment;
};

class PrefsCommandRejects : public ::testing::TestWithParam<BadCommand> {};

TEST_P(PrefsCommandRejects, WithAClearMessageAndNoChange) {
  auto store = SettingsStore::InMemory();
  store->SetInt("coins", 5);
  const Outcome r = Prefs(*store, GetParam().args);
  EXPECT_EQ(r.code, GetParam().code);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(GetParam().errorFragment), std::string::npos) << r.err;
  // The key list catches an entry added or removed by a rejected command; the value check below
  // catches one overwritten.
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"coins"});
  EXPECT_EQ(store->GetInt("coins"), 5);
}

// The int limits are tested one step outside: 2147483648 and -2147483649. The 20-digit number
// overflows 64 bits too, yet must still be reported as a range problem and not as a malformed int.
// 1e39 fits a double but exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsCommandRejects,
    ::testing::Values(
        BadCommand{{}, 2, "usage:"},
        BadCommand{{"remove", "coins"}, 2, "unknown command 'remove'"},
        BadCommand{{"list", "extra"}, 2, "usage:"},
        BadCommand{{"get"}, 2, "usage:"},
        BadCommand{{"get", "a", "b"}, 2, "usage:"},
        BadCommand{{"set", "coins", "int"}, 2, "usage:"},
        BadCommand{{"set", "coins", "int", "1", "2"}, 2, "usage:"},
        BadCommand{{"set", "coins", "double", "1"}, 2, "unknown type 'double'"},
        BadCommand{{"set", "coins", "INT", "1"}, 2, "unknown type 'INT'"},
        BadCommand{{"set", "coins", "int", "2147483648"}, 2, "32-bit"},
        BadCommand{{"set", "coins", "int", "-2147483649"}, 2, "32-bit"},
        BadCommand{{"set", "coins", "int", "99999999999999999999"}, 2, "32-bit"},
        BadCommand{{"set", "coins", "int", "12abc"}, 2, "'12abc' is not an int"},
        BadCommand{{"set", "coins", "int", "1.5"}, 2, "not an int"},
        BadCommand{{"set", "coins", "int", " 7"}, 2, "not an int"},
        BadCommand{{"set", "coins", "int", "7 "}, 2, "not an int"},
        BadCommand{{"set", "coins", "int", "0x10"}, 2, "not an int"},
        BadCommand{{"set", "coins", "int", ""}, 2, "not an int"},
        BadCommand{{"set", "coins", "float", "nan"}, 2, "not a finite float"},
        BadCommand{{"set", "coins", "float", "-inf"}, 2, "not a finite float"},
        BadCommand{{"set", "coins", "float", "infinity"}, 2, "not a finite float"},
        BadCommand{{"set", "coins", "float", "1e39"}, 2, "out of range"},
        BadCommand{{"set", "coins", "float", "0.5f"}, 2, "not a float"},
        BadCommand{{"set", "coins", "float", "1,5"}, 2, "not a float"},
        BadCommand{{"set", "coins", "float", ""}, 2, "not a float"},
        BadCommand{{"set", "", "int", "1"}, 2, "KEY must not be empty"},
        BadCommand{{"get", ""}, 2, "KEY must not be empty"}));

TEST(PrefsCommand, SetThatWasNotSavedSaysSoAndFails) {
  // A session-only store refuses to save and gives this text as its reason. The command itself is
  // well formed, so the exit code is 1, not 2.
  auto store = prefs::SessionOnly({}, "'/x/settings.db' is read-only here");
  const Outcome r = Prefs(*store, {"set", "coins", "int", "5"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("'coins' was not saved: '/x/settings.db' is read-only here"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tv
