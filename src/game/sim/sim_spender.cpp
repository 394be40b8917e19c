/*
 * Spends the player's coins and gems by driving the game's own screens. Spend asks Choose for the
 * next purchase, opens a screen from home, lets Buy or Research press its buttons until nothing
 * more is affordable, and goes back. Each step runs frames on the shared driver until a button can
 * be clicked, with every single wait bounded by kStepSeconds. A purchase counts only once the
 * player's progress shows it. The first failed step ends the whole spend and leaves the current
 * screen as it is.
 */
#include "game/sim/sim_spender.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/loop/main_loop.h"
#include "game/common/game_setting.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/evolution_data.h"
#include "game/masterdata/upgrade_data.h"
#include "game/model/army.h"
#include "game/model/player.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_manager.h"
#include "game/sim/sim_player.h"
#include "game/sim/sim_progress.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {

// Objects of the home, upgrade and research screens and of the evolution popup.
constexpr const char* kUIHome = "UIHome";
constexpr const char* kPlayButton = "BtnPlay";
constexpr const char* kOpenUpgrade = "BtnOpenUpgrade";
constexpr const char* kOpenResearch = "BtnOpenResearch";
constexpr const char* kUIUpgrade = "UIUpgrade";
constexpr const char* kUIResearch = "UIResearch";
constexpr const char* kBack = "BtnBack";
constexpr const char* kBuyFood = "BtnUpgradeMeat";
constexpr const char* kBuyBaseHP = "BtnUpgradeBaseHP";
constexpr const char* kBuyAge = "BtnUpgradeAge";
constexpr const char* kArmyContainer = "ArmyContainer";
constexpr const char* kArmyRow = "ArmyUpgradeItem";
// Find compares names exactly, so this spelling has to match the object's name as it stands.
constexpr const char* kUnlock = "BtnUpdrade";
constexpr const char* kBuyResearch = "BtnResearch";
constexpr const char* kEvolutionPopup = "Popup_Upgrade";
constexpr const char* kContinue = "BtnContinue";
// The upgrade screen's tabs: the tracks and the age on one page, the unit rows on the other.
constexpr const char* kTracksTab = "BtnTabUpgrade";
constexpr const char* kUnitsTab = "BtnTabArmy";

/// The coin price of the next age, or -1 at the last age.
int NextAgePrice(const Player& player) {
  const EvolutionData* ages = EvolutionData::Instance();
  if (!ages) return -1;
  for (const EvolutionInfo& row : ages->data) {
    // Rows are matched by their age value, not by position: at age 2 the price comes from the row
    // whose age is 3.
    if (row.age == player.Age().Value() + 1) return row.money;
  }
  return -1;
}

/// The first locked unit record of the age, or null when every unit is unlocked.
const Army* NextLockedUnit() {
  for (const auto& record : ArmyUnlockVM::Instance().GetModels()) {
    if (record && !record->isOpen().Value()) return record.get();
  }
  return nullptr;
}

// A unit without info gets -1, which Choose treats as not for sale.
int UnlockPrice(const Army& unit) {
  const ArmyInfo* info = unit.Info();
  return info ? info->moneyUpgrade : -1;
}

/// The coin price of the track's next level, or -1 at its maximum.
int NextLevelPrice(int level, bool food) {
  const UpgradeData* table = UpgradeData::Instance();
  // The row of the level being bought holds its price, so a track at level 4 reads row 5; no such
  // row means the maximum.
  const UpgradeInfo* row = table ? table->GetInfoByLevel(level + 1) : nullptr;
  if (!row) return -1;
  return food ? row->moneyMeatRecovery : row->moneyHeathBase;
}

/// Whether the purchase is what changed from `before` to `after`.
bool Bought(SimPurchase purchase, const SimProgress& before, const SimProgress& after) {
  switch (purchase) {
    case SimPurchase::Age: return after.age == before.age + 1;
    // Units are counted within the current age, so the two counts compare only while the age stays
    // the same.
    case SimPurchase::Unit: return after.age == before.age && after.units == before.units + 1;
    case SimPurchase::Food: return after.food == before.food + 1;
    case SimPurchase::BaseHP: return after.hp == before.hp + 1;
    case SimPurchase::None: break;
  }
  return false;
}

bool Shown(const PopupController* popup) { return popup && popup->isShow && popup->gameObject()->ActiveSelf(); }

}  // namespace

