#include "sdk/ads/show_hide_ads.h"

#include "engine/async/task_awaiters.h"
#include "engine/core/game_object.h"
#include "sdk/ads/zunbo_support_ads.h"
#include "sdk/modules/zunbo_support.h"

namespace zunbo {

void ShowHideAds::OnEnable() { ApplyAsync().Forget(); }

engine::Task<> ShowHideAds::ApplyAsync() {
  const auto alive = GetCancellationTokenOnDestroy();
  auto profile = engine::WaitUntilAsync([] { return ZunboSupport::GetUser() != nullptr; }, alive);
  co_await profile;  // ends the routine when the object is destroyed first
  gameObject()->SetActive(ZunboSupport::IsHasAds());
}

}  // namespace zunbo
