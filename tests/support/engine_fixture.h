#pragma once
// A fresh engine on a manual clock for every test: nothing left over from the test before.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/time.h"

namespace support {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    engine::MainLoop::Reset();
    engine::Log::SetEchoToStderr(false);
    driver_ = std::make_unique<engine::HeadlessDriver>();
    engine::Time::ResetForTests();
  }
  ~EngineTest() override {
    engine::MainLoop::Reset();
    driver_.reset();
  }
  engine::HeadlessDriver& driver() { return *driver_; }
  void Frames(int n) { driver_->RunFrames(n); }
  void RunFor(double seconds) { driver_->RunFor(seconds); }

 private:
  std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace support
