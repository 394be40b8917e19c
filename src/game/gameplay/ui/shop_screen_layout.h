#pragma once
// The layout of the shop screen on the game scene's canvas.
namespace engine {
class GameObject;
}

namespace game {

class UIShop;

/// Builds the shop screen ("UIShop") on the canvas, inactive, and returns its controller: a title,
/// its back button "BtnBack", the free coin card (amount "TxtCoinAmount", button "BtnFreeCoin"),
/// the free gem card (amount "TxtGemAmount", button "BtnFreeGem") and the offerwall buttons
/// "BtnTapjoy" and "BtnFyber", each shown only when its offerwall is offered, and the products for
/// real money ("BtnProduct1" to "BtnProduct3", ShopProducts on the screen's object).
UIShop* BuildShopScreen(engine::GameObject* canvas);

}  // namespace game
