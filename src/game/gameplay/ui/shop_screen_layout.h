#pragma once
// The layout of the shop screen on the game scene's canvas.
namespace engine {
class GameObject;
}

namespace game {

class UIShop;

/// Builds the shop screen ("UIShop": a title and its back button "BtnBack") on the canvas,
/// inactive, and returns its controller.
UIShop* BuildShopScreen(engine::GameObject* canvas);

}  // namespace game