SimPurchase SimSpender::Choose(const Player& player) {
  const int coins = player.Coin().Value();
  // The sign test must stay: -1 means no offer, and `coins >= -1` alone would hold even with no
  // coins.
  const auto affordable = [coins](int price) { return price >= 0 && coins >= price; };
  if (affordable(NextAgePrice(player))) return SimPurchase::Age;
  // A unit that is too dear does not stop the spending. With 100 coins, no affordable age, a unit
  // at 150, food at 40 and base HP at 60, the choice falls through to Food.
  if (const Army* unit = NextLockedUnit(); unit && affordable(UnlockPrice(*unit))) return SimPurchase::Unit;
  const int food = NextLevelPrice(player.FoodUpgrade().Value(), true);
  const int hp = NextLevelPrice(player.HpBaseUpgrade().Value(), false);
  // The cheaper of the two tracks; a track at its maximum has no price.
  const bool foodFirst = food >= 0 && (hp < 0 || food <= hp);
  // With both tracks at their maximum, `foodFirst` is false and the base-HP price of -1 is not
  // affordable, so the result is None.
  if (foodFirst ? affordable(food) : affordable(hp)) return foodFirst ? SimPurchase::Food : SimPurchase::BaseHP;
  return SimPurchase::None;
}

const char* SimSpender::Name(SimPurchase purchase) {
  switch (purchase) {
    case SimPurchase::None: return "nothing";
    case SimPurchase::Age: return "age";
    case SimPurchase::Unit: return "unit";
    case SimPurchase::Food: return "food";
    case SimPurchase::BaseHP: return "base HP";
  }
  return "?";
}

bool SimSpender::TapWhenReady(engine::GameObject* element) {
  return SimPlayer::TapWhenReady(_driver, element, kStepSeconds);
}

engine::GameObject* SimSpender::Open(const char* button, const char* screen) {
  engine::GameObject* home = SimPlayer::Find(kUIHome);
  if (!TapWhenReady(SimPlayer::Find(button, home))) return nullptr;
  engine::GameObject* target = SimPlayer::Find(screen);
  engine::GameObject* back = SimPlayer::Find(kBack, target);
  // A back button that takes clicks is the sign that the screen has arrived and nothing covers it.
  const bool open = back && _driver.RunUntil([&] { return SimPlayer::CanTap(back); }, kStepSeconds);
  return open ? target : nullptr;
}

bool SimSpender::Back(engine::GameObject* screen) {
  // Find also returns objects that are not shown, so the play button can be looked up while
  // another screen is in front.
  engine::GameObject* play = SimPlayer::Find(kPlayButton, SimPlayer::Find(kUIHome));
  return TapWhenReady(SimPlayer::Find(kBack, screen)) && play &&
         _driver.RunUntil([&] { return SimPlayer::CanTap(play); }, kStepSeconds);
}

engine::Result<int> SimSpender::Spend() {
  using R = engine::Result<int>;
  auto player = PlayerVM::Instance().Player();
  if (!player) return R::Fail("there is no player to spend for");
  int purchases = 0;
  if (Choose(*player) != SimPurchase::None) {
    engine::GameObject* screen = Open(kOpenUpgrade, kUIUpgrade);
    if (!screen) return R::Fail("the upgrade screen did not open from the home screen");
    // The choice is made afresh after each purchase, since coins, prices and even the age may have
    // changed. A press that changes nothing makes Buy fail, so the loop cannot spin on it.
    for (SimPurchase next = Choose(*player); next != SimPurchase::None; next = Choose(*player)) {
      if (auto bought = Buy(screen, next); !bought) return R::Fail(bought.error());
      ++purchases;
    }
    if (!Back(screen)) return R::Fail("the upgrade screen did not lead back home");
  }
  // Gems are checked before opening, so the research screen is visited only when at least one
  // research can be paid for.
  if (player->Gem().Value() >= GameSetting::Instance().moneyResearch) {
    engine::GameObject* screen = Open(kOpenResearch, kUIResearch);
    if (!screen) return R::Fail("the research screen did not open from the home screen");
    auto researched = Research(screen);
    if (!researched) return researched;
    purchases += researched.value();
    if (!Back(screen)) return R::Fail("the research screen did not lead back home");
  }
  return R::Ok(purchases);
}

