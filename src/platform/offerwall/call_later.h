#pragma once
// Deferred calls for the simulated vendor services: a service answers a call later, on the main
// loop, as a real one does, and never after it has been destroyed.
#include <functional>
#include <memory>

namespace platform {

/// Runs `callback` once `seconds` of unscaled time have gone by (at the end of the frame pass),
/// unless `alive` has expired by then. Zero seconds still waits for the frame pass.
void CallLater(double seconds, std::weak_ptr<void> alive, std::function<void()> callback);

}  // namespace platform
