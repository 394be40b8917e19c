#pragma once
// The player's progress: coins, gems, experience, map level, age, the two upgrade levels and
// the research count, each an observable value that screens and battle objects bind to.
#include <memory>

#include "engine/async/task.h"
#include "engine/base/json.h"
#include "game/model/bindable_anti_cheat.h"
#include "game/model/model.h"
#include "sdk/networld/zunbo_result_request.h"

namespace zunbo {
class ZunboUser;
}

namespace game {

/// The single model of the player's progress, made from the SDK's profile and saved back into it:
/// coins, experience and map level go into the profile's own fields, gems are the profile's money
/// (changed only through its money operation), and age, upgrades and research travel in the
/// profile's game data (through `DataManager`). Held by shared pointer in `PlayerVM`.
class Player : public Model, public std::enable_shared_from_this<Player> {
 public:
  /// A player made from the current profile (`ZunboSupport::GetUser()`).
  Player();
  /// A player made from `user` (null: every value 0 and age 1): coins, experience, map level and
  /// gems from the profile, age 1, upgrades and research 0.
  explicit Player(zunbo::ZunboUser* user);

  // Progress values. Assigning a value (`Coin() = 5`) keeps the bindings and notifies them.
  [[nodiscard]] BindableAntiCheat<int>& Coin() { return _coin; }
  [[nodiscard]] const BindableAntiCheat<int>& Coin() const { return _coin; }
  [[nodiscard]] BindableAntiCheat<int>& Exp() { return _exp; }
  [[nodiscard]] const BindableAntiCheat<int>& Exp() const { return _exp; }
  /// The map level, counted from 0; it keeps rising across cycles of stages.
  [[nodiscard]] BindableAntiCheat<int>& levelMapCurrent() { return _levelMapCurrent; }
  [[nodiscard]] const BindableAntiCheat<int>& levelMapCurrent() const { return _levelMapCurrent; }
  /// The age, from 1.
  [[nodiscard]] BindableAntiCheat<int>& Age() { return _age; }
  [[nodiscard]] const BindableAntiCheat<int>& Age() const { return _age; }
  /// Gems: the profile's money, read back after each successful spend.
  [[nodiscard]] BindableAntiCheat<int>& Gem() { return _gem; }
  [[nodiscard]] const BindableAntiCheat<int>& Gem() const { return _gem; }
  [[nodiscard]] BindableAntiCheat<int>& FoodUpgrade() { return _foodUpgrade; }
  [[nodiscard]] const BindableAntiCheat<int>& FoodUpgrade() const { return _foodUpgrade; }
  [[nodiscard]] BindableAntiCheat<int>& HpBaseUpgrade() { return _hpBaseUpgrade; }
  [[nodiscard]] const BindableAntiCheat<int>& HpBaseUpgrade() const { return _hpBaseUpgrade; }
  /// Researches bought so far; research k is attack (k mod 3 = 1), HP (2) or base HP (0).
  [[nodiscard]] BindableAntiCheat<int>& Research() { return _research; }
  [[nodiscard]] const BindableAntiCheat<int>& Research() const { return _research; }

  /// Attack researches in the research count: r / 3, plus 1 when r mod 3 > 0.
  [[nodiscard]] int ResearchAtk() const;
  /// HP researches: r / 3, plus 1 when r mod 3 = 2.
  [[nodiscard]] int ResearchHp() const;
  /// Base-HP researches: r / 3.
  [[nodiscard]] int ResearchBaseHp() const;

  /// Seconds per meat of the battle's refill: 3 minus `meatRecovery` of the upgrade row of the
  /// current food level; 3 when there is no such row (level 0).
  [[nodiscard]] float CaculateTimeMeat() const;

  /// Sets age, upgrades and research from "age", "foodUpgrade", "hpBaseUpgrade", "research" of a
  /// JSON object (a missing or non-integer member reads as 0).
  void ToOject(const engine::Json& data) override;
  /// {"age", "foodUpgrade", "hpBaseUpgrade", "research"}, in that order.
  [[nodiscard]] engine::Json FromObject() const override;

  /// Adds to `Coin` at once, then the profile's `AddCoinAsync`; yields its result.
  [[nodiscard]] engine::Task<zunbo::ZunboResultRequest> AddCoin(int coin);
  /// Adds to `Exp` at once, then the profile's `AddExpAsync`; yields its result.
  [[nodiscard]] engine::Task<zunbo::ZunboResultRequest> AddExp(int exp);
  /// Sets `levelMapCurrent`, then moves the profile's map level to the same value (started, not
  /// awaited; the result is not used).
  void SetLevelCurMap(int levelCurMap);
  /// Reports a won battle to the profile (started, not awaited).
  void SetWin();
  /// Reports a lost battle to the profile (started, not awaited).
  void SetLose();
  /// Spends gems through the profile's `UseMoneyAsync`; on success `Gem` takes the profile's
  /// `Money`, otherwise it stays as it was. Yields the profile's result.
  [[nodiscard]] engine::Task<zunbo::ZunboResultRequest> UseGem(int gem);
  /// Writes coins, experience and map level into the profile, then the game data text of
  /// `DataManager` (also logged), then starts the profile's upload (not awaited). Everything
  /// before the upload happens before it returns.
  void SaveAll();
  /// Starts a new cycle: `Coin` 0, `Age` 1, both upgrade levels 0, the unlock records rebuilt for
  /// age 1, then `SaveAll()`. Experience, gems, map level and research stay.
  void Reset();

  /// The profile the player was made from; when there was none yet, the current one (or null).
  [[nodiscard]] zunbo::ZunboUser* User();

 private:
  zunbo::ZunboUser* _user = nullptr;
  BindableAntiCheat<int> _coin;
  BindableAntiCheat<int> _exp;
  BindableAntiCheat<int> _levelMapCurrent;
  BindableAntiCheat<int> _gem;
  BindableAntiCheat<int> _age{1};
  BindableAntiCheat<int> _foodUpgrade;
  BindableAntiCheat<int> _hpBaseUpgrade;
  BindableAntiCheat<int> _research;
};

}  // namespace game
