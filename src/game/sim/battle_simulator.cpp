/*
 * Runs the real game headless for a number of battles and records how each one ends. Main parses
 * the arguments and either starts a sweep or builds one simulator, whose Boot has to succeed
 * before Run is called. Run repeats PlayBattle, which taps its way from the home screen into a
 * battle, lets the scripted player act once per frame, then collects the result. Waits for screens
 * and popups have a time limit, so a stuck screen becomes an error, not a hang. The data folder
 * and audio backend are process-wide, so constructor and destructor bracket a run.
 */
#include "game/sim/battle_simulator.h"

#include <cstdlib>
#include <ostream>
#include <system_error>
#include <utility>

#include "engine/audio/audio_backend.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/data_dir.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "game/gameplay/game_boot.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/masterdata/stage_data.h"
#include "game/model/army.h"
#include "game/model/player.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_setting.h"
#include "game/popup/popup_win_lose.h"
#include "game/sim/sim_process.h"
#include "game/sim/sim_sweep.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/save/data_save.h"

namespace game {
namespace {

/// Longest unscaled wait for a screen or popup step (the get-ready bar takes 7 s).
constexpr double kStepSeconds = 30.0;
/// Name of the currency bar's settings button.
constexpr const char* kSettingButton = "BtnSetting";

// Boot binds and the destructor unbinds with the action built here, so both name the same object
// and method.
ArmyVM::Action SentCounter(BattleSimulator* self) { return {self, &BattleSimulator::CountSent}; }

// A missing popup manager counts as a clear screen. Entries stay in the map while their object is
// inactive, so the active flag decides, not the presence of an entry.
bool NoPopupOnScreen() {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return true;
  for (const auto& entry : popups->_popuController) {
    if (entry.second && entry.second->gameObject()->ActiveSelf()) return false;
  }
  return true;
}

// Without a manager this is false, so a loop on it ends when the scene is gone.
bool Playing() {
  const GameManager* manager = GameManager::Instance();
  return manager && manager->isPlayGame;
}

/// The run's frame driver, made on a clean process state (the state is reset first).
std::unique_ptr<engine::HeadlessDriver> MakeDriver(double frameSeconds) {
  SimProcess::Reset();
  engine::Log::SetEchoToStderr(false);
  return std::make_unique<engine::HeadlessDriver>(frameSeconds);
}

/// Whether a win at `stage` finished a cycle of stages.
bool EndsCycle(int stage) {
  // Stages count from 0: with 10 stages, a win at stage 9 or 19 ends a cycle because (9 + 1) % 10
  // is 0. The count is tested first, as a modulo by zero is undefined.
  const StageData* stages = StageData::Instance();
  return stages && stages->CountStage() > 0 && (stage + 1) % stages->CountStage() == 0;
}

}  // namespace

// Members are initialised in the order the class declares them, and this relies on it: the driver
// reads the frame length from _options, not from the moved-from parameter, and the spender needs
// the finished driver. Moving _driver below _spender in the class would dereference an empty
// pointer.
BattleSimulator::BattleSimulator(SimOptions options)
    : _options(std::move(options)),
      _driver(MakeDriver(_options.frameSeconds)),
      _player(_options.policy, _options.seed),
      _spender(*_driver) {
  engine::Time::ResetForTests();
  engine::AudioBackend::Install(std::make_unique<engine::NullAudioBackend>());
}

// The counter action holds a raw pointer to this object, so it is unbound first, and only if Boot
// got far enough to bind it. The folder goes last, after the process is reset, the driver is gone
// and the data path is cleared.
BattleSimulator::~BattleSimulator() {
  if (_bound) ArmyVM::Instance().Unbind(SentCounter(this));
  SimProcess::Reset();
  _driver.reset();
  engine::AudioBackend::Install<engine::NullAudioBackend>(nullptr);
  if (!_dataDir.empty()) {
    engine::DataDir::Set({});
    // With an error code, remove_all reports file system errors without throwing, which matters
    // because an exception leaving a destructor ends the program.
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
  }
}

bool BattleSimulator::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
  return _driver->RunUntil(predicate, maxSeconds);
}

