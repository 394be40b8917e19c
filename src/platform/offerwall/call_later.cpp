/*
 * Hands the callback to the scheduler's unscaled timer with a weak token that is checked when the
 * timer fires, not when it is set.
 */
#include "platform/offerwall/call_later.h"

#include <utility>

#include "engine/loop/scheduler.h"

namespace platform {

void CallLater(double seconds, std::weak_ptr<void> alive, std::function<void()> callback) {
  engine::Scheduler::CallAfterUnscaled(seconds < 0 ? 0 : seconds,
                                       [alive = std::move(alive), callback = std::move(callback)] {
                                         if (!alive.expired()) callback();
                                       });
}

}  // namespace platform
