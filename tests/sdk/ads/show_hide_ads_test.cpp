/*
 * Follows one badge object through a missing profile, a profile without ad networks, one with
 * either network and one with neither again, checking its active state after each change. The
 * decision is made when the badge is enabled, so changing the profile alone is not enough.
 */
#include "sdk/ads/show_hide_ads.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "support/zunbo_sdk_fixture.h"

namespace {

using ShowHideAdsTest = support::ZunboSdkTest;

TEST_F(ShowHideAdsTest, TheObjectShowsExactlyWhenTheProfileHasAnAdNetwork) {
  engine::GameObject* badge = engine::GameObject::Create("AdsBadge");
  badge->AddComponent<zunbo::ShowHideAds>();
  Frames(3);
  EXPECT_TRUE(badge->ActiveSelf()) << "without a profile it waits";

  LogIn();  // the loopback server's profile enables neither ironSource nor AdMob
  Frames(1);
  EXPECT_FALSE(badge->ActiveSelf());

  for (const bool ironSource : {true, false}) {
    // Login must come first, as the user is dereferenced unchecked. Both networks are cleared so
    // that each pass proves one alone suffices.
    zunbo::ZunboUser& user = *zunbo::ZunboSupport::GetUser();
    user.ironSource.reset();
    user.adMob.reset();
    if (ironSource) user.ironSource = zunbo::IronSourceKey{"", "", "", "app-key"};
    else user.adMob = zunbo::AdsMobKey{};
    badge->SetActive(true);  // decided anew each time it is enabled
    Frames(1);
    EXPECT_TRUE(badge->ActiveSelf()) << (ironSource ? "ironSource" : "AdMob");
  }
  zunbo::ZunboSupport::GetUser()->adMob.reset();
  // Switching off and on enables the badge afresh, which makes it look at the changed profile.
  badge->SetActive(false);
  badge->SetActive(true);
  Frames(1);
  EXPECT_FALSE(badge->ActiveSelf());
}

}  // namespace
