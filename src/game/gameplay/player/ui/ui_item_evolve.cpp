/*
 * Fills an age card from one evolution row, skipping whichever of the two widgets is not set.
 */
#include "game/gameplay/player/ui/ui_item_evolve.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/masterdata/evolution_info.h"

namespace game {

void UIItemEvolve::SetUp(const EvolutionInfo& evolution) const {
  if (image) image->SetSprite(evolution.GetSprite().value_or(""));
  if (txtname) txtname->SetText(evolution.name);
}

}  // namespace game
