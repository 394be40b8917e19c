#pragma once
// Marks an overlay (a popup) that locks the clicks of every native-ad panel beneath it while it
// is enabled, except the panels it excludes. Overlays stack: closing the top one re-applies the
// locks of the one below, and closing the last unlocks every panel.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace zunbo {

class ZunboAdmobNativeAd;

class LockAllNativeAdsOnEnable : public engine::Component {
 public:
  /// Panels that stay clickable while this overlay is on top.
  std::vector<engine::WeakRef<ZunboAdmobNativeAd>> Excludes;

  /// The enabled overlays, newest last.
  static inline std::vector<LockAllNativeAdsOnEnable*> _overlays;

  /// Without excludes locks every panel; otherwise unlocks the excluded panels that still exist
  /// and locks all the others.
  void LockClickOther();
  /// Adds the panels to the excludes (no duplicates); unlocks them when no overlay is enabled or
  /// this one is on top, locks them otherwise.
  void AddRuntimeNativeAds(const std::vector<ZunboAdmobNativeAd*>& ads);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zunbo
