#pragma once
// Plays a parsed play script against the running game on the manual clock, printing one line for
// every change a person would see (see ScreenSnapshot) as it happens, frame by frame.
#include <filesystem>
#include <functional>
#include <ostream>

#include "engine/base/result.h"
#include "game/sim/play_script.h"
#include "game/sim/screen_snapshot.h"

namespace engine {
class HeadlessDriver;
}

namespace game {

class ScriptPlayer {
 public:
  /// Writes a picture of the screen to a PNG file; the bytes written, or why not.
  using Shooter = std::function<engine::Result<std::size_t>(const std::filesystem::path&)>;

  /// Longest wait of a click for its button to become pressable (a popup still growing, a
  /// screen still sliding in), in seconds of the driver's clock.
  static constexpr double kClickSettleSeconds = 2.0;
  /// Longest wait of `play` for the battle to start (the get-ready popup takes about 7 s).
  static constexpr double kBattleStartSeconds = 30.0;
  /// Longest battle `play` plays, in seconds of the driver's clock.
  static constexpr double kMaxBattleSeconds = 1800.0;

  /// Makes a player for a game not started yet: the simulated ad network, store and offerwalls
  /// are fresh ones and the offline server's offerwalls pay nothing, as at a first start.
  ScriptPlayer(const PlayScript& script, engine::HeadlessDriver& driver, std::ostream& out, Shooter shooter);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;  // its frame hook points at it
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  /// Starts reporting changes every frame; call before the game starts so its first screens
  /// are reported too.
  void Watch();
  /// Runs every step in order; stops at the first that fails, with "SOURCE:LINE: why", and fails
  /// too when the game asks to close (the back key at home) before the last line.
  engine::Result<bool> Run();
  /// Prints the changes since the last report.
  void Report();

 private:
  /// One step; why it failed.
  engine::Result<bool> Do(const ScriptStep& step);
  engine::Result<bool> Wait(double seconds);
  engine::Result<bool> Click(const std::string& label);
  /// Sets the simulated mediation service's behaviour.
  engine::Result<bool> Ads(AdsBehaviour behaviour);
  /// Sets how the simulated store ends the coming purchases.
  static engine::Result<bool> Store(StoreBehaviour behaviour);
  /// Sets the simulated offerwalls' behaviour, or what the offline server pays per visit.
  static engine::Result<bool> Offerwall(OfferwallBehaviour behaviour, int gems);
  engine::Result<bool> Play(SimPolicy policy);

  const PlayScript& script_;
  engine::HeadlessDriver& driver_;
  std::ostream& out_;
  Shooter shooter_;
  ScreenSnapshot reported_;
  int hook_ = -1;
};

}  // namespace game
