// The research screen in the real scene: buying research with gems, the ladder and its bar, the
// effect texts, the summary popup, the badge and the failure paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/research_screen_layout.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/gameplay/ui/ui_research.h"
#include "game/gameplay/ui/ui_research_button.h"
#include "game/model/player.h"
#include "game/popup/lock_ui_manager.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_info_research.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_yes_no_simple.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/gameplay_fixture.h"

namespace {

using game::GamePlayScene;
using game::UIResearch;

/// One ladder row as seen from the top: its icon type and whether it is completed.
struct Row {
  // Research n has type (n - 1) % 3: 0 raises unit attack, 1 unit HP and 2 base HP. Researches 1
  // to 3 are therefore 0, 1, 2, and research 4 is an attack again.
  int type;
  bool done;
  bool operator==(const Row&) const = default;
};

// Lets a failed comparison of ladders print readable rows; an open base research appears as {2,0}.
std::ostream& operator<<(std::ostream& out, const Row& row) { return out << "{" << row.type << "," << row.done << "}"; }

class ResearchTest : public support::GamePlayTest {
 protected:
  // Reachability is static and outlives the test, so it is put back here, which also happens when
  // a failed assertion ends a test early while it is offline.
  ~ResearchTest() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }

  static UIResearch& screen() { return *Find(GamePlayScene::kUIResearch)->GetComponent<UIResearch>(); }
  // Needs a booted scene. The second of running time covers the background slide and the screen's
  // show routine; a failed ASSERT here leaves only this helper, not the calling test.
  void Open() {
    game::UIControlManager::Instance()->OpenResearch();
    RunFor(1);
    ASSERT_TRUE(screen().gameObject()->ActiveInHierarchy());
  }
  /// The ladder from the top; also checks that the list and the content's rows agree and sit
  /// one under the other.
  static std::vector<Row> Ladder(UIResearch& ui = screen()) {
    std::vector<Row> rows;
    const auto& children = ui.content->transform()->Children();
    // Index 0 is the top row, the research furthest ahead. at() throws if the content has fewer
    // children than the list has rows, while surplus children go unnoticed here and need their own
    // ChildCount check.
    for (std::size_t i = 0; i < ui.buttonList.size(); ++i) {
      game::UIResearchButton* row = ui.buttonList[i];
      rows.push_back({row->Type(), row->IsCompleted()});
      EXPECT_EQ(children.at(i), row->transform()) << "row " << i;
      // Positions are relative to the content, so a running scroll does not disturb them: the
      // third row is at -596 whatever Scroll() returns.
      EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->AnchoredPosition().y,
                      -298.0f * static_cast<float>(i));
    }
    return rows;
  }
  // The bar grows by 298, one row's height, for each completed row on the ladder.
  static float Bar(UIResearch& ui = screen()) { return ui.researchProcess->Height(); }
  static float Scroll() { return screen().content->AnchoredPosition().y; }
  static bool Locked() { return game::LockUIManager::Instance()->gameObject()->ActiveSelf(); }
  static bool Pressable() { return screen().btnResearch->Interactable(); }
  static game::PopupController* Popup(const char* id) { return game::PopupManager::Instance()->Find(id); }
  // An empty string stands for no visible notice, whether the popup cannot be found or exists but
  // is hidden.
  static std::string Notice() {
    game::PopupController* popup = Popup("Popup_Notication");
    if (!popup || !popup->isShow) return "";
    return popup->GetComponent<game::PopupYesNoSimple>()->Description->text();
  }
  /// Taps the buy button and waits for the server's answer.
  void Buy() {
    // The wait ends as soon as the count changes, so callers measure the bar's animation from that
    // moment. The final check catches both a timeout, where the count stays the same, and a
    // purchase counted twice.
    const int before = player().Research().Value();
    Tap(screen().btnResearch->gameObject());
    driver().RunUntil([&] { return player().Research().Value() != before; }, 5);
    ASSERT_EQ(player().Research().Value(), before + 1);
  }
};

