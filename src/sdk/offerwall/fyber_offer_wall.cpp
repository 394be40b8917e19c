/*
 * Shows the offerwall and turns the wrapper's shown, closed and failed hooks into one awaited true
 * or false. ShowAsync installs the hooks before it asks the service to show, then waits on the
 * completion source they share.
 */
#include "sdk/offerwall/fyber_offer_wall.h"

#include <memory>

#include "engine/base/log.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/zunbo_constants.h"
#include "sdk/networld/zunbo_http_support.h"
#include "sdk/offerwall/zunbo_fyber_init.h"

namespace zunbo {

bool FyberOfferWall::isHas() const {
  const ZunboUser* user = ZunboSupport::GetUser();
  return user && user->fyber.has_value();
}

engine::Task<bool> FyberOfferWall::ShowAsync() {
  ZunboFyberInit* fyber = ZunboFyberInit::Find();
  if (!fyber || !fyber->IsPrepared) {
    engine::Log::Info("Fyber is not prepared, require login again");
    co_return false;
  }
  // A show still waiting would never hear of its outcome once its hooks are replaced.
  if (pending_) pending_->TrySetResult(false);
  engine::TaskCompletionSource<bool> done;
  pending_ = done;
  // Destroying the wrapper ends the wait with false, since its hooks can no longer fire after
  // that.
  fyber->GetCancellationTokenOnDestroy().Register([done]() mutable { done.TrySetResult(false); });

  auto shown = std::make_shared<bool>(false);
  // The click report is sent without waiting for its answer, so a slow server does not hold up the
  // show's outcome. The shared flag outlives this call because both hooks own it.
  fyber->OnOfwShownEvent = [shown] {
    ZunboHttpSupport::SendRequest(ZunboConstants::Http::fyberClick, "PUT", "", ZunboConstants::Http::DefaultTimeout)
        .Forget();
    *shown = true;
  };
  // A wall that closes without having been shown ends the show as not shown.
  fyber->OnOfwClosedEvent = [done, shown]() mutable { done.TrySetResult(*shown); };
  fyber->OnOfwFailedToShowEvent = [done]() mutable { done.TrySetResult(false); };

  engine::Log::Info("Show OfferWall");
  platform::FyberShowOptions options;
  const ZunboUser* user = ZunboSupport::GetUser();
  options.customParameters[kPackageParameter] = user ? user->gamePackageId : std::string();
  ZunboFyberInit::Service()->Show(options);

  auto outcome = done.GetTask();
  const bool result = co_await outcome;
  co_return result;
}

}  // namespace zunbo
