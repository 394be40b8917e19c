// The first-reward popup, and through it what the SDK's ad popups share: the template of lowest
// priority, one live copy shown once, the animator triggers, the input receiver and the events.
#include "sdk/ads/ads_first_reward_popup.h"

#include <gtest/gtest.h>

#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "sdk/ads/ads_popup_fixture.h"
#include "sdk/ads/zunbo_support_ads.h"
#include "support/ui_clicker.h"

namespace {

using zunbo::AdsFirstRewardPopup;

class AdsFirstRewardPopupTest : public support::AdsPopupTest<AdsFirstRewardPopup> {
 protected:
  AdsFirstRewardPopupTest() {
    // Registered in an order that puts the winner in the middle.
    static engine::Prefab plain("Plain", [](engine::GameObject* parent) { return Build(parent, "Plain", 999); });
    static engine::Prefab favoured("Favoured", [](engine::GameObject* parent) { return Build(parent, "Favoured", 5); });
    static engine::Prefab tied("Tied", [](engine::GameObject* parent) { return Build(parent, "Tied", 5); });
    engine::Resources::RegisterPrefab("AdsFirstRewardPopup", &plain);
    engine::Resources::RegisterPrefab("AdsFirstRewardPopup/Favoured", &favoured);
    engine::Resources::RegisterPrefab("AdsFirstRewardPopup/Tied", &tied);
  }
  static engine::GameObject* Build(engine::GameObject* parent, const char* name, int priority) {
    return BuildPopup(parent, name, priority, [](AdsFirstRewardPopup&, engine::GameObject*) {});
  }
  static int LiveCopies() {
    int copies = 0;
    for (const char* name : {"Plain", "Favoured", "Tied"})
      if (engine::GameObject* o = engine::GameObject::Find(name))
        copies += o->GetComponent<AdsFirstRewardPopup>() ? 1 : 0;
    return copies;
  }
};

TEST_F(AdsFirstRewardPopupTest, TheTemplateOfLowestPriorityOpensOnceWithItsOpenTrigger) {
  CountEvents();
  AdsFirstRewardPopup::Open();
  AdsFirstRewardPopup::Open();  // already showing: nothing
  Frames(1);                    // the templates not chosen are gone by now
  ASSERT_NE(AdsFirstRewardPopup::Instance(), nullptr);
  EXPECT_EQ(live().gameObject()->Name(), "Favoured");  // 5 before 999, the first of two equals
  EXPECT_EQ(LiveCopies(), 1);
  EXPECT_TRUE(AdsFirstRewardPopup::isShowing);
  EXPECT_TRUE(live().gameObject()->ActiveSelf());
  EXPECT_TRUE(receivesInput());
  EXPECT_EQ(animator().TriggerCount("Open"), 1);
  EXPECT_EQ(animator().LastTrigger(), AdsFirstRewardPopup::_open);
  EXPECT_EQ(events, "open;");
}

TEST_F(AdsFirstRewardPopupTest, CloseHidesItAndGetClosesBeforeTheReward) {
  CountEvents();
  AdsFirstRewardPopup::Open();
  AdsFirstRewardPopup* first = AdsFirstRewardPopup::Instance();
  support::ClickButton(first->_closeButton->gameObject());
  EXPECT_FALSE(AdsFirstRewardPopup::isShowing);
  EXPECT_FALSE(first->gameObject()->ActiveSelf());
  EXPECT_FALSE(receivesInput());
  EXPECT_EQ(animator().LastTrigger(), AdsFirstRewardPopup::_close);

  AdsFirstRewardPopup::Open();  // the live copy is shown again, no new one is made
  Frames(1);
  EXPECT_EQ(AdsFirstRewardPopup::Instance(), first);
  EXPECT_EQ(LiveCopies(), 1);
  support::ClickButton(first->_getButton->gameObject());
  EXPECT_EQ(events, "open;close;open;close;get;");
  EXPECT_FALSE(first->gameObject()->ActiveSelf());
}

TEST_F(AdsFirstRewardPopupTest, TheFacadeOpensItOnceTheOpenerIsInstalled) {
  AdsFirstRewardPopup::InstallOpener();
  zunbo::ZunboSupport::ShowPopUpFirstReward();
  ASSERT_NE(AdsFirstRewardPopup::Instance(), nullptr);
  EXPECT_TRUE(AdsFirstRewardPopup::isShowing);
  zunbo::ZunboSupport::SetFirstRewardPopUpOpener({});
}

}  // namespace
