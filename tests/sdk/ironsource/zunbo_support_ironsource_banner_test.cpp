/*
 * Exercises banner loading, display, hiding, clicks and failures through the adapter, and compares
 * its flags with the simulated service's banner state and call list. A show first loads a banner
 * if none fits the requested position and size, then displays it once the load has completed; a
 * fitting banner is displayed at once. Loaded and displayed are separate states: hiding or a
 * capped placement clears only the second, while a dismissed screen clears both. Each new
 * impression gets its own id, which its show, click and completion reports carry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "support/ironsource_fixture.h"

namespace {

using platform::MediationAdUnit;
using platform::MediationBannerPosition;
using platform::MediationBannerSize;
using zunbo::AdBannerSize;
using zunbo::BannerCustomSize;
using zunbo::ZunboBannerPosition;
using Lines = std::vector<std::string>;

class ZunboSupportIronsourceBannerTest : public support::IronsourceTest {
 protected:
  void SetUp() override {
    IronsourceTest::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be checked
    // here before the adapter is started on a half-built fixture.
    if (!HasFatalFailure()) Start();
  }
  void Show(ZunboBannerPosition position, const std::string& placement = "", AdBannerSize size = AdBannerSize::Default,
            BannerCustomSize custom = {0, 0}) {
    adapter().ShowBanner(position, placement, size, custom);
  }
  /// Shows and runs until the banner's load has completed.
  void ShowLoaded(ZunboBannerPosition position, const std::string& placement = "",
                  AdBannerSize size = AdBannerSize::Default, BannerCustomSize custom = {0, 0}) {
    Show(position, placement, size, custom);
    // Loading takes simulated time. After 0.6 seconds the load has either succeeded or failed, so
    // callers can check the outcome directly.
    RunFor(0.6);
  }
  // Counts recorded calls that start with the prefix. "LoadBanner(" therefore matches loads of
  // every size and position, while "LoadBanner(BANNER, Top)" matches one exact request.
  int CallCount(const std::string& prefix) {
    const auto& calls = service().Calls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(ZunboSupportIronsourceBannerTest, ADefaultBannerAtTopShownTwiceLoadsOnceDisplaysTwiceAndReportsOneImpression) {
  engine::LogCapture log;
  ShowLoaded(ZunboBannerPosition::TOP);
  // No time is run after this call because the loaded banner already fits. The service is asked to
  // display it a second time, yet it never left the screen, so the impression count stays at one.
  Show(ZunboBannerPosition::TOP);
  EXPECT_EQ(CallCount("LoadBanner(BANNER, Top)"), 1);
  EXPECT_EQ(CallCount("DisplayBanner()"), 2);
  EXPECT_TRUE(service().Banner().visible);
  EXPECT_TRUE(adapter().IsLoadBanner());
  EXPECT_TRUE(adapter().IsBannerDisplay());
  EXPECT_TRUE(log.Contains("BannerOnAdLoadedEvent"));
  EXPECT_EQ(Reports(kShowPath, 1), 1);
  EXPECT_EQ(Reports(kCompletePath, 1), 1);
  const std::string id = adapter().uUidBanner;
  // A textual UUID has 36 characters, hyphens included.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(ReportIds(kShowPath, "Banner"), Lines{id});
  EXPECT_EQ(ReportIds(kCompletePath, "Banner"), Lines{id});
}

TEST_F(ZunboSupportIronsourceBannerTest, ANewLoadIsNeededExactlyWhenThePositionSizeOrCustomSizeChanges) {
  struct Case {
    const char* name;
    ZunboBannerPosition position;
    const char* placement;
    AdBannerSize size;
    BannerCustomSize custom;
    // Whether a load is expected compared with the previous row, so the order of rows matters. For
    // example, going from Custom {320, 60} to {320, 90} reloads. Going on to Default with {1, 1}
    // reloads because the size kind changed, and Default with {5, 5} then does not, since custom
    // dimensions count only when the size is Custom.
    bool reloads;
  };
  // Each call follows the one before it, starting from a loaded Default banner at TOP for "Home".
  const std::vector<Case> cases = {
      {"another placement only", ZunboBannerPosition::TOP, "Battle", AdBannerSize::Default, {0, 0}, false},
      {"another position", ZunboBannerPosition::BOTTOM, "Battle", AdBannerSize::Default, {0, 0}, true},
      {"another size", ZunboBannerPosition::BOTTOM, "Battle", AdBannerSize::MediumRectangle, {0, 0}, true},
      {"a custom size", ZunboBannerPosition::BOTTOM, "Battle", AdBannerSize::Custom, {320, 60}, true},
      {"the same custom size", ZunboBannerPosition::BOTTOM, "Home", AdBannerSize::Custom, {320, 60}, false},
      {"another custom size", ZunboBannerPosition::BOTTOM, "Home", AdBannerSize::Custom, {320, 90}, true},
      {"a custom size passed with a non-custom banner",
       ZunboBannerPosition::BOTTOM,
       "Home",
       AdBannerSize::Default,
       {1, 1},
       true},
      {"the same non-custom banner with another custom size",
       ZunboBannerPosition::BOTTOM,
       "Home",
       AdBannerSize::Default,
       {5, 5},
       false},
  };
  ShowLoaded(ZunboBannerPosition::TOP, "Home");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The call list keeps growing over the whole loop, so each row is judged by the difference
    // from this count.
    const int before = CallCount("LoadBanner(");
    ShowLoaded(c.position, c.placement, c.size, c.custom);
    EXPECT_EQ(CallCount("LoadBanner(") - before, c.reloads ? 1 : 0);
    EXPECT_TRUE(service().Banner().visible);
  }
}

TEST_F(ZunboSupportIronsourceBannerTest, PositionsAndSizesMapOntoTheServicesOwn) {
  struct Case {
    ZunboBannerPosition position;
    AdBannerSize size;
    BannerCustomSize custom;
    MediationBannerPosition servicePosition;
    MediationBannerSize serviceSize;
  };
  using P = ZunboBannerPosition;
  using S = AdBannerSize;
  using MP = MediationBannerPosition;
  const std::vector<Case> cases = {
      {P::CENTER, S::Default, {0, 0}, MP::Bottom, MediationBannerSize::Banner()},
      {P::TOP, S::Leaderboard, {0, 0}, MP::Top, MediationBannerSize::Banner()},
      {P::TOP_LEFT, S::IABBanner, {0, 0}, MP::Bottom, MediationBannerSize::Banner()},
      {P::TOP_RIGHT, S::MediumRectangle, {0, 0}, MP::Bottom, MediationBannerSize::Rectangle()},
      {P::BOTTOM_LEFT, S::AnchoredAdaptive, {0, 0}, MP::Bottom, MediationBannerSize::Smart()},
      {P::TOP, S::Custom, {300, 60}, MP::Top, MediationBannerSize::Custom(300, 60)},
      {P::BOTTOM_RIGHT, S::Default, {0, 0}, MP::Bottom, MediationBannerSize::Banner()},
  };
  // No time runs between rows, so each Show arrives while the previous load is still pending and
  // must replace it. That works because neighbouring rows differ in position, which forces a new
  // request. In the table only TOP maps to the service's Top, and CENTER and the corners fall to
  // Bottom.
  for (const auto& c : cases) {
    SCOPED_TRACE(zunbo::ToString(c.position) + " " + zunbo::ToString(c.size));
    Show(c.position, "", c.size, c.custom);
    EXPECT_TRUE(service().Banner().loading);
    EXPECT_EQ(service().Banner().position, c.servicePosition);
    EXPECT_EQ(service().Banner().size, c.serviceSize);
  }
}

TEST_F(ZunboSupportIronsourceBannerTest, ACappedPlacementShowsNothingAndReportsNothing) {
  service().SetPlacementCapped("Home", true);
  engine::LogCapture log;
  ShowLoaded(ZunboBannerPosition::BOTTOM, "Home");
  EXPECT_TRUE(log.Contains("Banner placement 'Home' đã bị giới hạn hiển thị!"));
  // The cap applies to display, not to loading: the banner is ready but stays off screen, so there
  // is no impression to report.
  EXPECT_TRUE(adapter().IsLoadBanner());
  EXPECT_FALSE(adapter().IsBannerDisplay());
  EXPECT_FALSE(service().Banner().visible);
  EXPECT_EQ(Reports(kShowPath, 0), 0);

  // Position and size are unchanged and only the placement differs, so the banner loaded for
  // "Home" is reused and the load count remains one.
  ShowLoaded(ZunboBannerPosition::BOTTOM, "Battle");
  EXPECT_TRUE(service().Banner().visible) << "another placement shows the loaded banner";
  EXPECT_EQ(CallCount("LoadBanner("), 1);
}

TEST_F(ZunboSupportIronsourceBannerTest, ABannerHiddenAndShownAgainIsANewImpressionWithoutANewLoad) {
  ShowLoaded(ZunboBannerPosition::BOTTOM);
  // Copied, because the adapter overwrites the field when the next impression begins.
  const std::string first = adapter().uUidBanner;
  adapter().HideBanner();
  EXPECT_FALSE(service().Banner().visible);
  EXPECT_FALSE(adapter().IsBannerDisplay());
  EXPECT_TRUE(adapter().IsLoadBanner());
  Show(ZunboBannerPosition::BOTTOM);
  EXPECT_TRUE(service().Banner().visible);
  EXPECT_EQ(CallCount("LoadBanner("), 1);
  EXPECT_EQ(Reports(kShowPath, 2), 2);
  EXPECT_EQ(ReportIds(kShowPath, "Banner"), (Lines{first, adapter().uUidBanner}));
  EXPECT_NE(first, adapter().uUidBanner);
}

TEST_F(ZunboSupportIronsourceBannerTest, ABannerHiddenWhileItLoadsStaysHiddenUntilShown) {
  Show(ZunboBannerPosition::BOTTOM);
  // Hiding before the load completes withdraws the wish to display but does not cancel the load.
  // The finished banner waits, and the next Show uses it without a second request.
  adapter().HideBanner();
  RunFor(0.6);
  EXPECT_TRUE(adapter().IsLoadBanner());
  EXPECT_FALSE(adapter().IsBannerDisplay());
  EXPECT_FALSE(service().Banner().visible);
  EXPECT_EQ(Reports(kShowPath, 0), 0);
  Show(ZunboBannerPosition::BOTTOM);
  EXPECT_TRUE(service().Banner().visible);
  EXPECT_EQ(CallCount("LoadBanner("), 1);
}

TEST_F(ZunboSupportIronsourceBannerTest, AFailedLoadIsLoggedAsAnErrorAndTheNextShowLoadsAgain) {
  // Counted returns a reference to a running counter, so it is bound before the events happen and
  // read afterwards.
  const int& failed = Counted(adapter().bannerOnAdLoadFailedEvent);
  service().FailNextLoads(MediationAdUnit::Banner, 1);
  engine::LogCapture log;
  ShowLoaded(ZunboBannerPosition::BOTTOM);
  EXPECT_TRUE(log.Contains("BannerOnAdLoadFailedEvent"));
  EXPECT_TRUE(log.ContainsError("NoFill"));
  // A failed load leaves the loaded flag clear, which is what makes the next Show request another
  // banner.
  EXPECT_FALSE(adapter().IsLoadBanner());
  EXPECT_FALSE(adapter().IsBannerDisplay());
  EXPECT_EQ(failed, 1);
  ShowLoaded(ZunboBannerPosition::BOTTOM);
  EXPECT_EQ(CallCount("LoadBanner("), 2);
  EXPECT_TRUE(service().Banner().visible);
}

TEST_F(ZunboSupportIronsourceBannerTest, AClickIsReportedAndADismissedScreenTakesTheBannerAway) {
  const int& clicked = Counted(adapter().bannerOnAdClickedEvent);
  const int& presented = Counted(adapter().bannerOnAdScreenPresentedEvent);
  const int& dismissed = Counted(adapter().bannerOnAdScreenDismissedEvent);
  const int& left = Counted(adapter().bannerOnAdLeftApplicationEvent);
  engine::LogCapture log;
  ShowLoaded(ZunboBannerPosition::BOTTOM);
  ASSERT_TRUE(service().ClickBanner());
  // The two clicks differ in outcome: both count as clicks, but together they give one presented
  // screen and one departure from the application. Both belong to the same impression, so the same
  // id is reported twice.
  ASSERT_TRUE(service().ClickBanner(true));
  EXPECT_EQ(Reports(kClickPath, 2), 2);
  EXPECT_EQ(ReportIds(kClickPath, "Banner"), (Lines{adapter().uUidBanner, adapter().uUidBanner}));
  ASSERT_TRUE(service().DismissBannerScreen());
  RunFor(0.1);
  for (const char* text :
       {"BannerOnAdClickedEvent", "BannerOnAdScreenPresentedEvent", "BannerOnAdScreenDismissedEvent"})
    EXPECT_TRUE(log.Contains(text)) << text;
  EXPECT_FALSE(adapter().IsLoadBanner());
  EXPECT_FALSE(adapter().IsBannerDisplay());
  EXPECT_EQ((std::vector<int>{clicked, presented, dismissed, left}), (std::vector<int>{2, 1, 1, 1}));
  // The parameters are the same as before, so it is the cleared loaded flag, not a changed
  // request, that causes the second load.
  ShowLoaded(ZunboBannerPosition::BOTTOM);
  EXPECT_EQ(CallCount("LoadBanner("), 2) << "a dismissed banner is loaded again";
}

}  // namespace
