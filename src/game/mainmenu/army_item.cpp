/*
 * Swaps the portrait under an anchor: the old children go first, then a new portrait is made from
 * the unit table and moved there.
 */
#include "game/mainmenu/army_item.h"

#include <vector>

#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "game/mainmenu/army_ui.h"
#include "game/masterdata/army_data.h"

namespace game {

void ArmyItem::SetUp(int id) const {
  engine::GameObject* anchor = center.get();
  if (!anchor) return;
  const std::vector<engine::Transform*> children = anchor->transform()->Children();  // Destroy may edit the list
  for (engine::Transform* child : children) engine::GameObject::Destroy(child->gameObject());
  const ArmyData* table = ArmyData::Instance();
  ArmyUI* portrait = table ? table->CreateArmyUI(id) : nullptr;
  // Without a table or a portrait the anchor stays empty, since the old one is already gone.
  if (!portrait) return;
  portrait->transform()->SetParent(anchor->transform());
  portrait->transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
}

}  // namespace game
