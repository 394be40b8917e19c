#pragma once
// Builds the scene's popup layer and currency bar under a canvas.
#include <vector>

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

/// Builds, under the canvas root, the popup layer: the PopupManager with every popup template
/// ("Popup_ReadyStart", "Popup_Win", "Popup_Lose", "Popup_Setting", "Popup_Notication",
/// "Popup_CheckInternet", "Popup_Shop", "Popup_Battle", "Popup_InfoResearch"), the LockUIManager and LockWorldCkick
/// blockers and the LoadingManager overlay, drawn above the rest of the canvas. Returns the
/// layer's root. The popups exist once the manager has started (its first frame).
engine::GameObject* BuildPopupLayer(engine::GameObject* canvasRoot);
/// The same layer with only the given popup templates (a scene that needs a few of them).
engine::GameObject* BuildPopupLayer(engine::GameObject* canvasRoot, std::vector<const engine::Prefab*> templates);

/// Builds, under the canvas root, the currency bar (PlayerUIController) along the top edge,
/// with its coin and gem fly effects. Returns the bar's object.
engine::GameObject* BuildCurrencyBar(engine::GameObject* canvasRoot);

}  // namespace game
