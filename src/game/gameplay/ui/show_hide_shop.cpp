/*
 * Switches its own object on when the component wakes.
 */
#include "game/gameplay/ui/show_hide_shop.h"

#include "engine/core/game_object.h"

namespace game {

void ShowHideShop::Awake() { gameObject()->SetActive(true); }

}  // namespace game
