/*
 * Keeps one stack of enabled overlays, shared by all instances, and lets the newest decide which
 * native-ad panels take clicks. Enabling pushes an overlay and applies its locks; disabling
 * removes it and hands the decision to the newest one left.
 */
#include "sdk/native_ads/lock_all_native_ads_on_enable.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "sdk/native_ads/native_ads_utils.h"
#include "sdk/native_ads/zunbo_admob_native_ad.h"

namespace zunbo {

void LockAllNativeAdsOnEnable::OnEnable() {
  _overlays.push_back(this);
  LockClickOther();
}

void LockAllNativeAdsOnEnable::OnDisable() {
  // Removes by value rather than popping the back, because an overlay may be disabled while a
  // newer one still lies above it.
  _overlays.erase(std::remove(_overlays.begin(), _overlays.end(), this), _overlays.end());
  if (_overlays.empty()) {
    NativeAdsUtils::UnLockClickAllAds();
    return;
  }
  LockAllNativeAdsOnEnable* top = _overlays.back();
  engine::Log::Info(top->gameObject()->Name());
  top->LockClickOther();
}

void LockAllNativeAdsOnEnable::LockClickOther() {
  if (Excludes.empty()) {
    NativeAdsUtils::LockClickAllAds();
    return;
  }
  std::vector<const ZunboAdmobNativeAd*> kept;
  for (const auto& exclude : Excludes) {
    if (ZunboAdmobNativeAd* ad = exclude.get()) {
      // An overlay applied earlier may have locked this panel, and the call after the loop only
      // adds locks, so the unlock happens here.
      ad->LockClick(false, false);
      kept.push_back(ad);
    }
  }
  NativeAdsUtils::LockClickOther(kept);
}

void LockAllNativeAdsOnEnable::AddRuntimeNativeAds(const std::vector<ZunboAdmobNativeAd*>& ads) {
  for (ZunboAdmobNativeAd* ad : ads) {
    if (!ad) continue;
    const bool known = std::any_of(Excludes.begin(), Excludes.end(), [ad](const auto& e) { return e.get() == ad; });
    if (!known) Excludes.emplace_back(ad);
  }
  const bool onTop = _overlays.empty() || _overlays.back() == this;
  for (const auto& exclude : Excludes)
    if (ZunboAdmobNativeAd* ad = exclude.get()) ad->LockClick(!onTop, false);
}

}  // namespace zunbo