engine::Result<bool> BattleSimulator::Boot() {
  using R = engine::Result<bool>;
  // Kept in the member at once, so the destructor removes the folder even when a later step of the
  // boot fails.
  _dataDir = SimProcess::MakeTempDataDir("lanewar-sim");
  if (_dataDir.empty()) return R::Fail("cannot make a temporary data folder");
  engine::DataDir::Set(_dataDir);
  // Has to follow the choice of data folder and precede BootGame, so that the value lands in this
  // run's folder and is there when the game starts.
  zunbo::DataSave::SetInt("__money", _options.gems);  // the offline server's gems

  BootOptions boot;
  boot.driver = _driver.get();
  boot.serverUrl = _options.serverUrl;
  boot.maxSeconds = kStepSeconds;
  boot.newbieGiftOffered = true;  // its popup would cover the play button
  const BootResult result = BootGame(boot);
  if (!result.Ok()) return R::Fail(result.message);
  _driver->RunFrames(2);  // the bases and the popup manager start in the scene's first frame
  if (!GameManager::Instance() || !PlayerVM::Instance().Player()) return R::Fail("the game scene has no battle");

  SetUpPlayer();
  // The set-up is made between frames; written now, it is not left to the first battle's frame.
  if (auto written = zunbo::DataSave::FlushPending(); !written)
    return R::Fail("the set-up was not saved: " + written.error());
  ArmyVM::Instance().OnBind(SentCounter(this));
  _bound = true;
  // Seeded after the boot and the set-up, so random draws made there do not shift the sequence the
  // first battle starts from.
  engine::Random::Seed(_options.seed);
  return R::Ok(true);
}

void BattleSimulator::SetUpPlayer() const {
  auto player = PlayerVM::Instance().Player();
  player->Coin() = _options.coins;
  player->FoodUpgrade() = _options.food;
  player->HpBaseUpgrade() = _options.hp;
  player->Research() = _options.research;
  // The unlock list is reloaded only for a changed age, and before the loop below, which opens
  // units in whatever list is loaded then.
  if (player->Age().Value() != _options.age) {
    player->Age() = _options.age;
    ArmyUnlockVM::Instance().Load(_options.age);
  }
  // Counts records seen, not records opened: with units = 2 the first two are opened even if they
  // already were, and later ones keep their state. Nothing is closed here.
  int open = 0;
  for (const auto& record : ArmyUnlockVM::Instance().GetModels()) {
    if (open++ < _options.units) record->isOpen() = true;
  }
  player->SetLevelCurMap(_options.stage);
  player->SaveAll();
}

// Only additions during play count, so removals and units listed outside a battle are ignored.
// Every team other than Character is counted as the enemy.
void BattleSimulator::CountSent(const std::shared_ptr<Army>& army, BindingStatus status) {
  if (!army || status != BindingStatus::Add || !Playing()) return;
  ++(army->team == Team::Character ? _sent : _enemySent);
}

bool BattleSimulator::TapWhenReady(engine::GameObject* element) {
  return SimPlayer::TapWhenReady(*_driver, element, kStepSeconds);
}

// Only presses the exit button; PlayBattle's loop notices the end of play.
bool BattleSimulator::LeaveBattle() {
  if (!TapWhenReady(SimPlayer::Find(kSettingButton))) return false;
  PopupSetting* setting = nullptr;
  RunUntil(
      [&] {
        PopupController* popup = PopupManager::Instance()->Find(Constans::PopupID::PopupSetting);
        // Assigned anew on each check, so a popup that is no longer shown gives null instead of an
        // old pointer.
        setting = popup && popup->isShow ? popup->GetComponent<PopupSetting>() : nullptr;
        return setting && setting->btnExit;
      },
      kStepSeconds);
  return setting && TapWhenReady(setting->btnExit->gameObject());
}

bool BattleSimulator::CollectResult(BattleRecord& record) {
  PopupWinLose* result = nullptr;
  const bool shown = RunUntil(
      [&] {
        for (const char* id : {Constans::PopupID::PopupWin, Constans::PopupID::PopupLose}) {
          PopupController* popup = PopupManager::Instance()->Find(id);
          if (popup && popup->isShow) result = popup->GetComponent<PopupWinLose>();
        }
        return result && result->txtContinue;
      },
      kStepSeconds);
  if (!shown || !TapWhenReady(result->txtContinue)) return false;
  record.reward = result->money;
  engine::GameObject* home = SimPlayer::Find(GamePlayScene::kUIHome);
  // The home object being active is not enough: an active popup could still lie over it, so both
  // must hold in the same frame. Coins are read after that.
  if (!home || !RunUntil([&] { return home->ActiveSelf() && NoPopupOnScreen(); }, kStepSeconds)) return false;
  record.coins = PlayerVM::Instance().Player()->Coin().Value();
  return true;
}

