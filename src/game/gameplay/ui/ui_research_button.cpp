/*
 * Holds the completion mark in the background sprite itself: EnableResearch sets sprSelected, and
 * IsCompleted compares against it.
 */
#include "game/gameplay/ui/ui_research_button.h"

#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void UIResearchButton::SetUp(int type) {
  // A rejected type returns before any change, so the previous icon, caption and type stay.
  if (type < 0 || type >= static_cast<int>(iconTypes.size())) {
    engine::Log::Error("UIResearchButton: no icon for research type " + std::to_string(type));
    return;
  }
  _type = type;
  if (icon) icon->SetSprite(iconTypes[static_cast<std::size_t>(type)]);
  if (txtType) txtType->SetText(typeNames[static_cast<std::size_t>(type)]);
}

void UIResearchButton::EnableResearch() const {
  if (bg) bg->SetSprite(sprSelected);
}

bool UIResearchButton::IsCompleted() const { return bg && bg->Sprite() == sprSelected; }

}  // namespace game
