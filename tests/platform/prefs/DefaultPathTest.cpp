/*
 * Checks how SettingsStore::DefaultPath() turns the environment into a file path. The tests
 * override XDG_DATA_HOME and HOME through scoped guards, call the function and compare its text.
 * The guards put both variables back when the test body ends, so one case cannot leak into the
 * next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/prefs/SettingsStore.h"

namespace tv {
namespace {

// Sets (or unsets) an environment variable for one scope, then puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string at once, because a later setenv or unsetenv may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Not copied, so the name must outlive the guard; the callers pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct PathCase {
  std::optional<std::string> xdg, home;
  std::string expected;
};

class DefaultPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultPath, FollowsXdgDataHomeThenHome) {
  ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg);
  ScopedEnv home("HOME", GetParam().home);
  EXPECT_EQ(SettingsStore::DefaultPath(), GetParam().expected);
}

// An empty or relative XDG_DATA_HOME counts as unset, and a trailing slash on HOME does not end up
// doubled.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultPath,
    ::testing::Values(PathCase{"/data", "/home/ana", "/data/trevolant/settings.db"},
                      PathCase{std::nullopt, "/home/ana", "/home/ana/.local/share/trevolant/settings.db"},
                      PathCase{"", "/home/ana", "/home/ana/.local/share/trevolant/settings.db"},
                      PathCase{"relative/data", "/home/ana", "/home/ana/.local/share/trevolant/settings.db"},
                      PathCase{std::nullopt, "/home/ana/", "/home/ana/.local/share/trevolant/settings.db"}));

TEST(DefaultPathWithoutHome, StillGivesAnAbsolutePathForThisUser) {
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  const std::string path = SettingsStore::DefaultPath();
  EXPECT_TRUE(path.ends_with("/.local/share/trevolant/settings.db")) << path;
  EXPECT_EQ(path.front(), '/') << path;
}

}  // namespace
}  // namespace tv
