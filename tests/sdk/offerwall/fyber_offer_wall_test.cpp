/*
 * Drives the Fyber offer wall from login to the end of a show against a simulated service. Init
 * waits for a profile with Fyber settings and then starts the service; ShowAsync ends true only
 * for a wall that was shown and closed, and that show also reports a click to the server. The
 * simulated service records starts and shows and lets a test choose the outcome, while server()
 * counts the clicks.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/offerwall/fyber_offer_wall.h"
#include "support/case_name.h"
#include "support/offerwall_fixture.h"

namespace zunbo {
namespace {

using platform::SimulatedFyberOfferWallService;
using ZunboConstants::Http;

class FyberTest : public support::OfferwallTest {
 protected:
  // The delay makes the service answer after some frames, so the waiting states between call and
  // answer are really passed through.
  FyberTest() { fyber().SetLatency(0.3); }
  void Prepare() {
    // The first flag gives the account Tapjoy settings and the second Fyber settings.
    LogInWith(false, true);
    ZunboFyberInit::Instance().Init();
    ASSERT_TRUE(driver().RunUntil([] { return ZunboFyberInit::Instance().IsPrepared; }, 5));
  }
};

TEST_F(FyberTest, InitBeforeLoginPollsUntilTheLoginThenStartsOnceWithTheAppIdAndTheAdsId) {
  ZunboFyberInit& wrapper = ZunboFyberInit::Instance();
  EXPECT_NE(engine::GameObject::Find(ZunboFyberInit::kObjectName), nullptr);
  wrapper.Init();
  RunFor(4);
  wrapper.Init();  // joins the running wait
  EXPECT_TRUE(fyber().StartedAppIds().empty());

  LogInWith(false, true);
  // The limit of 0.95 lies just above the 0.91 between two looks, so the very next look after the
  // login has to succeed.
  ASSERT_TRUE(driver().RunUntil([&] { return wrapper.IsPrepared; }, 0.95)) << "a look every 0.91 s";
  // Gives a second start, from the repeated Init, time to appear before the list is compared.
  RunFor(2);
  EXPECT_EQ(fyber().StartedAppIds(), std::vector<std::string>{kFyberAppId});
  EXPECT_EQ(fyber().UserIdAtStart(), ZunboSupport::GetUser()->adsId);
  EXPECT_TRUE(ZunboSupport::IsHasFyber());
}

TEST_F(FyberTest, AnAccountWithoutFyberSettingsNeverPreparesAndTheShowIsFalse) {
  LogInWith(true, false);
  ZunboFyberInit::Instance().Init();
  RunFor(3);
  EXPECT_FALSE(ZunboFyberInit::Instance().IsPrepared);
  EXPECT_FALSE(ZunboSupport::fyberOfferWall().isHas());
  engine::LogCapture log;
  // The short wait limit shows that the call ends by itself when nothing is prepared.
  EXPECT_FALSE(Await(ZunboSupport::fyberOfferWall().ShowAsync(), 1));
  EXPECT_TRUE(log.Contains("Fyber is not prepared, require login again"));
  EXPECT_TRUE(fyber().ShowCalls().empty());
}

TEST_F(FyberTest, AShownWallReportsTheClickAndEndsTrueWhenClosed) {
  Prepare();
  engine::LogCapture log;
  EXPECT_TRUE(Await(ZunboSupport::fyberOfferWall().ShowAsync()));
  // The click is a request of its own and may reach the server after the show has ended, so the
  // test waits for it before counting.
  ASSERT_TRUE(driver().RunUntil([&] { return server().Count(Http::fyberClick, "PUT") == 1; }, 5));
  EXPECT_EQ(server().RequestsTo(Http::fyberClick)[0].body, "");
  ASSERT_EQ(fyber().ShowCalls().size(), 1u);
  EXPECT_EQ(fyber().ShowCalls()[0].customParameters,
            (std::map<std::string, std::string>{{"pub0", ZunboSupport::GetUser()->gamePackageId}}));
  EXPECT_EQ(fyber().ShowCalls()[0].placementId, "");
  for (const char* line : {"Show OfferWall", "OfferWall Shown", "OfferWall Closed"}) EXPECT_TRUE(log.Contains(line));
}

struct UnshownCase {
  std::string name;
  SimulatedFyberOfferWallService::ShowOutcome outcome;
  // Compared for equality below, so a case with false also requires that no failure is logged.
  bool failureLogged;
};
void PrintTo(const UnshownCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class FyberUnshownTest : public FyberTest, public ::testing::WithParamInterface<UnshownCase> {};

TEST_P(FyberUnshownTest, TheShowEndsFalseWithoutAClick) {
  Prepare();
  fyber().SetShowOutcome(GetParam().outcome);
  engine::LogCapture log;
  EXPECT_FALSE(Await(ZunboSupport::fyberOfferWall().ShowAsync(), 10));
  // A click sent by mistake would need time to arrive, so the zero count is taken only after this
  // wait.
  RunFor(1);
  EXPECT_EQ(server().Count(Http::fyberClick), 0);
  EXPECT_EQ(log.ContainsError("OfferWall Failed to Show"), GetParam().failureLogged);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FyberUnshownTest,
    ::testing::Values(UnshownCase{"FailToShow", SimulatedFyberOfferWallService::ShowOutcome::FailToShow, true},
                      UnshownCase{"ClosedWithoutShow", SimulatedFyberOfferWallService::ShowOutcome::ClosedWithoutShow,
                                  false}),
    support::CaseName);

TEST_F(FyberTest, ASecondWrapperDestroysItsOwnObjectAndTheFirstStays) {
  ZunboFyberInit& first = ZunboFyberInit::Instance();
  auto* other = engine::GameObject::Create("ZunboFyber copy");
  other->AddComponent<ZunboFyberInit>();
  // The copy finds the existing instance and removes itself; the frame lets that destruction take
  // effect before the lookup.
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("ZunboFyber copy"), nullptr) << "the copy destroyed its own object";
  EXPECT_EQ(&ZunboFyberInit::Instance(), &first);
}

TEST_F(FyberTest, AShowEndsFalseWhenTheWrapperGoesAwayOrALaterShowTakesOver) {
  Prepare();
  // With no stay time the wall does not close by itself, so only the later show or the destroyed
  // wrapper can end the waiting tasks.
  fyber().SetStaySeconds(std::nullopt);
  auto first = ZunboSupport::fyberOfferWall().ShowAsync();
  ASSERT_TRUE(driver().RunUntil([&] { return fyber().IsOpen(); }, 5));
  auto second = ZunboSupport::fyberOfferWall().ShowAsync();
  // No frame runs in between: the second call itself ends the first task, which otherwise would
  // have nobody left to complete it.
  ASSERT_TRUE(first.IsDone());
  EXPECT_FALSE(first.Result());

  engine::GameObject::Destroy(ZunboFyberInit::Find()->gameObject());
  Frames(1);
  ASSERT_TRUE(second.IsDone());
  EXPECT_FALSE(second.Result());
}

}  // namespace
}  // namespace zunbo
