#pragma once
// Runs a body on several threads released at the same moment, for races against a store or a
// server; returns when every thread is done.
#include <latch>
#include <thread>
#include <vector>

namespace support {

/// Calls `body(i)` for i in [0, count) on threads that start together.
template <class Body>
void RunTogether(int count, Body body) {
  std::latch start(count);
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    threads.emplace_back([&start, &body, i] {
      start.arrive_and_wait();
      body(i);
    });
  }
  for (auto& thread : threads) thread.join();
}

}  // namespace support
