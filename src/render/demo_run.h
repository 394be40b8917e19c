#pragma once
// The demo: the game booted on the offline server in a fresh temporary data folder, battles
// played by the scripted player (greedy: it spends all its meat at once, the dearest affordable
// unit first) pressing the real buttons, one progress line per battle and a summary at the end.
// It runs on the manual clock (game::BattleSimulator), as fast as the machine allows, unless a
// frame hook paces it (the windowed demo draws and waits there). With a screenshot file it
// renders the scene off-screen to PNG at the end, or at the given frame.
#include <functional>
#include <ostream>

#include "render/game_options.h"

namespace render {

class DemoRun {
 public:
  DemoRun(GameOptions options, std::ostream& out, std::ostream& err)
      : options_(std::move(options)), out_(out), err_(err) {}

  /// Runs after the game has booted, before the first battle (installs the window's devices).
  void SetOnBoot(std::function<void()> onBoot) { on_boot_ = std::move(onBoot); }
  /// Runs inside every frame of the demo after start-up, with the frame's number counted from
  /// the first frame after start-up (1, 2, ...).
  void SetFrameHook(std::function<void(long)> hook) { frame_hook_ = std::move(hook); }

  /// Boots, plays, prints and takes the screenshot; the process exit code (0 when every battle
  /// was played and the screenshot, if asked for, was written).
  int Run();

 private:
  /// Writes the screenshot once; false when writing failed.
  bool TakeScreenshot();

  GameOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  std::function<void()> on_boot_;
  std::function<void(long)> frame_hook_;
  bool shot_taken_ = false;
  bool shot_failed_ = false;
  long frame_ = 0;
};

}  // namespace render
