/*
 * Tests when the click areas of native ad panels are on. Two independent locks decide it: one from
 * the panel's position in its viewports, which takes effect on the next frame, and one from open
 * overlays, which acts as soon as an overlay is switched on or off. Open overlays form a stack
 * whose last entry decides which panels are excluded from the lock. The tests move panels and
 * toggle overlays, then read the state of each panel's areas.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "sdk/native_ads/lock_all_native_ads_on_enable.h"
#include "sdk/native_ads/native_ads_utils.h"
#include "sdk/native_ads/zunbo_admob_native_ad.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace zunbo {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

/// A UI element of the given size centred at a screen point.
RectTransform* Element(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
  auto* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<RectTransform>(size);
  go->transform()->SetPosition({centre.x, centre.y, 0});
  return rect;
}

class NativeAdClickLockTest : public support::EngineTest {
 protected:
  NativeAdClickLockTest() { port = Element("Viewport", {640, 360}, {400, 300}); }

  /// A 100 x 50 panel centred at the point, with one click area below its holder.
  ZunboAdmobNativeAd* Panel(const std::string& name, Vector2 centre = {640, 360}) {
    engine::World::ConstructionScope scope;  // the panel is set up before it wakes
    RectTransform* root = Element(name, centre, {100, 50});
    RectTransform* holder = Element(name + " holder", centre, {100, 50}, root->gameObject());
    holder->gameObject()->AddComponent<engine::Button>();
    auto* ad = root->gameObject()->AddComponent<ZunboAdmobNativeAd>();
    ad->nativeAdHolder = holder;
    return ad;
  }
  // True only if there is at least one area and all of them are on. A panel that has collected no
  // areas therefore does not pass for clickable.
  static bool Clickable(const ZunboAdmobNativeAd* ad) {
    for (const auto& area : ad->_elementsCollider)
      if (!area.get() || !area->Enabled()) return false;
    return !ad->_elementsCollider.empty();
  }
  static void MoveTo(ZunboAdmobNativeAd* ad, Vector2 centre) {
    ad->gameObject()->transform()->SetPosition({centre.x, centre.y, 0});
  }
  LockAllNativeAdsOnEnable* Overlay(const std::string& name, std::vector<ZunboAdmobNativeAd*> excludes = {}) {
    auto* go = GameObject::Create(name);
    // Switched off before the component is added, so the lock on enable waits until the test
    // activates the overlay, by which time Excludes is filled.
    go->SetActive(false);
    auto* overlay = go->AddComponent<LockAllNativeAdsOnEnable>();
    for (auto* ad : excludes) overlay->Excludes.emplace_back(ad);
    return overlay;
  }

  RectTransform* port = nullptr;
};

struct PlacementCase {
  std::string name;
  Vector2 centre;
  // Touching counts as inside: a centre of 790, 485 puts the panel's edges at 840 and 510, exactly
  // on those of the viewport.
  bool visible;  // fully inside
  // Not the opposite of visible. A panel centred at x 1100 spans 1050 to 1150 and misses the
  // viewport, so both flags are false.
  bool apart;    // an edge of the viewport runs through it
};
// GoogleTest finds this by argument-dependent lookup and uses it to print a case in its messages.
void PrintTo(const PlacementCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class NativeAdVisibilityTest : public NativeAdClickLockTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(NativeAdVisibilityTest, ClicksAreOnExactlyWhenThePanelLiesFullyInsideItsViewport) {
  ZunboAdmobNativeAd* ad = Panel("Ad", GetParam().centre);
  ad->SetViewPort(port);
  const RectTransform* rect = ad->GetComponent<RectTransform>();
  // The two static checks work on the rectangles alone and need no frame; the areas and the
  // external lock below follow only after one.
  EXPECT_EQ(ZunboAdmobNativeAd::IsVisible(port, rect), GetParam().visible);
  EXPECT_EQ(ZunboAdmobNativeAd::IsApartVisible(port, rect), GetParam().apart);
  Frames(1);
  EXPECT_EQ(Clickable(ad), GetParam().visible);
  EXPECT_EQ(ad->_externalLock, !GetParam().visible);
}

// The viewport spans x 440..840 and y 210..510; the panel is 100 x 50.
INSTANTIATE_TEST_SUITE_P(Placements, NativeAdVisibilityTest,
                         ::testing::Values(PlacementCase{"Inside", {640, 360}, true, false},
                                           PlacementCase{"TouchingTheEdgeInside", {790, 485}, true, false},
                                           PlacementCase{"HalfOutRight", {840, 360}, false, true},
                                           PlacementCase{"HalfOutBottom", {640, 210}, false, true},
                                           PlacementCase{"FullyOutside", {1100, 360}, false, false}),
                         support::CaseName);

TEST_F(NativeAdClickLockTest, WithoutAViewportThePanelIsClickableAndASecondViewportMustHoldItToo) {
  ZunboAdmobNativeAd* ad = Panel("Ad");
  Frames(1);
  EXPECT_TRUE(Clickable(ad));
  // Spans x 460 to 660, while the panel spans 590 to 690 and so sticks out on the right. Moved to
  // 560 it spans 510 to 610 and fits both viewports.
  RectTransform* narrow = Element("Narrow", {560, 360}, {200, 300});
  ad->SetViewPort(port, narrow);
  ad->SetViewPort(port);  // keeps the additional viewport
  Frames(1);
  EXPECT_FALSE(Clickable(ad)) << "inside the first viewport, half out of the second";
  MoveTo(ad, {560, 360});
  Frames(1);
  EXPECT_TRUE(Clickable(ad));
}

TEST_F(NativeAdClickLockTest, AnOverlayWithoutExcludesLocksEveryPanelUntilTheLastOverlayCloses) {
  ZunboAdmobNativeAd* a = Panel("A");
  ZunboAdmobNativeAd* b = Panel("B");
  b->gameObject()->SetActive(false);  // inactive panels are locked too
  auto* lower = Overlay("Lower", {a});
  auto* upper = Overlay("Upper");
  Frames(1);
  lower->gameObject()->SetActive(true);
  // The lower overlay excludes a, so only b is locked.
  EXPECT_TRUE(Clickable(a));
  EXPECT_FALSE(Clickable(b));
  upper->gameObject()->SetActive(true);
  // The upper overlay excludes nothing and is now on top, so the exclude of the lower one no
  // longer counts.
  EXPECT_FALSE(Clickable(a));
  EXPECT_EQ(LockAllNativeAdsOnEnable::_overlays.back(), upper);

  upper->gameObject()->SetActive(false);
  EXPECT_TRUE(Clickable(a)) << "the lower overlay's excludes apply again";
  EXPECT_FALSE(Clickable(b));
  lower->gameObject()->SetActive(false);
  // No frame runs between the switches and the checks: closing an overlay has to update the panels
  // at once.
  EXPECT_TRUE(Clickable(a));
  EXPECT_TRUE(Clickable(b));
  EXPECT_TRUE(LockAllNativeAdsOnEnable::_overlays.empty());
}

TEST_F(NativeAdClickLockTest, APanelScrolledOutAndCoveredStaysLockedUntilBothEnd) {
  // Spans x 790 to 890 across the viewport's right edge at 840, so the position lock applies from
  // the first frame.
  ZunboAdmobNativeAd* ad = Panel("Ad", {840, 360});
  ad->SetViewPort(port);
  auto* overlay = Overlay("Popup");
  Frames(1);
  overlay->gameObject()->SetActive(true);
  EXPECT_FALSE(Clickable(ad));

  overlay->gameObject()->SetActive(false);
  // The position is examined once per frame, so without this step the check would not show whether
  // the viewport still holds the lock.
  Frames(1);
  EXPECT_FALSE(Clickable(ad)) << "still half out of its viewport";
  overlay->gameObject()->SetActive(true);
  MoveTo(ad, {640, 360});
  // The frame clears the position lock, which must not lift the one held by the overlay.
  Frames(1);
  EXPECT_FALSE(Clickable(ad)) << "back inside, still covered";
  overlay->gameObject()->SetActive(false);
  // Both reasons are gone, and this needs no further frame.
  EXPECT_TRUE(Clickable(ad));
}

TEST_F(NativeAdClickLockTest, PanelsAddedAtRunTimeAreUnlockedOnlyWhileTheirOverlayIsOnTop) {
  ZunboAdmobNativeAd* ad = Panel("Ad");
  auto* lower = Overlay("Lower");
  auto* upper = Overlay("Upper");
  Frames(1);
  lower->gameObject()->SetActive(true);
  lower->AddRuntimeNativeAds({ad, ad});
  // The same panel passed twice is kept once.
  EXPECT_EQ(lower->Excludes.size(), 1u);
  EXPECT_TRUE(Clickable(ad));

  upper->gameObject()->SetActive(true);
  // Adding a panel to a covered overlay must not unlock it, as the upper overlay still decides.
  lower->AddRuntimeNativeAds({ad});
  EXPECT_FALSE(Clickable(ad));
  upper->gameObject()->SetActive(false);
  EXPECT_TRUE(Clickable(ad));
}

TEST_F(NativeAdClickLockTest, UtilsLockEveryPanelButTheExcludedOnes) {
  ZunboAdmobNativeAd* a = Panel("A");
  ZunboAdmobNativeAd* b = Panel("B");
  ZunboAdmobNativeAd* c = Panel("C");
  Frames(1);
  // The panels are listed in the order of their creation.
  EXPECT_EQ(NativeAdsUtils::AllAds(), (std::vector<ZunboAdmobNativeAd*>{a, b, c}));
  NativeAdsUtils::LockClickOther(std::vector<const ZunboAdmobNativeAd*>{a, c});
  EXPECT_EQ((std::vector<bool>{Clickable(a), Clickable(b), Clickable(c)}), (std::vector<bool>{true, false, true}));
  NativeAdsUtils::LockClickOther(b);
  // Excluded means left alone, not unlocked: b was locked by the previous call and stays so, while
  // a and c are locked now.
  EXPECT_EQ((std::vector<bool>{Clickable(a), Clickable(b), Clickable(c)}), (std::vector<bool>{false, false, false}));
  NativeAdsUtils::UnLockClickAllAds();
  EXPECT_TRUE(Clickable(a) && Clickable(b) && Clickable(c));
}

}  // namespace
}  // namespace zunbo
