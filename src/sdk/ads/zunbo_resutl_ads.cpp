/*
 * Builds the two plain outcomes, neither with a reward record, and formats a result as text.
 */
#include "sdk/ads/zunbo_resutl_ads.h"

namespace zunbo {

ZunboResutlAds ZunboResutlAds::CreateResultSuccess() {
  ZunboResutlAds result;
  result.isSuccess = true;
  return result;
}

// The default member values already mean failure.
ZunboResutlAds ZunboResutlAds::CreateResultFail() { return ZunboResutlAds{}; }

std::string ZunboResutlAds::ToString() const {
  return "AdResult { isSuccess = " + std::string(isSuccess ? "True" : "False") + ", rewards = [" +
         (reward ? reward->ToString() : std::string("null")) + "] }";
}

}  // namespace zunbo
