// The real scenes drawn off-screen through the play-script runner, checked the way a person looks
// at them: the home screen with both bases and the counters, battles of the first and the fourth
// age telling their bases and skies apart, a popup over the dimmed screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/loop/main_loop.h"
#include "render/game_app.h"
#include "sdk/cli/sdk_commands.h"
#include "sdk/cli/zunbo_cli.h"
#include "support/png_reader.h"
#include "support/temp_data_dir.h"

namespace {

using support::PngImage;

struct Region {
  int x0, y0, x1, y1;  // output pixels, top-left origin, x1/y1 excluded
};

struct Rgb {
  int r, g, b;
};

/// Pixels of the region within `tolerance` of the colour on every channel.
int CountNear(const PngImage& image, const Region& region, Rgb colour, int tolerance = 14) {
  int n = 0;
  for (int y = region.y0; y < region.y1; ++y)
    for (int x = region.x0; x < region.x1; ++x) {
      const std::uint32_t p = image.At(x, y);
      const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
                b = static_cast<int>((p >> 8) & 0xFF);
      n += std::abs(r - colour.r) <= tolerance && std::abs(g - colour.g) <= tolerance &&
           std::abs(b - colour.b) <= tolerance;
    }
  return n;
}

/// The region's mean colour.
Rgb Mean(const PngImage& image, const Region& region) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = region.y0; y < region.y1; ++y)
    for (int x = region.x0; x < region.x1; ++x, ++n) {
      const std::uint32_t p = image.At(x, y);
      r += p >> 24;
      g += (p >> 16) & 0xFF;
      b += (p >> 8) & 0xFF;
    }
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

/// Share (0..1) of the region's pixels that differ between two pictures.
double Differ(const PngImage& a, const PngImage& b, const Region& region) {
  long differ = 0, n = 0;
  for (int y = region.y0; y < region.y1; ++y)
    for (int x = region.x0; x < region.x1; ++x, ++n) differ += a.At(x, y) != b.At(x, y);
  return static_cast<double>(differ) / static_cast<double>(n);
}

int Brightness(Rgb c) { return c.r + c.g + c.b; }

// Where the layout puts things on the 1280 x 720 screen.
constexpr Region kLeftBase{50, 300, 205, 490};
constexpr Region kRightBase{1075, 300, 1230, 490};
constexpr Region kSky{300, 95, 900, 125};
constexpr Region kCoinCounter{90, 12, 310, 72};
constexpr Region kGemCounter{340, 12, 560, 72};
constexpr Region kMeatCounter{1100, 590, 1260, 690};
constexpr Rgb kThatch{199, 158, 77};    // the first age's hut roof
constexpr Rgb kBastion{140, 120, 100};  // the fourth age's walls
constexpr Rgb kGold{250, 199, 56};      // the coin icon
constexpr Rgb kGem{51, 191, 199};       // the gem icon's pavilion
constexpr Rgb kMeat{199, 71, 51};       // the meat icon
constexpr Rgb kCounterText{255, 214, 51};
constexpr Rgb kWhite{255, 255, 255};

class SceneArtTest : public ::testing::Test {
 protected:
  /// Plays the script in the test's data folder; the picture of each `shot NAME` line is read
  /// back as pictures_[NAME].
  void Play(const std::string& script, const std::vector<std::string>& shots) {
    std::string text = script;
    for (const std::string& name : shots) {
      const std::string marker = "shot " + name + "\n";
      const auto at = text.find(marker);
      ASSERT_NE(at, std::string::npos) << name;
      text.replace(at, marker.size(), "shot " + (dir_.path() / (name + ".png")).string() + "\n");
    }
    const auto file = dir_.path() / "art.play";
    std::ofstream(file) << text;
    std::ostringstream out, err;
    const int code = render::RunGame({"--script", file.string(), "--data-dir", dir_.path().string()}, out, err);
    engine::MainLoop::Reset();
    ASSERT_EQ(code, 0) << err.str() << out.str();
    for (const std::string& name : shots) {
      PngImage image = support::PngReader::Read(dir_.path() / (name + ".png"));
      ASSERT_TRUE(image.ok()) << image.error;
      pictures_[name] = std::move(image);
    }
  }
  /// Coins on the save, through the SDK command line as a person would add them.
  void AddCoins(int coins) {
    engine::HeadlessDriver driver;
    zunbo::ZunboCli cli;
    zunbo::RegisterSdkCommands(cli);
    cli.SetLoopRunner([&driver](const std::function<bool()>& done, double max) { return driver.RunUntil(done, max); });
    std::ostringstream out, err;
    ASSERT_EQ(
        cli.Run({"--offline", "--data-dir", dir_.path().string(), "coin", "add", std::to_string(coins)}, out, err),
        zunbo::ZunboCli::kOk)
        << err.str();
    engine::MainLoop::Reset();
  }

