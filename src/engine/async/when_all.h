#pragma once
// Waits for several running tasks; the first error among them (in order) is rethrown.
#include <vector>

#include "engine/async/task.h"

namespace engine {

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& t : tasks) results.push_back(co_await t);
  co_return results;
}

inline Task<> WhenAll(std::vector<Task<>> tasks) {
  for (auto& t : tasks) co_await t;
}

}  // namespace engine
