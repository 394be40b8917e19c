#pragma once
// The layout of the upgrades screen of the game scene and of the badge of the home screen's
// upgrade button.
#include "engine/core/vector.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

class UIUpgrade;

/// Builds "UIUpgrade" under the canvas: the back button "BtnBack", two tabs ("UPGRADE" with the
/// food "BtnUpgradeMeat", base-HP "BtnUpgradeBaseHP" and age "BtnUpgradeAge" purchases, the age
/// cards and the base picture; "ARMY" with the unit rows under "ArmyContainer"), every price with
/// its coin icon. Returns the screen, already bound to the player.
UIUpgrade* BuildUpgradeScreen(engine::GameObject* canvas);

/// Builds the badge "NotiUpgrade" (a `ShowNotiUprade`) under `parent` at a position from its
/// centre; it lights while anything on the upgrades screen is affordable.
engine::GameObject* BuildNotiUpgrade(engine::GameObject* parent, engine::Vector2 position);

/// The template of one unit row "ArmyUpgradeItem": the portrait place, the name and the unlock
/// button "BtnUpdrade" with the coin price. Lives for the whole run.
[[nodiscard]] const engine::Prefab& ArmyUpgradeItemTemplate();

}  // namespace game
