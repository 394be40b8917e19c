/*
 * Checks how the reward dialog puts an amount into its authored text. Fill replaces the
 * placeholders in a string, and enabling the component writes the result to its label, provided a
 * profile is logged in.
 */
#include "game/gameplay/player/ui/ads_first_reward_dialog.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "support/game_data_fixture.h"

namespace {

using game::AdsFirstRewardDialog;

// Replaced text is not scanned again: in "[Reward[Reward]]" the inner placeholder becomes 0, and
// the resulting "[Reward0]" stays.
TEST(AdsFirstRewardDialog, EveryPlaceholderBecomesTheAmount) {
  struct Case {
    const char* content;
    int amount;
    const char* filled;
  };
  for (const Case& c :
       {Case{"Get [Reward] gems", 20, "Get 20 gems"}, Case{"[Reward]+[Reward]", 3, "3+3"},
        Case{"no placeholder", 5, "no placeholder"}, Case{"[Reward[Reward]]", 0, "[Reward0]"}, Case{"", 1, ""}}) {
    EXPECT_EQ(AdsFirstRewardDialog::Fill(c.content, c.amount), c.filled) << c.content;
  }
}

class AdsFirstRewardDialogTest : public support::GameDataTest {};

TEST_F(AdsFirstRewardDialogTest, EnablingWritesTheConfiguredRewardOnceThereIsAProfile) {
  engine::GameObject* go = engine::GameObject::Create("Dialog");
  go->SetActive(false);
  auto* dialog = go->AddComponent<AdsFirstRewardDialog>();
  dialog->content = "Watch and get [Reward] gems";
  dialog->contentText = go->AddComponent<engine::Text>("as authored");
  go->SetActive(true);
  EXPECT_EQ(dialog->contentText->text(), "as authored") << "no profile: unchanged";

  server().SetGameConfig({{"rateRewardedInterstitial", 20}});
  LogInThroughFacade();
  // Logging in alone is not expected to update the label, so the object is switched off and on to
  // trigger the write.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(dialog->contentText->text(), "Watch and get 20 gems");
}

}  // namespace
