/*
 * Applies one overlay lock state to many panels by walking the world's objects anew on each call,
 * so panels created since the last call are included.
 */
#include "sdk/native_ads/native_ads_utils.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "sdk/native_ads/zunbo_admob_native_ad.h"

namespace zunbo {

std::vector<ZunboAdmobNativeAd*> NativeAdsUtils::AllAds() {
  std::vector<ZunboAdmobNativeAd*> out;
  for (engine::GameObject* object : engine::World::Get().Objects()) {
    if (object->IsDestroyed()) continue;
    for (ZunboAdmobNativeAd* ad : object->GetComponents<ZunboAdmobNativeAd>()) out.push_back(ad);
  }
  return out;
}

void NativeAdsUtils::LockClickAllAds() {
  for (ZunboAdmobNativeAd* ad : AllAds()) ad->LockClick(true, false);
}

void NativeAdsUtils::UnLockClickAllAds() {
  for (ZunboAdmobNativeAd* ad : AllAds()) ad->LockClick(false, false);
}

// Wraps the pointer in a one-element list; a null matches no panel, so all get locked.
void NativeAdsUtils::LockClickOther(const ZunboAdmobNativeAd* exclude) {
  LockClickOther(std::vector<const ZunboAdmobNativeAd*>{exclude});
}

// Excluded panels are not touched and keep their present lock.
void NativeAdsUtils::LockClickOther(const std::vector<const ZunboAdmobNativeAd*>& excludes) {
  for (ZunboAdmobNativeAd* ad : AllAds())
    if (std::find(excludes.begin(), excludes.end(), ad) == excludes.end()) ad->LockClick(true, false);
}

}  // namespace zunbo
