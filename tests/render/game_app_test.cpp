/*
 * Runs the game through RunGame with command-line arguments and judges it by its exit code, its
 * two text streams and the picture it leaves. Game gathers code and texts into a GameRun; 0 stands
 * for a finished run and 2 for a refused command line. Pictures go to a temporary directory, are
 * read back as PNG, and their pixels are compared with the renderer's sky colour packed by Rgba.
 */
#include "render/game_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>

#include "render/painter.h"
#include "render/sdl_renderer.h"
#include "support/dev_server_harness.h"
#include "support/png_reader.h"
#include "support/temp_data_dir.h"

namespace {

/// Takes a variable out of the environment for the test's length.
class WithoutEnv {
 public:
  // The value is copied into a string before unsetenv, because the pointer from getenv may not
  // survive a change to the environment. The name is kept as a bare pointer and must outlive this
  // object, as a string literal does.
  explicit WithoutEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
    unsetenv(name);
  }
  ~WithoutEnv() {
    // A variable that was not set before stays unset; one that was set to an empty text gets that
    // empty text back.
    if (saved_) setenv(name_, saved_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

struct GameRun {
  // Neither 0 nor 2, so a run that has not filled it in passes for no real outcome.
  int code = -1;
  std::string out, err;
};

GameRun Game(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  GameRun run;
  run.code = render::RunGame(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Packs a colour as 0xRRGGBBAA, the form in which the picture's pixels are compared. Each channel
// is widened to 32 bits before its shift, as a shift by 24 in a plain int could reach the sign
// bit.
std::uint32_t Rgba(const engine::Color& c) {
  const SDL_Color s = render::Painter::ToSdl(c);
  return (std::uint32_t{s.r} << 24) | (std::uint32_t{s.g} << 16) | (std::uint32_t{s.b} << 8) | s.a;
}

TEST(GameApp, HeadlessDemoPlaysABattleAndLeavesAPictureOfTheScene) {
  support::TempDataDir dir;
  const auto shot = dir.path() / "demo.png";
  const GameRun run = Game({"--headless", "--demo", "--battles", "1", "--screenshot", shot.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("battle 1: stage 0: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("coins "), std::string::npos);
  EXPECT_NE(run.out.find("summary: 1 battles"), std::string::npos) << run.out;

  const support::PngImage image = support::PngReader::Read(shot);
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 720);
  // The home screen after the battle: the backdrop, the bases, the title and the buttons.
  std::set<std::uint32_t> colours;
  int sky = 0;
  // Looks at each fourth pixel both ways: 320 x 180 = 57600 samples. The upper bound on sky below,
  // 1280 * 720 / 16 / 2 = 28800, is half of them.
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4) {
      colours.insert(image.At(x, y));
      sky += image.At(x, y) == Rgba(render::SdlRenderer::kSky);
    }
  EXPECT_GT(colours.size(), 20u);
  EXPECT_GT(sky, 1000);
  EXPECT_LT(sky, 1280 * 720 / 16 / 2) << "most of the picture is the scene, not the sky";
}

TEST(GameApp, HeadlessDemoPlaysAgainstAServerGiven) {
  support::DevServerHarness server;
  ASSERT_TRUE(server.Start());
  const GameRun run = Game({"--headless", "--battles", "2", "--server", server.BaseUrl()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("demo: 2 battles against " + server.BaseUrl()), std::string::npos) << run.out;
  const auto accounts = server.Accounts();
  ASSERT_EQ(accounts.size(), 1u);
  // Wins and losses are added because the test does not fix how a battle ends; two battles must
  // give 2 either way.
  EXPECT_EQ(accounts[0].win + accounts[0].lose, 2) << "every battle was reported to the server";
}

// UI heights count up from the bottom while picture rows count down from the top, so the place at
// height 470 is read at row 720 - 470 = 250.
TEST(GameApp, ScreenshotAtAFrameShowsTheBattle) {
  support::TempDataDir dir;
  const auto shot = dir.path() / "battle.png";
  const GameRun run = Game({"--headless", "--battles", "1", "--frames", "1500", "--screenshot", shot.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("frame 1500)"), std::string::npos) << run.out;
  const support::PngImage image = support::PngReader::Read(shot);
  ASSERT_TRUE(image.ok()) << image.error;
  // The battle screen, not the home screen: the title's place shows sky.
  EXPECT_EQ(image.At(640, 720 - 470), Rgba(render::SdlRenderer::kSky));
}

TEST(GameApp, WithoutADisplayTheGameRunsTheHeadlessDemo) {
  // Both variables have to go, since either an X11 or a Wayland display could open a window. They
  // come back when the test's scope ends.
  WithoutEnv x11("DISPLAY"), wayland("WAYLAND_DISPLAY");
  const GameRun run = Game({"--battles", "1"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("no display"), std::string::npos);
  EXPECT_NE(run.out.find("summary: 1 battles"), std::string::npos);
}

TEST(GameApp, UsageErrorsAndHelp) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--frames", "zero"}, "lanewar: --frames needs a whole number from 1 to 100000000, not \"zero\"\n"},
      {{"--battles", "10001"}, "lanewar: --battles needs a whole number from 1 to 10000, not \"10001\"\n"},
      {{"--server", "127.0.0.1:80"}, "lanewar: --server needs an http:// or https:// address, not \"127.0.0.1:80\"\n"},
      {{"--nope"}, "lanewar: unknown option \"--nope\" (see \"lanewar --help\")\n"},
  };
  // The messages are compared whole, so a change of wording or of a stated range has to be made
  // here as well.
  for (const auto& [args, message] : cases) {
    const GameRun bad = Game(args);
    EXPECT_EQ(bad.code, 2) << args.front();
    EXPECT_EQ(bad.err, message);
  }
  const GameRun help = Game({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: lanewar"), std::string::npos);
}

}  // namespace
