/*
 * Sorts a task's stored exception by rethrowing it and seeing which handler catches it, so that
 * errors nobody awaits are logged while cancellations pass silently.
 */
#include "engine/async/task.h"

#include <string>

#include "engine/base/log.h"

namespace engine::detail {

bool IsCancellation(const std::exception_ptr& error) {
  // Must come first, because rethrow_exception requires a non-null pointer.
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

void ReportUnobservedTaskError(const std::exception_ptr& error) {
  if (!error || IsCancellation(error)) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error(std::string("Unobserved task error: ") + e.what());
  } catch (...) {
    Log::Error("Unobserved task error: unknown exception");
  }
}

}  // namespace engine::detail