TEST_F(ResearchTest, ThreeResearchesCompleteTheBottomMiddleAndTopRowsAndFromTheThirdOnTheLadderScrolls) {
  // Enough for four researches at 20 gems each, which is why the last one leaves exactly 0 gems
  // and a dead button.
  BootOffline(80);
  Open();
  EXPECT_EQ(Ladder(), (std::vector<Row>{{2, false}, {1, false}, {0, false}}));  // researches 3, 2, 1
  EXPECT_FLOAT_EQ(Bar(), 0);
  // filled[i] is the ladder after purchase i + 1. The lowest open row completes first, and no row
  // moves while an open one remains above.
  const std::vector<std::vector<Row>> filled{{{2, false}, {1, false}, {0, true}}, {{2, false}, {1, true}, {0, true}}};
  for (std::size_t i = 0; i < filled.size(); ++i) {
    SCOPED_TRACE(i + 1);
    Buy();
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Pressable());  // the spend already changed the gems; the button stays off
    // Together with the 0.6 s below this passes the whole step of about a second: the first sample
    // catches the bar between two rows, the second finds it at rest.
    RunFor(0.5);                // halfway up the step
    EXPECT_GT(Bar(), 298.0f * static_cast<float>(i));
    EXPECT_LT(Bar(), 298.0f * static_cast<float>(i + 1));
    RunFor(0.6);
    EXPECT_EQ(Ladder(), filled[i]);
    EXPECT_FLOAT_EQ(Bar(), 298.0f * static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(Scroll(), 0);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Pressable());
  }

  // The third completes the top row, then the next research comes in above and the ladder
  // slides down one row while the bar steps back; the fourth does the same.
  const std::vector<std::vector<Row>> scrolling{{{0, false}, {2, true}, {1, true}, {0, true}},
                                                {{1, false}, {0, true}, {2, true}, {1, true}}};
  // Once the slide ends the bottom row is dropped: after the third purchase {0,2,1,0} becomes
  // {0,2,1}, with the new open research on top.
  const std::vector<std::vector<Row>> scrolled{{{0, false}, {2, true}, {1, true}}, {{1, false}, {0, true}, {2, true}}};
  for (std::size_t i = 0; i < scrolled.size(); ++i) {
    SCOPED_TRACE(i + 3);
    Buy();
    // Just past the fill of the top row, so the sample falls inside the slide: four rows exist,
    // the content is between 0 and 298, and the bar has already left its full height of 3 * 298 =
    // 894.
    RunFor(1.05);
    EXPECT_EQ(Ladder(), scrolling[i]);
    EXPECT_GT(Scroll(), 0);
    EXPECT_LT(Scroll(), 298);
    EXPECT_LT(Bar(), 894);
    EXPECT_TRUE(Locked());
    RunFor(0.6);
    EXPECT_EQ(Ladder(), scrolled[i]);
    EXPECT_FLOAT_EQ(Scroll(), 0);
    // At rest two of the three rows are completed, hence 2 * 298, and the content is back at 0
    // with its rows laid out anew from the top.
    EXPECT_FLOAT_EQ(Bar(), 596);
    // Ladder() walks the list only, so this proves that the row which scrolled out has left the
    // content too.
    EXPECT_EQ(screen().content->transform()->ChildCount(), 3);
    EXPECT_FALSE(Locked());
  }
  EXPECT_EQ(player().Gem().Value(), 0);
  EXPECT_FALSE(Pressable());
  EXPECT_EQ(screen().txtDetail->text(), "Unit HP +1%");  // research 5 is an HP research
}

TEST_F(ResearchTest, TheLadderIsBuiltFromTheResearchCount) {
  BootOffline();
  struct Case {
    int research;
    std::vector<Row> rows;
    float bar;
  };
  // Up to two researches the ladder shows 3, 2, 1; beyond that it shows the next research above
  // the last two done. With 5 done the rows are researches 6, 5, 4, so types 2, 1, 0, and the bar
  // stays at 2 * 298 = 596.
  const std::vector<Case> cases{{1, {{2, false}, {1, false}, {0, true}}, 298},
                                {2, {{2, false}, {1, true}, {0, true}}, 596},
                                {3, {{0, false}, {2, true}, {1, true}}, 596},
                                {5, {{2, false}, {1, true}, {0, true}}, 596}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.research);
    // The count has to be set before the build, because the test is about the ladder a new screen
    // starts with, not one that purchases have moved along.
    player().Research() = c.research;
    UIResearch* ui = game::BuildResearchScreen(Find(GamePlayScene::kCanvas));
    EXPECT_EQ(Ladder(*ui), c.rows);
    EXPECT_FLOAT_EQ(Bar(*ui), c.bar);
    engine::GameObject::Destroy(ui->gameObject());
    Frames(1);
  }
}

