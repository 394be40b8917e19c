// The double-speed button of the battle screen.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "game/common/event_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_manager.h"
#include "support/gameplay_fixture.h"

namespace {

class SpeedTest : public support::GamePlayTest {
 protected:
  // Reachability is set for the whole process, so it is restored here even when a test ends early;
  // otherwise later tests would run offline.
  ~SpeedTest() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  // Dereferences what it finds, so the scene must be booted before the first call.
  static engine::Button& Speed() { return *Find(game::GamePlayScene::kSpeedButton)->GetComponent<engine::Button>(); }
};

TEST_F(SpeedTest, TenGemsBuyDoubleSpeedForTheRestOfTheRun) {
  BootOffline(12);
  StartBattle();
  ASSERT_TRUE(Speed().Interactable());
  // Tap returns the object that was hit, which proves that nothing covers the button.
  ASSERT_EQ(Tap(Speed().gameObject()), Speed().gameObject());
  driver().RunUntil([] { return engine::Time::TimeScale() == 2.0f; }, 5);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
  // The price is 10, so 12 gems leave 2, too few for a second purchase.
  EXPECT_EQ(player().Gem().Value(), 2);
  EXPECT_FALSE(Speed().gameObject()->ActiveSelf());
  EXPECT_FALSE(Speed().Interactable());  // 2 gems left

  game::EventManager::Emit(game::EventID::OnStopGame, std::any(game::Team::Character));
  ContinueToHome("Popup_Lose");
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);  // the battle does not set it back
  StartBattle();
  // Being offered means visible here; whether the player can pay is a separate matter of
  // Interactable.
  EXPECT_TRUE(Speed().gameObject()->ActiveSelf());  // offered again at every battle start
}

TEST_F(SpeedTest, WithoutAConnectionTheSpeedIsNotSold) {
  BootOffline(12);
  StartBattle();
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  RunFor(1.1);
  Tap(Speed().gameObject());
  Frames(3);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  // 12 gems would cover the price, so the lost connection alone stops the sale.
  EXPECT_EQ(player().Gem().Value(), 12);
  EXPECT_TRUE(Speed().gameObject()->ActiveSelf());
  EXPECT_TRUE(game::PopupManager::Instance()->Find("Popup_Notication")->isShow);
}

}  // namespace