// The tap and the wait for play each have their own limit of kStepSeconds, and a failed tap skips
// the wait.
bool BattleSimulator::StartBattle() {
  return TapWhenReady(SimPlayer::Find(GamePlayScene::kPlayButton)) && RunUntil(Playing, kStepSeconds);
}

engine::Result<BattleRecord> BattleSimulator::PlayBattle() {
  using R = engine::Result<BattleRecord>;
  BattleRecord record;
  record.stage = PlayerVM::Instance().Player()->levelMapCurrent().Value();
  // Cleared before the start, because units sent in the frame that turns play on are already
  // counted while StartBattle is still waiting.
  _sent = _enemySent = 0;

  if (!StartBattle()) return R::Fail("the battle did not start from the home screen");
  const double start = engine::Time::GameTime();

  bool left = false;
  while (Playing()) {
    // The limit is in game time and acts once. With maxSeconds = 600, the first check at or past
    // 600 s leaves the battle; `left` then stops a second attempt while play winds down. The
    // continue tests Playing again, since leaving has run frames of its own.
    if (!left && engine::Time::GameTime() - start >= _options.maxSeconds) {
      if (!LeaveBattle()) return R::Fail("the battle cannot be left through the settings popup");
      left = true;
      continue;
    }
    _player.Act();
    _driver->RunFrames(1);
  }
  // Taken before the result popup is handled, so that wait is not part of the battle's length;
  // time spent leaving through the settings is.
  record.seconds = engine::Time::GameTime() - start;
  record.win = GameManager::Instance()->homeLose != static_cast<int>(Team::Character);
  record.kills = GameManager::Instance()->countKillEnemy;
  record.sent = _sent;
  record.enemySent = _enemySent;
  if (!CollectResult(record)) return R::Fail("the result popup did not lead back home");
  return R::Ok(record);
}

engine::Result<std::vector<BattleRecord>> BattleSimulator::Run(
    const std::function<void(const BattleRecord&)>& onBattle) {
  using R = engine::Result<std::vector<BattleRecord>>;
  std::vector<BattleRecord> records;
  for (int i = 0; i < _options.battles; ++i) {
    const std::string name = "battle " + std::to_string(i + 1) + ": ";
    auto battle = PlayBattle();
    if (!battle) return R::Fail(name + battle.error());
    // Spending comes before the progress is taken, so progress shows the purchases while
    // record.coins still holds the amount from before them. If spending fails, this battle is
    // neither recorded nor reported.
    if (_options.spend == SimSpend::Sensible) {
      if (auto spent = _spender.Spend(); !spent) return R::Fail(name + "spending: " + spent.error());
    }
    BattleRecord& record = records.emplace_back(battle.value());
    record.progress = SimProgress::Of(*PlayerVM::Instance().Player());
    if (onBattle) onBattle(record);
    // Both stops come after the callback, so the deciding battle is reported too.
    if (_options.untilLose && !record.win) break;
    if (_options.keepGoing && record.win && EndsCycle(record.stage)) break;
  }
  return R::Ok(std::move(records));
}

int BattleSimulator::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto options = SimOptions::Parse(args);
  if (!options) {
    err << "lanewar-sim: " << options.error() << "\n";
    return 2;
  }
  if (options.value().help) {
    out << SimOptions::Usage();
    return 0;
  }
  const bool json = options.value().json;
  if (options.value().sweep) {
    const SimSweep sweep(options.value().seedFirst, options.value().seedLast, options.value().jobs);
    // Each seed re-enters Main with its own arguments and streams, so it takes the same path as a
    // run started by hand.
    const auto runs = sweep.Run([&](std::uint64_t seed, std::ostream& workerOut, std::ostream& workerErr) {
      return Main(SimSweep::WorkerArgs(args, seed), workerOut, workerErr);
    });
    return sweep.Report(runs, json, out, err);
  }
  BattleSimulator simulator(options.value());
  if (auto booted = simulator.Boot(); !booted) {
    err << "lanewar-sim: the game did not boot: " << booted.error() << "\n";
    return 1;
  }
  // Printed and flushed per battle, so the finished battles are already out if a later one fails
  // and the exit code becomes 1.
  auto run = simulator.Run([&](const BattleRecord& record) {
    out << (json ? record.ToJson() : record.ToLine()) << "\n";
    out.flush();
  });
  if (!run) {
    err << "lanewar-sim: " << run.error() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace game
