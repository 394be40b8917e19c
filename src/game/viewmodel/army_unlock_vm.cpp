/*
 * Keeps one record per unit with its unlocked flag, built either from the unit table or from
 * stored JSON. Instance takes the view model from the game-data store, or fills a new one through
 * Load and stores it. Load and ToOject both append through AddModel, so bound callbacks hear of
 * each record, and FromObject writes the form ToOject reads.
 */
#include "game/viewmodel/army_unlock_vm.h"

#include <string>

#include "engine/base/log.h"
#include "game/common/data_manager.h"
#include "game/masterdata/army_data.h"
#include "game/model/player.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/helper/json_value_reader.h"

namespace game {
namespace {

constexpr const char* kId = "id";
constexpr const char* kIsOpen = "isOpen";

const ArmyData* Table() {
  const ArmyData* table = ArmyData::Instance();
  if (!table) engine::Log::Error("ArmyUnlockVM: no unit table");
  return table;
}

/// The unit named by a stored record's "id", or null.
const ArmyInfo* InfoOf(const ArmyData& table, const engine::Json& element) {
  if (!element.is_object()) return nullptr;
  const auto id = element.find(kId);
  if (id == element.end() || !id->is_number_integer()) return nullptr;
  const auto value = zunbo::JsonValueReader::ToInt(*id);
  // An id that ToInt can't convert ends as null, like a missing one, so ToOject logs and skips
  // that record.
  return value ? table.GetInfoByID(*value) : nullptr;
}

}  // namespace

ArmyUnlockVM& ArmyUnlockVM::Instance() {
  if (!instance) {
    auto& store = DataManager::Instance();
    if (auto stored = store.GetValue<ArmyUnlockVM>(kStoreKey)) {
      instance = std::move(stored);
    } else {
      instance = std::make_shared<ArmyUnlockVM>();
      instance->Load();
      store.SetValue(kStoreKey, instance);
    }
  }
  return *instance;
}

// Leaves the store's entry alone, so the next Instance() looks there first.
void ArmyUnlockVM::ResetForTests() { instance.reset(); }

void ArmyUnlockVM::Load() {
  const auto player = PlayerVM::Instance().Player();
  // Without a player the records are those of age 1.
  Load(player ? player->Age().Value() : 1);
}

void ArmyUnlockVM::Load(int age) {
  while (!models.empty()) RemoveModel(models.front());
  // The old records are already gone here, so a missing table leaves the list empty.
  const ArmyData* table = Table();
  if (!table) return;
  for (const ArmyInfo& info : table->ArmyInfos()) {
    if (info.age != age) continue;
    auto army = std::make_shared<Army>(info, Team::Character);
    if (info.level == 1) army->isOpen() = true;
    AddModel(std::move(army));
  }
}

void ArmyUnlockVM::ToOject(const engine::Json& data) {
  if (!data.is_array()) {
    engine::Log::Error("ArmyUnlockVM: stored unlocks are not a JSON array: " + data.dump());
    return;
  }
  const ArmyData* table = Table();
  if (!table) return;
  // Records are appended to those already in the list; unlike Load, nothing is removed first.
  for (const engine::Json& element : data) {
    const ArmyInfo* info = InfoOf(*table, element);
    if (!info) {
      engine::Log::Error("ArmyUnlockVM: no unit for the stored record " + element.dump());
      continue;
    }
    auto army = std::make_shared<Army>(*info, Team::Character);
    const auto isOpen = element.find(kIsOpen);
    // A missing or non-boolean flag leaves the unit locked; the type check must come before
    // get<bool>().
    army->isOpen() = isOpen != element.end() && isOpen->is_boolean() && isOpen->get<bool>();
    AddModel(std::move(army));
  }
}

engine::Json ArmyUnlockVM::FromObject() const {
  engine::Json array = engine::Json::array();
  for (const auto& army : models) {
    // Only the id and flag are written; the unit's other data comes from the table when the record
    // is read back.
    engine::Json record = engine::Json::object();
    record[kId] = army->armyID;
    record[kIsOpen] = army->isOpen().Value();
    array.push_back(std::move(record));
  }
  return array;
}

}  // namespace game
