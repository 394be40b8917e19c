/*
 * Checks how command-line words become a GameOptions or an error. Parse takes the whole list and
 * returns a result whose value is read after ok() holds, and whose error text must not be empty
 * otherwise.
 */
#include "render/game_options.h"

#include <gtest/gtest.h>

namespace {

using render::GameOptions;

TEST(GameOptions, ReadsEveryOption) {
  const auto parsed = GameOptions::Parse({"--headless", "--demo", "--screenshot", "out/shot.png", "--data-dir",
                                          "/tmp/lw", "--server", "http://127.0.0.1:8080", "--frames", "600",
                                          "--battles", "5"});
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const GameOptions& o = parsed.value();
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.demo);
  EXPECT_EQ(o.screenshot, "out/shot.png");
  EXPECT_EQ(o.dataDir, "/tmp/lw");
  EXPECT_EQ(o.serverUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.battles, 5);
  EXPECT_FALSE(o.help);

  // An empty command line is valid. The frame count stays unset rather than 0, so "no frame asked
  // for" can be told from a number.
  const auto defaults = GameOptions::Parse({});
  ASSERT_TRUE(defaults.ok());
  EXPECT_FALSE(defaults.value().headless);
  EXPECT_FALSE(defaults.value().frames.has_value());
  EXPECT_EQ(defaults.value().battles, 3);
  EXPECT_TRUE(defaults.value().serverUrl.empty());
  EXPECT_TRUE(GameOptions::Parse({"--offline"}).ok());
  EXPECT_TRUE(GameOptions::Parse({"-h"}).value().help);
}

TEST(GameOptions, RefusesWhatItCannotUse) {
  // Covers an unknown option, a missing value, an empty value and numbers just outside their
  // range, such as 10001 battles where 10000 is the most. "12x" shows that trailing text spoils a
  // number. "--offline" is accepted alone but clashes with "--server".
  const std::vector<std::vector<std::string>> bad = {
      {"--nope"},
      {"--screenshot"},
      {"--frames", "0"},
      {"--frames", "12x"},
      {"--frames", "-5"},
      {"--battles", "0"},
      {"--battles", "10001"},
      {"--server", "127.0.0.1:80"},
      {"--server", "http://127.0.0.1", "--offline"},
      {"--data-dir", ""},
  };
  for (const auto& args : bad) {
    const auto parsed = GameOptions::Parse(args);
    EXPECT_FALSE(parsed.ok()) << args.front();
    EXPECT_FALSE(parsed.error().empty());
  }
}

}  // namespace