engine::Result<bool> SimSpender::Buy(engine::GameObject* screen, SimPurchase purchase) {
  using R = engine::Result<bool>;
  const Player& player = *PlayerVM::Instance().Player();
  // The snapshot has to be taken before the press, as Bought looks for a step of exactly one from
  // it.
  const SimProgress before = SimProgress::Of(player);
  engine::GameObject* button = nullptr;
  switch (purchase) {
    case SimPurchase::Age: button = SimPlayer::Find(kBuyAge, screen); break;
    case SimPurchase::Unit: button = NextUnlockButton(screen); break;
    case SimPurchase::Food: button = SimPlayer::Find(kBuyFood, screen); break;
    case SimPurchase::BaseHP: button = SimPlayer::Find(kBuyBaseHP, screen); break;
    case SimPurchase::None: return R::Fail("nothing to buy");
  }
  const std::string what = std::string("the ") + Name(purchase) + " purchase";
  // A button that exists but takes no click is looked for on its tab; when it is already
  // reachable, no tab is pressed. A null button passes through to the next check, which reports
  // it.
  if (button && !SimPlayer::CanTap(button) &&
      !ShowPage(screen, purchase == SimPurchase::Unit ? kUnitsTab : kTracksTab, button))
    return R::Fail(what + " found its button on no page");
  if (!TapWhenReady(button)) return R::Fail(what + " found no button to press");
  // No frames run between the tap and this check, so a coin purchase must show in the player's
  // progress by the time the click returns. Research, in contrast, waits for its result.
  if (!Bought(purchase, before, SimProgress::Of(player))) return R::Fail(what + " did not take");
  // An age purchase is followed by a popup, which must be gone before the next purchase can reach
  // the screen.
  if (purchase == SimPurchase::Age && !CloseEvolutionPopup(screen)) return R::Fail("the evolution popup did not close");
  return R::Ok(true);
}

bool SimSpender::ShowPage(engine::GameObject* screen, const char* tab, engine::GameObject* button) {
  return TapWhenReady(SimPlayer::Find(tab, screen)) &&
         _driver.RunUntil([&] { return SimPlayer::CanTap(button); }, kStepSeconds);
}

bool SimSpender::CloseEvolutionPopup(engine::GameObject* screen) {
  PopupManager* popups = PopupManager::Instance();
  PopupController* popup = popups ? popups->Find(kEvolutionPopup) : nullptr;
  if (!popup || !_driver.RunUntil([&] { return Shown(popup); }, kStepSeconds)) return false;
  if (!TapWhenReady(SimPlayer::Find(kContinue, popup->gameObject()))) return false;
  engine::GameObject* back = SimPlayer::Find(kBack, screen);
  // Both conditions are needed: the popup has closed, and the screen beneath takes clicks again
  // for the next purchase.
  return _driver.RunUntil([&] { return !Shown(popup) && SimPlayer::CanTap(back); }, kStepSeconds);
}

engine::GameObject* SimSpender::NextUnlockButton(engine::GameObject* screen) {
  engine::GameObject* container = SimPlayer::Find(kArmyContainer, screen);
  if (!container) return nullptr;
  // The rows follow the unlock records in order and a row shows its button while locked, so the
  // first row with its button up is the next locked unit.
  for (engine::Transform* child : container->transform()->Children()) {
    engine::GameObject* row = child->gameObject();
    if (row->IsDestroyed() || row->Name() != kArmyRow) continue;
    engine::GameObject* unlock = SimPlayer::Find(kUnlock, row);
    // ActiveSelf ignores hidden parents, so the button is found even while the units page is not
    // showing; Buy then switches to that page.
    if (unlock && unlock->ActiveSelf()) return unlock;
  }
  return nullptr;
}

engine::Result<int> SimSpender::Research(engine::GameObject* screen) {
  using R = engine::Result<int>;
  const Player& player = *PlayerVM::Instance().Player();
  engine::GameObject* buy = SimPlayer::Find(kBuyResearch, screen);
  engine::GameObject* back = SimPlayer::Find(kBack, screen);
  int bought = 0;
  while (player.Gem().Value() >= GameSetting::Instance().moneyResearch) {
    // The count is read before the tap to give the wait a fixed target: starting from 3
    // researches, it waits for 4.
    const int count = player.Research().Value();
    if (!TapWhenReady(buy)) return R::Fail("the research button cannot be pressed");
    // The spend is confirmed by the server; the screen stays locked while its animation runs.
    const bool confirmed = _driver.RunUntil([&] { return player.Research().Value() == count + 1; }, kStepSeconds);
    if (!confirmed) return R::Fail("the research was not confirmed");
    // Waiting here lets the next round press the buy button, or Spend leave through the back
    // button, on an unlocked screen.
    if (!_driver.RunUntil([&] { return SimPlayer::CanTap(back); }, kStepSeconds))
      return R::Fail("the research screen stayed locked");
    ++bought;
  }
  return R::Ok(bought);
}

}  // namespace game
