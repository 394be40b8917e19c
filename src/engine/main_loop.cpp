/*
 * Runs one frame of the engine per Tick() and offers a driver that does so on a manual clock. Each
 * tick takes the time since the last one, then goes through scene load, starts, fixed steps, web
 * requests, update, hooks, routines, tweens and late update in a set order. State shared by the
 * ticks sits in one static LoopState.
 */
#include "engine/main_loop.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/clock.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/scheduler.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/web_request.h"
#include "engine/world.h"

namespace engine {
namespace {
struct LoopState {
  // Negative means no tick has run yet, so the next one gets a delta of 0 instead of the clock's
  // whole reading.
  double last_real = -1;
  double accumulator = 0;
  int fixed_steps_last_frame = 0;
  std::map<int, std::function<void()>> hooks;
  int next_hook = 1;
};
LoopState& L() {
  static LoopState s;
  return s;
}
}  // namespace

void MainLoop::Tick() {
  auto& s = L();
  const double now = Time::CurrentClock()->Now();
  const double delta = s.last_real < 0 ? 0 : now - s.last_real;
  s.last_real = now;
  Time::BeginFrame(delta);

  SceneManager::ProcessPendingLoad();
  auto& world = World::Get();
  world.RunStarts();

  s.accumulator += Time::DeltaTime();
  s.fixed_steps_last_frame = 0;
  constexpr double kEpsilon = 1e-9;
  // DeltaTime() is a float, and 0.02 as a float lies about 4.5e-10 below kFixedStep. Without the
  // epsilon, a 0.02 s frame would run no step. A 0.05 s delta runs two steps and carries 0.01
  // over.
  while (s.accumulator + kEpsilon >= Time::kFixedStep) {
    s.accumulator -= Time::kFixedStep;
    ++s.fixed_steps_last_frame;
    world.RunFixedUpdate();
    Scheduler::RunFixedStep();
  }
  // The epsilon can leave a tiny negative rest, which must not build up as a debt.
  if (s.accumulator < 0) s.accumulator = 0;

  // Requests end here, so RunUpdate() already sees this frame's answers.
  WebRequest::PollAll();
  world.RunUpdate();
  if (!s.hooks.empty()) {
    auto hooks = s.hooks;  // a hook may add or remove hooks
    for (auto& [id, hook] : hooks) hook();
  }
  Scheduler::RunFrame();
  TweenManager::Update();
  world.RunLateUpdate();
  Scheduler::RunEndOfFrame();
  world.FlushDestroyed();
}

int MainLoop::AddFrameHook(std::function<void()> hook) {
  // Ids rise from 1 and Reset() keeps the counter, so an old id cannot remove a newer hook. Hooks
  // run in id order.
  L().hooks[L().next_hook] = std::move(hook);
  return L().next_hook++;
}
void MainLoop::RemoveFrameHook(int id) { L().hooks.erase(id); }
int MainLoop::FixedStepsLastFrame() { return L().fixed_steps_last_frame; }

void MainLoop::Reset() {
  // Pending waits end as cancelled while the objects their bodies use still live; the world's
  // teardown may start new ones, which end the same way after it.
  RoutineRunner::Clear();
  Scheduler::Clear();
  World::Get().Clear();
  RoutineRunner::Clear();
  Scheduler::Clear();
  TweenManager::KillAll();
  SceneManager::Reset();
  Screen::Reset();
  auto& s = L();
  s.last_real = -1;
  s.accumulator = 0;
  s.hooks.clear();
  Time::ResetForTests();
}

HeadlessDriver::HeadlessDriver(double frame_seconds) : frame_seconds_(frame_seconds), clock_(new ManualClock()) {
  Time::UseClock(clock_);
  // Makes the first tick see a full frame_seconds instead of 0.
  L().last_real = clock_->Now();
}

HeadlessDriver::~HeadlessDriver() {
  if (Time::CurrentClock() == clock_) Time::UseClock(nullptr);
  delete clock_;
}

ManualClock& HeadlessDriver::clock() { return *clock_; }

void HeadlessDriver::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_->Advance(frame_seconds_);
    MainLoop::Tick();
  }
}

void HeadlessDriver::RunFor(double seconds) {
  // Rounds up to whole frames: 0.05 s at 0.02 s gives 3. The small subtraction keeps a quotient
  // like 3.0000000000000004 at 3.
  const int frames = static_cast<int>(std::ceil(seconds / frame_seconds_ - 1e-9));
  RunFrames(frames);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& predicate, double max_seconds) {
  const double end = clock_->Now() + max_seconds;
  // The predicate is tested before the time limit, so a success on the last frame still counts.
  while (!predicate()) {
    if (clock_->Now() >= end) return false;
    RunFrames(1);
  }
  return true;
}

}  // namespace engine
