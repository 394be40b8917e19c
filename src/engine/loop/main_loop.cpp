#include "engine/loop/main_loop.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <thread>

#include "engine/app/input.h"
#include "engine/app/screen.h"
#include "engine/async/routine.h"
#include "engine/base/huge_page_heap.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/loop/clock.h"
#include "engine/loop/scheduler.h"
#include "engine/loop/time.h"
#include "engine/net/web_request.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {
struct LoopState {
  double last_real = -1;
  double accumulator = 0;
  int fixed_steps_last_frame = 0;
  std::map<int, std::function<void()>> hooks;
  std::map<int, std::function<void()>> end_of_frame_hooks;
  int next_hook = 1;
  std::uint64_t transfers_ended_seen = 0;  // WebRequest::EndedCount() at the last pass over the waits
};
LoopState& L() {
  static LoopState s;
  return s;
}

using Steady = std::chrono::steady_clock;

Steady::time_point RealTimeFromNow(double seconds) {
  return Steady::now() +
         std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(std::max(0.0, seconds)));
}

// Runs the wait-until waits again when a transfer ended since the last pass over them.
void ResumeAnsweredWaits() {
  auto& s = L();
  const std::uint64_t ended = WebRequest::EndedCount();
  if (ended == s.transfers_ended_seen) return;
  s.transfers_ended_seen = ended;
  Scheduler::RunConditionWaits();
}
}  // namespace

void MainLoop::Tick() {
  auto& s = L();
  const double now = Time::CurrentClock()->Now();
  const double delta = s.last_real < 0 ? 0 : now - s.last_real;
  s.last_real = now;
  Time::BeginFrame(delta);
  HugePageHeap::Advise();  // the heap grown by the last frame

  SceneManager::ProcessPendingLoad();
  auto& world = World::Get();
  world.RunStarts();

  s.accumulator += Time::DeltaTime();
  s.fixed_steps_last_frame = 0;
  constexpr double kEpsilon = 1e-9;
  while (s.accumulator + kEpsilon >= Time::kFixedStep) {
    s.accumulator -= Time::kFixedStep;
    ++s.fixed_steps_last_frame;
    world.RunFixedUpdate();
    Scheduler::RunFixedStep();
  }
  if (s.accumulator < 0) s.accumulator = 0;

  // Answers taken in here reach their tasks in the frame's pass over the waits below, in the
  // order the waits were queued: a pass of its own here would resume a wait whose condition a
  // just-finished task made true before that task's caller has run on, an order that would
  // depend on when the server answered.
  WebRequest::PollAll();
  world.RunUpdate();
  if (!s.hooks.empty()) {
    auto hooks = s.hooks;  // a hook may add or remove hooks
    for (auto& [id, hook] : hooks) hook();
  }
  s.transfers_ended_seen = WebRequest::EndedCount();  // the frame's pass below sees every answer so far
  Scheduler::RunFrame();
  TweenManager::Update();
  world.RunLateUpdate();
  Scheduler::RunEndOfFrame();
  world.FlushDestroyed();
  // By id, without copying the list each frame: a hook may add or remove hooks.
  for (auto it = s.end_of_frame_hooks.begin(); it != s.end_of_frame_hooks.end();) {
    const int id = it->first;
    const auto hook = it->second;
    hook();
    it = s.end_of_frame_hooks.upper_bound(id);
  }
}

int MainLoop::AddFrameHook(std::function<void()> hook) {
  L().hooks[L().next_hook] = std::move(hook);
  return L().next_hook++;
}
void MainLoop::RemoveFrameHook(int id) { L().hooks.erase(id); }
int MainLoop::AddEndOfFrameHook(std::function<void()> hook) {
  L().end_of_frame_hooks[L().next_hook] = std::move(hook);
  return L().next_hook++;
}
void MainLoop::RemoveEndOfFrameHook(int id) { L().end_of_frame_hooks.erase(id); }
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
  s.transfers_ended_seen = WebRequest::EndedCount();
  Time::ResetForTests();
  // Key reports are stamped with the frame that sees them; the frame count starts again at 0, so
  // a press left over would be seen again when the new count reaches its stamp.
  Input::Reset();
}

bool MainLoop::WaitOnTransfers(double max_seconds) {
  const auto end = RealTimeFromNow(max_seconds);
  ResumeAnsweredWaits();  // a poll after the frame's pass may have ended one already
  while (WebRequest::InFlight() > 0) {
    const auto left_ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - Steady::now()).count();
    if (left_ms <= 0) break;
    WebRequest::PollAllWait(static_cast<int>(std::min<long long>(left_ms, INT_MAX)));
    ResumeAnsweredWaits();
  }
  return WebRequest::InFlight() == 0;
}

void MainLoop::Idle(double seconds) {
  const auto end = RealTimeFromNow(seconds);
  WaitOnTransfers(seconds);
  std::this_thread::sleep_until(end);
}

HeadlessDriver::HeadlessDriver(double frame_seconds) : frame_seconds_(frame_seconds), clock_(new ManualClock()) {
  Time::UseClock(clock_);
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
  const int frames = static_cast<int>(std::ceil(seconds / frame_seconds_ - 1e-9));
  RunFrames(frames);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& predicate, double max_seconds) {
  const double end = clock_->Now() + max_seconds;
  while (!predicate()) {
    if (clock_->Now() >= end) return false;
    RunFrames(1);
  }
  return true;
}

}  // namespace engine