  support::TempDataDir dir_;
  std::map<std::string, PngImage> pictures_;
};

// The battle a few seconds in, after the get-ready curtain.
constexpr const char* kBattle = "click PLAY\nwait 10\nshot battle\n";

TEST_F(SceneArtTest, HomeShowsBothBasesAndTheCountersWithTheirIcons) {
  Play("shot home\n", {"home"});
  const PngImage& home = pictures_["home"];
  EXPECT_GT(CountNear(home, kLeftBase, kThatch), 300) << "the player's hut";
  EXPECT_GT(CountNear(home, kRightBase, kThatch), 300) << "the enemy's hut";
  EXPECT_GT(CountNear(home, kCoinCounter, kGold), 200) << "the coin icon";
  EXPECT_GT(CountNear(home, kCoinCounter, kCounterText, 40), 20) << "the coin count";
  EXPECT_GT(CountNear(home, kGemCounter, kGem), 100) << "the gem icon";
  // Not blank: the sky shades from top to horizon.
  EXPECT_NE(Brightness(Mean(home, {0, 90, 1280, 100})), Brightness(Mean(home, {0, 420, 1280, 430})));
}

TEST_F(SceneArtTest, BattlesOfTheFirstAndFourthAgeDifferInTheBaseAndTheSky) {
  Play(kBattle, {"battle"});
  const PngImage first = pictures_["battle"];
  EXPECT_GT(CountNear(first, kLeftBase, kThatch), 300);
  EXPECT_GT(CountNear(first, kRightBase, kThatch), 300);
  EXPECT_GT(CountNear(first, kMeatCounter, kMeat), 30) << "the meat icon by its count";
  EXPECT_GT(CountNear(first, kMeatCounter, kWhite, 30), 30) << "the MEAT label";
  EXPECT_GT(CountNear(first, kCoinCounter, kCounterText, 40), 20);

  AddCoins(100000);
  Play(std::string("click UPGRADE\nwait 1\n") +
           "click BtnUpgradeAge\nwait 1\nclick CONTINUE\nwait 1\n"
           "click BtnUpgradeAge\nwait 1\nclick CONTINUE\nwait 1\n"
           "click BtnUpgradeAge\nwait 1\nclick CONTINUE\nwait 1\n"
           "click BACK\nwait 1\n" +
           kBattle,
       {"battle"});
  const PngImage& fourth = pictures_["battle"];
  EXPECT_GT(CountNear(fourth, kLeftBase, kBastion), 300) << "the player's bastion";
  EXPECT_EQ(CountNear(fourth, kLeftBase, kThatch, 6), 0) << "no hut left on the player's side";
  EXPECT_GT(Differ(first, fourth, kLeftBase), 0.3);
  const Rgb a = Mean(first, kSky), b = Mean(fourth, kSky);
  EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 60) << "the skies of the two ages";
}

TEST_F(SceneArtTest, APopupOpensOverADimmedScreen) {
  Play("shot home\nclick NEWBIE GIFT\nwait 1\nshot popup\n", {"home", "popup"});
  const PngImage& home = pictures_["home"];
  const PngImage& popup = pictures_["popup"];
  // Outside the popup, the scene is still there but darker; the popup's middle is new.
  for (const Region corner : {Region{0, 90, 120, 200}, Region{1160, 500, 1280, 600}}) {
    const Rgb before = Mean(home, corner), after = Mean(popup, corner);
    EXPECT_LT(Brightness(after), Brightness(before) * 7 / 10);
    EXPECT_GT(Brightness(after), 20) << "dimmed, not covered";
  }
  EXPECT_GT(Differ(home, popup, {540, 300, 740, 420}), 0.5);
  // The panel (620 x 380 in the middle) is framed: its rim is lighter than its face.
  EXPECT_GT(Brightness(Mean(popup, {331, 390, 334, 410})), Brightness(Mean(popup, {360, 390, 380, 410})) + 30);
}

}  // namespace
