#pragma once
// Plays whole battles of the real game headless: the real scenes on the offline server in a
// temporary data folder, a scripted player pressing the real buttons, a coarse frame step.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "game/model/binding_status.h"
#include "game/sim/battle_record.h"
#include "game/sim/sim_options.h"
#include "game/sim/sim_player.h"
#include "game/sim/sim_spender.h"

namespace engine {
class GameObject;
class HeadlessDriver;
}  // namespace engine

namespace game {

class Army;

/// One simulation run. It owns the engine while it lives: construction tears down whatever ran
/// before, destruction tears the run down and removes its data folder.
class BattleSimulator {
 public:
  /// Default seconds of one headless frame (unscaled); one physics step per frame at normal speed.
  static constexpr double kFrameSeconds = 0.02;

  explicit BattleSimulator(SimOptions options);
  ~BattleSimulator();
  BattleSimulator(const BattleSimulator&) = delete;  // owns the engine and a folder
  BattleSimulator& operator=(const BattleSimulator&) = delete;

  /// Boots the game (login on the offline server, scene "GamePlay") and sets the player up.
  /// Fails with the reason.
  engine::Result<bool> Boot();
  /// Plays the battles the options ask for, spending between them by the options' policy and
  /// calling `onBattle` after each; stops early with an error when the game does not get through
  /// a battle or its spending. `keepGoing` stops after the win that ends a cycle of stages.
  engine::Result<std::vector<BattleRecord>> Run(const std::function<void(const BattleRecord&)>& onBattle = {});
  /// Presses play on the home screen and waits through the get-ready popup until the battle runs.
  bool StartBattle();
  /// One battle: from the home screen through the get-ready popup, the battle, the result popup
  /// and the way back home.
  engine::Result<BattleRecord> PlayBattle();

  /// Whole run for a command line: parses, boots, plays and prints each battle to `out`; a usage
  /// error is one line on `err` and gives 2, a run that fails gives 1. With `--seeds` it runs a sweep
  /// (`SimSweep`) of worker processes that each play one seed, and prints the summary; 1 when
  /// any worker failed.
  static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

  /// The driver of the run's frames (benchmarks and tools that step the run themselves).
  [[nodiscard]] engine::HeadlessDriver& driver() { return *_driver; }

  /// Callback of the unit list: counts the units each side sends.
  void CountSent(const std::shared_ptr<Army>& army, BindingStatus status);

 private:
  void SetUpPlayer() const;
  /// Runs frames until the predicate holds, at most `maxSeconds` of unscaled time.
  bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);
  /// Waits until a click at the element's centre would reach it, then taps it.
  bool TapWhenReady(engine::GameObject* element);
  /// Leaves the battle through the currency bar's settings popup, as a player giving up.
  bool LeaveBattle();
  /// Taps continue on the result popup and waits for the home screen; fills reward and coins.
  bool CollectResult(BattleRecord& record);

  SimOptions _options;
  std::filesystem::path _dataDir;
  std::unique_ptr<engine::HeadlessDriver> _driver;
  SimPlayer _player;
  SimSpender _spender;
  int _sent = 0;
  int _enemySent = 0;
  bool _bound = false;
};

}  // namespace game
