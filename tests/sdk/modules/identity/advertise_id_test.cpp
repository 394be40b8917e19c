/*
 * Exercises the Android and iOS advertising id managers and the handler behind the iOS one, using
 * a simulated id service. Requests return engine tasks, which the fixture completes by running the
 * main loop. The service is installed through a static call, so the fixture puts one in before
 * each test and clears it afterwards. The later tests cover how the single instances are found,
 * created and kept unique.
 */
#include "sdk/modules/identity/advertise_id_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "platform/advertising/simulated_advertising_id_service.h"
#include "sdk/modules/identity/ios/advertise_id_ios_manager.h"
#include "sdk/modules/identity/ios/idfa_handler.h"
#include "support/engine_fixture.h"
#include "support/temp_data_dir.h"

namespace zunbo {
namespace {

class AdvertiseIdTest : public support::EngineTest {
 protected:
  AdvertiseIdTest() {
    service_ = std::make_shared<platform::SimulatedAdvertisingIdService>();
    AdvertiseIdManager::UseService(service_);
  }
  ~AdvertiseIdTest() override { AdvertiseIdManager::UseService(nullptr); }

  // Runs the loop until the task is done or the limit is reached. A task that ran out of time is
  // reported by the expectation, and a failed one throws from Result(), so a test of failure has
  // to hold the task itself.
  template <class T>
  T Finish(engine::Task<T> task) {
    driver().RunUntil([&] { return task.IsDone(); }, 1);
    EXPECT_TRUE(task.IsDone());
    return task.Result();
  }

  support::TempDataDir dir_;
  std::shared_ptr<platform::SimulatedAdvertisingIdService> service_;
};

TEST_F(AdvertiseIdTest, TheAndroidIdIsStablePerInstallationAndLogged) {
  engine::LogCapture log;
  const auto first = Finish(AdvertiseIdManager::Instance()->GetAdvertisingIdForAndroid());
  ASSERT_TRUE(first.has_value());
  // A GUID in text form has 32 hex digits and 4 hyphens, hence 36 characters.
  EXPECT_EQ(first->size(), 36u);
  EXPECT_EQ(Finish(AdvertiseIdManager::Instance()->GetAdvertisingIdForAndroid()), first);
  EXPECT_TRUE(log.Contains("Advertising ID: " + *first));
  EXPECT_TRUE(log.Contains("Limit Ad Tracking Enabled: False"));

  // A second data folder plays the part of another installation. The service object is still the
  // same one, so the id has to follow the folder.
  support::TempDataDir otherInstall;
  EXPECT_NE(Finish(AdvertiseIdManager::Instance()->GetAdvertisingIdForAndroid()), first);
}

TEST_F(AdvertiseIdTest, AnOptedOutUserHasNoIdAndAMissingServiceFailsTheTask) {
  service_->SetOptedOut(true);
  EXPECT_EQ(Finish(AdvertiseIdManager::Instance()->GetAdvertisingIdForAndroid()), std::nullopt);

  // Opting out is a valid answer without an id, while a failing service is an error. The opt-out
  // is still set here, so the failure has to win over it.
  service_->SetFailure("Google Play services not available");
  auto task = AdvertiseIdManager::Instance()->GetAdvertisingIdForAndroid();
  ASSERT_TRUE(task.IsDone());
  EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(AdvertiseIdTest, TheManagerIsFoundAmongTheLoadedObjectsOrMadeOnce) {
  auto* go = engine::GameObject::Create("ZunboPlugin");
  auto* placed = go->AddComponent<AdvertiseIdManager>();
  EXPECT_EQ(AdvertiseIdManager::Instance(), placed);
  // Removed at once, without waiting for a frame, so that the next Instance() finds nothing loaded
  // and has to make its own object.
  engine::GameObject::DestroyImmediate(go);

  auto* made = AdvertiseIdManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->Name(), "AdvertiseIdManager");
  EXPECT_EQ(AdvertiseIdManager::Instance(), made);
}

TEST_F(AdvertiseIdTest, OnIOSEveryCallGivesAFreshRandomGuid) {
  engine::LogCapture log;
  const std::string a = Finish(AdvertiseIdiOSManager::Instance()->GetAdvertisingIdForIOS());
  const std::string b = Finish(AdvertiseIdiOSManager::Instance()->GetAdvertisingIdForIOS());
  EXPECT_EQ(a.size(), 36u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(log.Contains("IOS --------- INIT AdvertiseIdiOSManager"));
  EXPECT_TRUE(log.Contains("IDFA --------- INIT IDFAHandler"));
  EXPECT_TRUE(log.Contains("IDFA access denied"));
}

TEST_F(AdvertiseIdTest, ASecondIDFAHandlerRemovesItself) {
  IDFAHandler* first = IDFAHandler::Instance();
  Frames(1);
  // The weak reference turns false once the object is destroyed, so the test can ask about it
  // without touching a dead pointer. The frame before lets the first handler settle in as the
  // instance.
  engine::WeakRef<engine::GameObject> other = engine::GameObject::Create("IDFAHandler 2");
  other->AddComponent<IDFAHandler>();
  Frames(1);
  EXPECT_FALSE(other) << "the duplicate destroyed its own object";
  EXPECT_EQ(IDFAHandler::Instance(), first);
  EXPECT_FALSE(first->CanGetIDFA());
  EXPECT_EQ(first->GetIDFA(), "");
}

}  // namespace
}  // namespace zunbo
