// The get-ready popup's banners in the real scene: a custom banner of the screen's width on the
// way into a battle, the default one first on the way back, none for a player who bought no-ads.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "game/common/event_manager.h"
#include "game/common/team.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_ready_start.h"
#include "sdk/modules/server/fake_server.h"
#include "support/gameplay_fixture.h"
#include "support/scripted_ads_adapter.h"

namespace {

using Banners = std::vector<std::string>;

class PopupReadyStartBannersTest : public support::GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    BootOffline();
    zunbo::ZunboSupport::SetZunboAds(&ads);
  }
  void TearDown() override { zunbo::ZunboSupport::SetZunboAds(nullptr); }

  support::ScriptedAdsAdapter ads;
};

TEST_F(PopupReadyStartBannersTest, EnteringShowsTheCustomBannerAndLeavingTheDefaultOneFirst) {
  StartBattle();
  EXPECT_EQ(ads.banners, (Banners{"BOTTOM Banner Custom 1280x640", "hide"}));  // then the battle hides it
  ads.banners.clear();
  game::EventManager::Emit(game::EventID::OnStopGame, std::any(game::Team::Enemy));  // the enemy base fell
  ContinueToHome(game::Constans::PopupID::PopupWin);
  EXPECT_EQ(ads.banners, (Banners{"BOTTOM Banner Default 0x0", "BOTTOM Banner Custom 1280x640",
                                  "BOTTOM Banner Default 0x0"}));  // the last one: back home
}

TEST_F(PopupReadyStartBannersTest, TheWidthIsInDensityIndependentPixels) {
  struct Case {
    float dpi;
    int width;
  };
  // A density the engine refuses (0) leaves the last one: the width is always defined.
  for (const Case c : {Case{160, 1280}, Case{320, 640}, Case{240, 853}, Case{0, 853}}) {
    SCOPED_TRACE(c.dpi);
    engine::Screen::SetDpi(c.dpi);
    EXPECT_EQ(game::PopupReadyStart::ScreenWidthDp(), c.width);
  }
  engine::Screen::SetDpi(320);
  ads.banners.clear();
  game::PopupReadyStart::ShowBanners(false);
  EXPECT_EQ(ads.banners, Banners{"BOTTOM Banner Custom 640x320"});
}

TEST_F(PopupReadyStartBannersTest, ANoAdsBuyerGetsNoBannerOnEitherWay) {
  engine::Json data = engine::Json::parse(zunbo::FakeServer::Instance().UserInfo())["data"];
  data["buyNoAds"] = true;
  ASSERT_TRUE(user().LoadUser(data));
  for (const bool wayBack : {false, true}) game::PopupReadyStart::ShowBanners(wayBack);
  EXPECT_TRUE(ads.banners.empty());
}

}  // namespace
