// Play scripts as text: every action, comments and labels with spaces, and the line-numbered
// reasons a script is refused before anything runs.
#include "game/sim/play_script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_data_dir.h"

namespace game {
namespace {

// Each line of this script carries a parsing rule of its own, so a change to one line can drop a
// case that nothing else here covers.
TEST(PlayScript, ReadsEveryActionWithItsLineNumber) {
  const auto script = PlayScript::Parse(
      "# a comment line\n"
      "\n"
      "wait 1.5\n"
      "click Buy food  now   # the rest of the line is the label\n"
      "click Level#2\n"
      "back\r\n"
      "network off\n"
      "network on\n"
      "play random\n"
      "shot out/home.PNG\n"
      "  expect screen research\n"
      "expect popup Popup_Win\n"
      "expect text MAP 2\n"
      "wait .25",
      "s.play");
  ASSERT_TRUE(script) << script.error();
  const auto& steps = script.value().Steps();
  struct Want {
    ScriptAction action;
    int line;
    std::string text;
  };
  const std::vector<Want> want{
      {ScriptAction::Wait, 3, "1.5"},
      {ScriptAction::Click, 4, "Buy food  now"},
      {ScriptAction::Click, 5, "Level#2"},
      {ScriptAction::Back, 6, ""},
      {ScriptAction::Network, 7, "off"},
      {ScriptAction::Network, 8, "on"},
      {ScriptAction::Play, 9, "random"},
      {ScriptAction::Shot, 10, "out/home.PNG"},
      {ScriptAction::ExpectScreen, 11, "research"},
      {ScriptAction::ExpectPopup, 12, "Popup_Win"},
      {ScriptAction::ExpectText, 13, "MAP 2"},
      {ScriptAction::Wait, 14, ".25"},
  };
  ASSERT_EQ(steps.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(steps[i].action, want[i].action) << i;
    EXPECT_EQ(steps[i].line, want[i].line) << i;
    // The number of a wait is compared through seconds below, so the text given for waits in the
    // table is not checked.
    if (want[i].action != ScriptAction::Wait) {
      EXPECT_EQ(steps[i].text, want[i].text) << i;
    }
  }
  EXPECT_DOUBLE_EQ(steps[0].seconds, 1.5);
  EXPECT_DOUBLE_EQ(steps[11].seconds, 0.25);
  // The indexes count steps, not lines: 4 and 5 are the two network lines, 6 is play and 11 is the
  // closing wait.
  EXPECT_FALSE(steps[4].on);
  EXPECT_TRUE(steps[5].on);
  EXPECT_EQ(steps[6].policy, SimPolicy::Random);
}

TEST(PlayScript, ReadsTheAdNetworksBehaviours) {
  const auto script = PlayScript::Parse("ads ready\nads no-fill\nads fail-show   # next show\nads no-reward\n",
                                        "a.play");
  ASSERT_TRUE(script) << script.error();
  const std::vector<AdsBehaviour> want{AdsBehaviour::Ready, AdsBehaviour::NoFill, AdsBehaviour::FailShow,
                                       AdsBehaviour::NoReward};
  ASSERT_EQ(script.value().Steps().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(script.value().Steps()[i].action, ScriptAction::Ads);
    EXPECT_EQ(script.value().Steps()[i].ads, want[i]) << i;
  }
  EXPECT_STREQ(PlayScript::ActionName(ScriptAction::Ads), "ads");
}

// Six store steps come first and four offerwall steps follow, which is why the second loop reads
// from index 6 on.
TEST(PlayScript, ReadsTheStoresAndTheOfferwallsBehaviours) {
  const auto script = PlayScript::Parse(
      "store deliver\nstore cancel\nstore decline # payment\nstore duplicate\nstore defer\nstore settle\n"
      "offerwall ready\nofferwall no-content\nofferwall pay 0\nofferwall   pay 100000\n",
      "a.play");
  ASSERT_TRUE(script) << script.error();
  const auto& steps = script.value().Steps();
  ASSERT_EQ(steps.size(), 10u);
  const std::vector<StoreBehaviour> store{StoreBehaviour::Deliver,   StoreBehaviour::Cancel, StoreBehaviour::Decline,
                                          StoreBehaviour::Duplicate, StoreBehaviour::Defer,  StoreBehaviour::Settle};
  for (std::size_t i = 0; i < store.size(); ++i) {
    EXPECT_EQ(steps[i].action, ScriptAction::Store);
    EXPECT_EQ(steps[i].store, store[i]) << i;
  }
  // Gems stay 0 for behaviours that pay nothing, so pay 0 differs from ready by its behaviour
  // alone. The amounts 0 and 100000 are the two ends of the accepted range, and the last line also
  // has extra spaces before pay.
  const std::vector<std::pair<OfferwallBehaviour, int>> walls{{OfferwallBehaviour::Ready, 0},
                                                              {OfferwallBehaviour::NoContent, 0},
                                                              {OfferwallBehaviour::Pay, 0},
                                                              {OfferwallBehaviour::Pay, 100000}};
  for (std::size_t i = 0; i < walls.size(); ++i) {
    EXPECT_EQ(steps[6 + i].action, ScriptAction::Offerwall);
    EXPECT_EQ(steps[6 + i].offerwall, walls[i].first) << i;
    EXPECT_EQ(steps[6 + i].gems, walls[i].second) << i;
  }
  EXPECT_STREQ(PlayScript::ActionName(ScriptAction::Store), "store");
  EXPECT_STREQ(PlayScript::ActionName(ScriptAction::Offerwall), "offerwall");
}

TEST(PlayScript, RefusesABadLineNamingTheFileAndLine) {
  // Each pair is a bad line and the start of the reason it must give. Several lines look harmless:
  // 1e3 would be 1000 seconds, within the limit, but exponents are not accepted; +5 is refused for
  // its sign; .png has an ending but no name. The amount 99999999999 does not fit a 32-bit int, so
  // it must be refused and not wrap round into the range.
  const std::vector<std::pair<std::string, std::string>> bad{
      {"jump", "unknown action \"jump\""},
      {"wait", "wait needs a decimal"},
      {"wait 0", "wait needs a decimal"},
      {"wait -1", "wait needs a decimal"},
      {"wait 3600.5", "wait needs a decimal"},
      {"wait 1e3", "wait needs a decimal"},
      {"wait nan", "wait needs a decimal"},
      {"wait 1.2.3", "wait needs a decimal"},
      {"wait 2 s", "wait needs a decimal"},
      {"click", "click needs the label"},
      {"click   # only a comment", "click needs the label"},
      {"back now", "back takes nothing"},
      {"network maybe", "network needs on or off"},
      {"play smart", "play needs a policy"},
      {"play", "play needs a policy"},
      {"shot picture.jpg", "shot needs a file name ending in .png"},
      {"shot .png", "shot needs a file name ending in .png"},
      {"expect", "expect needs screen, popup or text"},
      {"expect button PLAY", "expect needs screen, popup or text"},
      {"expect screen settings", "expect screen needs login, home"},
      {"expect popup", "expect popup needs one popup identifier"},
      {"expect popup Popup Win", "expect popup needs one popup identifier"},
      {"expect text", "expect text needs the text"},
      {"ads", "ads needs ready, no-fill, fail-show or no-reward"},
      {"ads broken", "ads needs ready, no-fill, fail-show or no-reward"},
      {"ads ready now", "ads needs ready, no-fill, fail-show or no-reward"},
      {"store", "store needs deliver, cancel, decline, duplicate, defer or settle"},
      {"store pending", "store needs deliver, cancel, decline, duplicate, defer or settle"},
      {"store deliver twice", "store needs deliver, cancel, decline, duplicate, defer or settle"},
      {"offerwall", "offerwall needs ready, no-content or pay GEMS"},
      {"offerwall open", "offerwall needs ready, no-content or pay GEMS"},
      {"offerwall ready now", "offerwall needs ready, no-content or pay GEMS"},
      {"offerwall pay", "offerwall pay needs a whole number of gems from 0 to 100000"},
      {"offerwall pay 100001", "offerwall pay needs a whole number of gems from 0 to 100000"},
      {"offerwall pay -5", "offerwall pay needs a whole number of gems from 0 to 100000"},
      {"offerwall pay +5", "offerwall pay needs a whole number of gems from 0 to 100000"},
      {"offerwall pay 2.5", "offerwall pay needs a whole number of gems from 0 to 100000"},
      {"offerwall pay 99999999999", "offerwall pay needs a whole number of gems from 0 to 100000"},
      {"offerwall pay 5 gems", "offerwall pay needs a whole number of gems from 0 to 100000"},
  };
  for (const auto& [line, why] : bad) {
    const auto script = PlayScript::Parse("wait 1\n\n" + line + "\nclick PLAY\n", "dir/x.play");
    ASSERT_FALSE(script) << line;
    // rfind with position 0 can match at the very start and nowhere else, so this is a starts-with
    // test. The line back now must give a message opening with dir/x.play:3: back takes nothing,
    // and more words may follow.
    EXPECT_EQ(script.error().rfind("dir/x.play:3: " + why, 0), 0u) << line << " -> " << script.error();
  }
  // The limit itself is allowed: 3600 parses, while 3600.5 in the table above does not.
  const auto maxWait = PlayScript::Parse("wait 3600", "x");
  ASSERT_TRUE(maxWait) << maxWait.error();
}

TEST(PlayScript, LoadsAFileAndSaysWhyWhenItCannot) {
  support::TempDataDir dir;
  const auto file = dir.path() / "a.play";
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before Load opens it; a named stream would need closing first.
  std::ofstream(file) << "expect screen home\nclick PLAY\n";
  const auto script = PlayScript::Load(file);
  ASSERT_TRUE(script) << script.error();
  EXPECT_EQ(script.value().Steps().size(), 2u);
  EXPECT_EQ(script.value().Source(), file.string());

  const auto missing = PlayScript::Load(dir.path() / "none.play");
  ASSERT_FALSE(missing);
  // The message is searched, not compared whole, because the folder in front of the file name
  // changes from run to run.
  EXPECT_NE(missing.error().find("none.play: cannot read the script"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace game
