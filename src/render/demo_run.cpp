/*
 * Plays a set number of scripted battles and prints a line for each, then a summary. Run boots the
 * simulator, counts frames through a main-loop hook and gathers totals from each battle's record.
 * The screenshot is taken at the chosen frame or, failing that, at the end. The result is 1 when
 * the boot, the battles or the screenshot fail, else 0.
 */
#include "render/demo_run.h"

#include <cstdio>

#include "engine/app/screen.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/time.h"
#include "game/sim/battle_simulator.h"
#include "render/offscreen_render.h"
#include "render/server_pace.h"

namespace render {

bool DemoRun::TakeScreenshot() {
  // Later calls repeat the first outcome instead of trying again; with no path set this gives
  // true.
  if (shot_taken_ || options_.screenshot.empty()) return !shot_failed_;
  shot_taken_ = true;
  const auto shot = OffscreenRender::Screenshot(options_.screenshot, engine::Screen::Width(), engine::Screen::Height());
  if (!shot.ok()) {
    err_ << "lanewar: no screenshot: " << shot.error() << "\n";
    shot_failed_ = true;
    return false;
  }
  out_ << "screenshot: " << options_.screenshot.string() << " (" << engine::Screen::Width() << " x "
       << engine::Screen::Height() << ", frame " << frame_ << ")\n";
  return true;
}

int DemoRun::Run() {
  game::SimOptions sim;
  sim.battles = options_.battles;
  sim.policy = game::SimPolicy::Greedy;
  sim.serverUrl = options_.serverUrl;
  game::BattleSimulator simulator(sim);
  if (!options_.dataDir.empty())
    out_ << "note: the demo plays in a temporary data folder; --data-dir applies to the windowed game\n";
  const ServerPace pace(!options_.serverUrl.empty());
  if (auto booted = simulator.Boot(); !booted) {
    err_ << "lanewar: the game did not start: " << booted.error() << "\n";
    return 1;
  }
  if (on_boot_) on_boot_();
  out_ << "demo: " << options_.battles << (options_.battles == 1 ? " battle" : " battles")
       << (options_.serverUrl.empty() ? " on the offline server" : " against " + options_.serverUrl)
       << ", scripted player: greedy\n";
  out_.flush();

  const int hook = engine::MainLoop::AddFrameHook([this] {
    ++frame_;
    // The result is dropped here, but shot_failed_ keeps it for the call that ends Run.
    if (options_.frames && frame_ == *options_.frames) TakeScreenshot();
    if (frame_hook_) frame_hook_(frame_);
  });
  int number = 0, won = 0;
  double seconds = 0;
  int coins = 0;
  auto run = simulator.Run([&](const game::BattleRecord& record) {
    ++number;
    won += record.win ? 1 : 0;
    seconds += record.seconds;
    // Overwritten rather than added up, so the summary shows the last record's coins.
    coins = record.coins;
    out_ << "battle " << number << ": " << record.ToLine() << "\n";
    out_.flush();
  });
  // Removed before the error check, so neither way out leaves a hook that holds `this`.
  engine::MainLoop::RemoveFrameHook(hook);
  if (!run) {
    err_ << "lanewar: " << run.error() << "\n";
    return 1;
  }
  char summary[160];
  std::snprintf(summary, sizeof summary, "summary: %d battles, %d won, %d lost, %.2f s of battle, %ld frames, coins %d",
                number, won, number - won, seconds, frame_, coins);
  out_ << summary << "\n";
  // Takes the picture now if no frame was chosen or the run ended before it.
  return TakeScreenshot() ? 0 : 1;
}

}  // namespace render
