/*
 * Builds the skeleton data of a unit from its row and shares it through a cache keyed by unit id.
 * `For` compares the look of the cached row with the requested one and calls `Build` when there is
 * no entry or they differ; holders of the earlier data keep it alive through their shared
 * pointers.
 */
#include "game/masterdata/unit_skeletons.h"

#include <map>
#include <string>

namespace game {
namespace {

constexpr const char* kSlots[] = {"body", "head", "weapon"};

// For skin "club" the slot "head" gets "club/head".
engine::SkeletonData::Skin SkinOf(const std::string& skin) {
  engine::SkeletonData::Skin attachments;
  for (const char* slot : kSlots) attachments[slot] = skin + "/" + slot;
  return attachments;
}

// Covers the row members `Build` uses besides the id, so a change of stats alone keeps the cached
// data. A further row member used in `Build` must be compared here as well.
bool SameLook(const ArmyModel& a, const ArmyModel& b) {
  return a.skinName == b.skinName && a.skinEnemyName == b.skinEnemyName && a.animIdle == b.animIdle &&
         a.animRun == b.animRun && a.animAttack == b.animAttack;
}

struct Cached {
  ArmyModel model;
  std::shared_ptr<const engine::SkeletonData> data;
};

}  // namespace

std::shared_ptr<engine::SkeletonData> UnitSkeletons::Build(const ArmyModel& model) {
  auto data = std::make_shared<engine::SkeletonData>("unit" + std::to_string(model.id));
  for (const char* slot : kSlots) data->AddSlot(slot, slot);
  data->AddSkin(model.skinName, SkinOf(model.skinName));
  data->AddSkin(model.skinEnemyName, SkinOf(model.skinEnemyName));
  data->AddAnimation(model.animIdle, kIdleDuration);
  data->AddAnimation(model.animRun, kRunDuration);
  engine::SkeletonData::EventData hit;
  hit.name = kAttackEvent;
  hit.time = kAttackHitFrame;
  data->AddAnimation(model.animAttack, kAttackDuration, {hit});
  return data;
}

std::shared_ptr<const engine::SkeletonData> UnitSkeletons::For(const ArmyModel& model) {
  static std::map<int, Cached> cache;
  auto it = cache.find(model.id);
  if (it == cache.end() || !SameLook(it->second.model, model)) {
    it = cache.insert_or_assign(model.id, Cached{model, Build(model)}).first;
  }
  return it->second.data;
}

}  // namespace game
