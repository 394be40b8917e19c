#pragma once
// The template of the evolution popup "Popup_Upgrade".

namespace engine {
class Prefab;
}

namespace game {

/// The popup's root carries its controller, its script `PopupUpdrade` and the scale animation;
/// inside: the age's icon (beside the scaled view, so it flies on its own), the age's name, one
/// portrait slot (`ArmyItem`) per unit of an age and the continue button "BtnContinue". Lives for
/// the whole run.
[[nodiscard]] const engine::Prefab& PopupUpgradeTemplate();

}  // namespace game
