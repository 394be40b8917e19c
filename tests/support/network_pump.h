#pragma once
// Lets the loopback server's answers arrive while a test drives frames on the manual clock:
// each frame waits up to a few milliseconds of real time for socket activity (and returns at
// once when nothing is in flight), so RunUntil neither spins nor sleeps.
#include "engine/loop/main_loop.h"
#include "engine/net/web_request.h"

namespace support {

class NetworkPump {
 public:
  explicit NetworkPump(int max_wait_ms = 20)
      : hook_(engine::MainLoop::AddFrameHook([max_wait_ms] { engine::WebRequest::PollAllWait(max_wait_ms); })) {}
  ~NetworkPump() { engine::MainLoop::RemoveFrameHook(hook_); }
  NetworkPump(const NetworkPump&) = delete;
  NetworkPump& operator=(const NetworkPump&) = delete;

 private:
  int hook_;
};

}  // namespace support
