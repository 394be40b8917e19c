#include "render/game_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>

#include "render/art/age_look.h"
#include "render/art/backdrop_painter.h"
#include "render/camera.h"
#include "render/painter.h"
#include "render/sdl_renderer.h"
#include "render/windowed_game.h"
#include "support/dev_server_harness.h"
#include "support/png_reader.h"
#include "support/temp_data_dir.h"

namespace {

/// Takes a variable out of the environment for the test's length.
class WithoutEnv {
 public:
  explicit WithoutEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
    unsetenv(name);
  }
  ~WithoutEnv() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

struct GameRun {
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

std::uint32_t Rgba(const engine::Color& c) {
  const SDL_Color s = render::Painter::ToSdl(c);
  return (std::uint32_t{s.r} << 24) | (std::uint32_t{s.g} << 16) | (std::uint32_t{s.b} << 8) | s.a;
}

/// The open sky of the first age (a fresh save's) at an output row of the 1280 x 720 picture.
std::uint32_t FirstAgeSky(int y) {
  return Rgba(render::art::BackdropPainter::SkyAt(render::art::AgeLook::For(1), render::Camera::World(1280, 720), 1280,
                                                  static_cast<float>(y) + 0.5f));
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
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4) {
      colours.insert(image.At(x, y));
      sky += image.At(x, y) == FirstAgeSky(y);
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
  EXPECT_EQ(accounts[0].win + accounts[0].lose, 2) << "every battle was reported to the server";
}

TEST(GameApp, ScreenshotAtAFrameShowsTheBattle) {
  support::TempDataDir dir;
  const auto shot = dir.path() / "battle.png";
  const GameRun run = Game({"--headless", "--battles", "1", "--frames", "1500", "--screenshot", shot.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("frame 1500)"), std::string::npos) << run.out;
  const support::PngImage image = support::PngReader::Read(shot);
  ASSERT_TRUE(image.ok()) << image.error;
  // The battle screen, not the home screen: the title's place shows sky.
  // (a drifting cloud may pass over one spot, not over the whole row).
  int open = 0;
  for (int x = 440; x <= 840; x += 100) open += image.At(x, 720 - 470) == FirstAgeSky(720 - 470);
  EXPECT_GT(open, 0);
}

TEST(GameApp, WithoutADisplayTheGameRunsTheHeadlessDemoAndLeavesItsPictureInTheDataFolder) {
  WithoutEnv x11("DISPLAY"), wayland("WAYLAND_DISPLAY");
  support::TempDataDir dir;
  const GameRun run = Game({"--battles", "1", "--data-dir", dir.path().string()});
  EXPECT_EQ(run.code, 0) << run.err;
  const std::string firstLine = run.out.substr(0, run.out.find('\n'));
  EXPECT_NE(firstLine.find("no display"), std::string::npos) << run.out;
  EXPECT_NE(firstLine.find((dir.path() / "demo.png").string()), std::string::npos) << firstLine;
  EXPECT_NE(run.out.find("summary: 1 battles"), std::string::npos);
  const support::PngImage image = support::PngReader::Read(dir.path() / "demo.png");
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.width, 1280);
}

TEST(GameApp, TheWindowClosesAfterTheFramesAskedForAndLeavesItsPicture) {
  // SDL's dummy video driver (set for every render test) makes windows without a display server.
  WithoutEnv x11("DISPLAY");
  setenv("DISPLAY", ":lanewar-test", 1);
  support::TempDataDir dir;
  const auto shot = dir.path() / "window.png";
  const GameRun run = Game({"--frames", "1", "--data-dir", dir.path().string(), "--screenshot", shot.string()});
  unsetenv("DISPLAY");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.find("no display"), std::string::npos) << "it ran in the window: " << run.out;
  EXPECT_EQ(run.out.find("battle 1"), std::string::npos) << "not the demo";
  const support::PngImage image = support::PngReader::Read(shot);
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 720);
}

TEST(GameApp, OnlyTheWindowSystemsOfTheEnvironmentAreTriedAndAnInvisibleOneIsNoWindow) {
  EXPECT_TRUE(render::WindowedGame::ShowsWindows("x11", nullptr));
  EXPECT_TRUE(render::WindowedGame::ShowsWindows("wayland", "x11"));
  EXPECT_FALSE(render::WindowedGame::ShowsWindows("offscreen", nullptr)) << "the fallback of a dead display";
  EXPECT_FALSE(render::WindowedGame::ShowsWindows("dummy", "x11"));
  EXPECT_TRUE(render::WindowedGame::ShowsWindows("dummy", "dummy")) << "asked for by name";
  EXPECT_FALSE(render::WindowedGame::ShowsWindows(nullptr, nullptr));
  EXPECT_EQ(render::WindowedGame::VideoDrivers(nullptr, ":0"), "x11") << "no Wayland attempt to print errors";
  EXPECT_EQ(render::WindowedGame::VideoDrivers("wayland-0", ":0"), "wayland,x11");
  EXPECT_EQ(render::WindowedGame::VideoDrivers("wayland-0", ""), "wayland");
}

TEST(GameApp, AScreenshotIntoAMissingFolderIsRefusedBeforeTheRun) {
  support::TempDataDir dir;
  const auto shot = dir.path() / "missing" / "a.png";
  const GameRun run = Game({"--headless", "--battles", "1", "--screenshot", shot.string()});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("battle 1"), std::string::npos) << "nothing was played";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

TEST(GameApp, UsageErrorsAndHelp) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--frames", "zero"}, "lanewar: --frames needs a whole number from 1 to 100000000, not \"zero\"\n"},
      {{"--battles", "10001"}, "lanewar: --battles needs a whole number from 1 to 10000, not \"10001\"\n"},
      {{"--server", "127.0.0.1:80"}, "lanewar: --server needs an http:// or https:// address, not \"127.0.0.1:80\"\n"},
      {{"--nope"}, "lanewar: unknown option \"--nope\" (see \"lanewar --help\")\n"},
  };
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
