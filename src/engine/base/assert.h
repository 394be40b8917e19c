#pragma once
// LANEWAR_ASSERT(cond, message): a broken invariant logs the condition, the message and the place,
// then aborts. It stays on in every build (NDEBUG does not remove it), so the test builds check it.
namespace engine::detail {

/// Logs the failed condition and ends the process.
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine::detail

#define LANEWAR_ASSERT(cond, message)                                                   \
  do {                                                                                  \
    if (!(cond)) ::engine::detail::AssertionFailed(#cond, message, __FILE__, __LINE__); \
  } while (false)
