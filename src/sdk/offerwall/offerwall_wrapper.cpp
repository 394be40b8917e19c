/*
 * Runs the start-up shared by the wrappers: Init keeps one login wait going at a time, and
 * InitAsync polls for the login before the derived class checks the profile and connects.
 */
#include "sdk/offerwall/offerwall_wrapper.h"

#include "engine/async/task_awaiters.h"
#include "sdk/modules/zunbo_support.h"

namespace zunbo {

void OfferwallWrapper::Init() {
  if (duplicate_) return;
  if (init_task_.Valid() && !init_task_.IsDone()) return;  // already waiting for the login
  init_task_ = InitAsync();
}

engine::Task<> OfferwallWrapper::InitAsync() {
  IsPrepared = false;
  const auto token = GetCancellationTokenOnDestroy();
  try {
    while (!ZunboSupport::IsLoggeds()) co_await engine::DelayRealtime(kLoginPollSeconds, token);
  } catch (const engine::OperationCanceledException&) {
    co_return;  // the wrapper went away while waiting
  }
  const ZunboUser* user = ZunboSupport::GetUser();
  if (!user || !HasSettings(*user)) co_return;
  Connect(*user);
  // Set after Connect returns, so an exception there leaves the wrapper unprepared.
  IsPrepared = true;
}

}  // namespace zunbo
