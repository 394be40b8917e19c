/*
 * Spreads the active RectTransform children in a centred row, collecting them first because the
 * starting offset depends on their number.
 */
#include "game/gameplay/ui/row_layout.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

void RowLayout::Arrange() {
  std::vector<engine::RectTransform*> row;
  for (engine::Transform* child : transform()->Children()) {
    engine::GameObject* object = child->gameObject();
    if (object->IsDestroyed() || !object->ActiveSelf()) continue;
    if (auto* rect = object->GetComponent<engine::RectTransform>()) row.push_back(rect);
  }
  // With spacing 100, three children land at -100, 0 and 100, two at -50 and 50.
  const float first = -spacing * (static_cast<float>(row.size()) - 1) / 2.0f;
  for (std::size_t i = 0; i < row.size(); ++i)
    row[i]->SetAnchoredPosition({first + spacing * static_cast<float>(i), 0});
}

}  // namespace game
