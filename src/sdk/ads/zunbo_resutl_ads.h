#pragma once
// The outcome of a rewarded ad flow: whether the reward was granted, and the reward record when a
// flow carries one (none of this SDK's flows does).
#include <optional>
#include <string>

#include "sdk/ads/zunbo_reward.h"

namespace zunbo {

struct ZunboResutlAds {
  bool isSuccess = false;
  /// The granted reward; none in every flow of this SDK.
  std::optional<ZunboReward> reward;

  [[nodiscard]] static ZunboResutlAds CreateResultSuccess();
  [[nodiscard]] static ZunboResutlAds CreateResultFail();

  /// "AdResult { isSuccess = True, rewards = [null] }" (the reward's text in place of null).
  [[nodiscard]] std::string ToString() const;
};

}  // namespace zunbo
