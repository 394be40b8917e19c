/*
 * Installs an end-of-frame hook at construction and removes it at destruction; when off, hook_
 * stays -1.
 */
#include "render/server_pace.h"

#include "engine/loop/main_loop.h"

namespace render {

ServerPace::ServerPace(bool on) {
  if (on) hook_ = engine::MainLoop::AddEndOfFrameHook([] { (void)engine::MainLoop::WaitOnTransfers(kMaxWaitSeconds); });
}

ServerPace::~ServerPace() {
  if (hook_ >= 0) engine::MainLoop::RemoveEndOfFrameHook(hook_);
}

}  // namespace render
