#pragma once
// Locks and unlocks the clicks of every native-ad panel in the scene at once (active or not),
// as the overlays above them do.
#include <vector>

namespace zunbo {

class ZunboAdmobNativeAd;

class NativeAdsUtils {
 public:
  /// Every panel in the scene, active or not, in creation order.
  [[nodiscard]] static std::vector<ZunboAdmobNativeAd*> AllAds();
  /// Locks every panel.
  static void LockClickAllAds();
  /// Unlocks every panel (a visibility lock still holds where it is set).
  static void UnLockClickAllAds();
  /// Locks every panel but `exclude`.
  static void LockClickOther(const ZunboAdmobNativeAd* exclude);
  /// Locks every panel not in `excludes`.
  static void LockClickOther(const std::vector<const ZunboAdmobNativeAd*>& excludes);
};

}  // namespace zunbo
