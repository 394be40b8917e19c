/*
 * Checks how the default data folder is chosen from environment variables, and that setting a
 * folder takes effect without touching the disk until first use.
 */
#include "engine/io/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_data_dir.h"

namespace engine {
namespace {

// Sets or clears an environment variable for one scope and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied, because the pointer from getenv may become invalid at the setenv below. An empty
    // optional means the variable was unset, which differs from set but empty.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, DefaultFollowsTheEnvironment) {
  struct Case {
    const char* lanewar;
    const char* xdg;
    const char* expected;
  };
  // LANEWAR_DATA_DIR wins and is used as it is; XDG_DATA_HOME comes next, then HOME. An empty or
  // relative value counts as unset.
  const Case cases[] = {
      {"/srv/lw", "/xdg", "/srv/lw"},
      {nullptr, "/xdg", "/xdg/lanewar"},
      {"", "/xdg", "/xdg/lanewar"},
      {nullptr, nullptr, "/home/tester/.local/share/lanewar"},
      {nullptr, "relative/xdg", "/home/tester/.local/share/lanewar"},
  };
  ScopedEnv home("HOME", "/home/tester");
  for (const auto& c : cases) {
    ScopedEnv lanewar("LANEWAR_DATA_DIR", c.lanewar);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataDir::Default(), std::filesystem::path(c.expected)) << c.expected;
  }
}

TEST(DataDir, SetFolderIsCreatedOnFirstUseAndCountsAsAChange) {
  support::TempDataDir dir;
  const auto nested = dir.path() / "a" / "b";
  const auto before = DataDir::Generation();
  DataDir::Set(nested);
  EXPECT_NE(DataDir::Generation(), before);
  // Set only records the path; Get below creates it, missing parent included.
  EXPECT_FALSE(std::filesystem::exists(nested));
  EXPECT_EQ(DataDir::Get(), nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
}

}  // namespace
}  // namespace engine