TEST_F(ResearchTest, ExactlyThePriceBuysOneResearchAndTurnsTheButtonAndTheBadgeOff) {
  BootOffline(20);
  // The badge is built while the gems already cover the price, so it must start lit without
  // waiting for a change.
  engine::GameObject* badge = game::BuildNotiResearch(Find(GamePlayScene::kUIHome), {200, 0});
  EXPECT_TRUE(badge->ActiveSelf());
  Open();
  EXPECT_EQ(screen().txtMoney->text(), "20");
  EXPECT_TRUE(Pressable());
  Buy();
  RunFor(1.1);
  EXPECT_EQ(player().Gem().Value(), 0);
  EXPECT_EQ(player().Research().Value(), 1);
  EXPECT_FALSE(Pressable());
  EXPECT_FALSE(badge->ActiveSelf());
  EXPECT_FALSE(Locked());
  // No frame runs between this assignment and the checks: button and badge follow the gem value
  // directly.
  player().Gem() = 20;  // gems coming back (say from the shop) light both again
  EXPECT_TRUE(Pressable());
  EXPECT_TRUE(badge->ActiveSelf());
}

TEST_F(ResearchTest, TheDetailAnnouncesThePercentOfTheNextResearch) {
  BootOffline();
  struct Case {
    int research;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "Unit attack +1%"}, Case{1, "Unit HP +1%"}, Case{2, "Base HP +5%"}, Case{3, "Unit attack +1%"}}) {
    SCOPED_TRACE(c.research);
    // The text names research count + 1 and changes with the count at once, although the screen
    // was never opened. Unit researches are worth 1% and base researches 5%.
    player().Research() = c.research;
    EXPECT_EQ(screen().txtDetail->text(), c.text);
  }
}

TEST_F(ResearchTest, TheSummaryShowsThePercentsGainedSoFar) {
  BootOffline();
  player().Research() = 4;  // two attack, one HP, one base research
  Open();
  Tap(Find(GamePlayScene::kBtnInfo));
  RunFor(0.5);
  game::PopupController* popup = Popup("Popup_InfoResearch");
  ASSERT_TRUE(popup && popup->isShow);
  auto* info = popup->GetComponent<game::PopupInfoResearch>();
  // Researches 1 and 4 are attacks, 2 is HP and 3 is base, which gives 2 * 1, 1 * 1 and 1 * 5.
  // They travel as strings in the order of the placeholders.
  EXPECT_EQ(std::any_cast<std::vector<std::string>>(info->param), (std::vector<std::string>{"2", "1", "5"}));
  EXPECT_EQ(info->Description->text(), "Unit attack: +2%\nUnit HP: +1%\nBase HP: +5%");
  // The template keeps its placeholders after the description is filled, so a later showing can
  // insert new numbers.
  EXPECT_EQ(info->rootText, "Unit attack: +{0}%\nUnit HP: +{1}%\nBase HP: +{2}%");
  Tap(popup->gameObject()->transform()->Find("BtnClose")->gameObject());
  RunFor(0.5);
  EXPECT_FALSE(popup->isShow);
}

TEST_F(ResearchTest, WithoutAConnectionTheNoticeShowsAndNothingIsSpent) {
  BootOffline(40);
  Open();
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // The loss is noticed by a periodic check, so time has to pass before the tap. The 40 gems would
  // pay for the research, which leaves the connection as the sole obstacle.
  RunFor(1.1);
  Tap(screen().btnResearch->gameObject());
  RunFor(0.5);
  EXPECT_EQ(Notice(), "No internet connection. Try again later.");
  EXPECT_EQ(player().Gem().Value(), 40);
  EXPECT_EQ(player().Research().Value(), 0);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Pressable());
}

TEST_F(ResearchTest, AFailedSpendChangesNothingAndItsOkGivesTheButtonBack) {
  BootOnline(Account(0, 40, 0, 0));
  // Refuses the spend alone, so the boot still succeeds and the screen opens with 40 gems and an
  // enabled button.
  server().SetRefusal(zunbo::ZunboConstants::Http::Money, "NOT_ENOUGH_MONEY", "Not enough money.");
  Open();
  Tap(screen().btnResearch->gameObject());
  driver().RunUntil([] { return !Notice().empty(); }, 10);
  // The player gets a general text; the server's own message is not shown.
  EXPECT_EQ(Notice(), "Something is wrong. Please check your internet connection and try again later.");
  EXPECT_EQ(player().Gem().Value(), 40);
  EXPECT_EQ(player().Research().Value(), 0);
  EXPECT_EQ(Ladder(), (std::vector<Row>{{2, false}, {1, false}, {0, false}}));
  EXPECT_FALSE(Locked());  // or the notice could not be answered
  // The gems would still allow a purchase, but the button waits for the notice's OK and comes back
  // only after the tap on BtnYes below.
  EXPECT_FALSE(Pressable());
  RunFor(0.5);
  Tap(Popup("Popup_Notication")->gameObject()->transform()->Find("BtnYes")->gameObject());
  RunFor(0.5);
  EXPECT_EQ(Notice(), "");
  EXPECT_TRUE(Pressable());
  EXPECT_FALSE(Locked());
}

}  // namespace
