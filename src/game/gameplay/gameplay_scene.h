#pragma once
// The game scene "GamePlay": the battlefield with both bases, the enemy bot, the pools and the
// battle controllers, and the UI canvas with the home screen, the battle interface, the currency
// bar and the popups.
#include "engine/core/vector.h"

namespace game {

/// Names and places of the scene's objects, for tools and tests that find and click them.
/// Screen points are on the 1280 x 720 canvas (origin bottom-left).
struct GamePlayScene {
  GamePlayScene() = delete;

  static constexpr const char* kName = "GamePlay";

  // World objects.
  static constexpr const char* kWorld = "World";
  static constexpr const char* kHomeCharacter = "HomeCharacter";
  static constexpr const char* kHomeEnemy = "HomeEnemy";
  static constexpr const char* kBotManager = "BotManager";
  static constexpr const char* kPoolManager = "PoolManager";
  static constexpr const char* kGameManager = "GameManager";
  static constexpr const char* kMeatManager = "MeatManager";
  /// World x of the two bases.
  static constexpr float kHomeCharacterX = -8.0f;
  static constexpr float kHomeEnemyX = 8.0f;

  // UI objects.
  static constexpr const char* kCanvas = "Canvas";
  /// The object tagged "UI" that holds the units' HP bars.
  static constexpr const char* kHpBarRoot = "HPBars";
  static constexpr const char* kUITag = "UI";
  static constexpr const char* kUIHome = "UIHome";
  static constexpr const char* kPlayButton = "BtnPlay";
  static constexpr const char* kOpenShopButton = "BtnOpenShop";
  static constexpr const char* kOpenUpgradeButton = "BtnOpenUpgrade";
  static constexpr const char* kOpenResearchButton = "BtnOpenResearch";
  /// The home screen's gift buttons (the online gift's AutoShowButton sits on its parent
  /// `kOnlineGift`, so that it keeps running while the button is hidden).
  static constexpr const char* kNewbieGiftButton = "BtnNewbieGift";
  static constexpr const char* kOnlineGift = "OnlineGift";
  static constexpr const char* kOnlineGiftButton = "BtnOnlineGift";
  /// Cooldown type and reward-amount key of the online gift.
  static constexpr const char* kOnlineGiftCooldown = "gameplayCD";
  static constexpr const char* kOnlineGiftReward = "rateAd5Minute";
  static constexpr const char* kUIShop = "UIShop";
  /// The back button of every sub-screen.
  static constexpr const char* kBackButton = "BtnBack";
  static constexpr const char* kUIGamePlay = "UIGamePlay";
  static constexpr const char* kMeatControl = "MeatControl";
  static constexpr const char* kArmyButtons = "BtnArmyController";
  static constexpr const char* kBuyMeat = "BuyMeat";
  static constexpr const char* kSpeedButton = "BtnSpeedGamePlay";
  static constexpr const char* kUIResearch = "UIResearch";
  /// Research screen: buy, info, shop and back buttons, the ladder's rows under its content, the bar.
  static constexpr const char* kBtnResearch = "BtnResearch";
  static constexpr const char* kBtnInfo = "BtnInfo";
  static constexpr const char* kBtnShop = "BtnShop";
  static constexpr const char* kResearchContent = "Content";
  static constexpr const char* kResearchRow = "UIResearchButton";
  static constexpr const char* kResearchProcess = "ResearchProcess";
  /// The research badge of the home screen's research button.
  static constexpr const char* kNotiResearch = "NotiResearch";
  /// The upgrades screen (its back button is `kBackButton`), its buy buttons, the parent of its unit rows, the name of
  /// every row copy, and the badge of the home screen's upgrade button.
  static constexpr const char* kUIUpgrade = "UIUpgrade";
  static constexpr const char* kBtnUpgradeMeat = "BtnUpgradeMeat";
  static constexpr const char* kBtnUpgradeBaseHP = "BtnUpgradeBaseHP";
  static constexpr const char* kBtnUpgradeAge = "BtnUpgradeAge";
  static constexpr const char* kArmyContainer = "ArmyContainer";
  static constexpr const char* kArmyUpgradeItem = "ArmyUpgradeItem";
  static constexpr const char* kNotiUpgrade = "NotiUpgrade";
  /// Name of every spawn button copy.
  static constexpr const char* kArmyBtn = "ArmyBtn";

  /// Centre of the play button.
  static constexpr engine::Vector2 kPlayButtonPoint{640, 160};
  /// Centres of the home screen's navigation buttons, in a row between the title and the lane, above the play button.
  static constexpr engine::Vector2 kOpenShopPoint{360, 410};
  static constexpr engine::Vector2 kOpenUpgradePoint{640, 410};
  static constexpr engine::Vector2 kOpenResearchPoint{920, 410};
  /// Centres of the gift buttons, on either side of the play button.
  static constexpr engine::Vector2 kNewbieGiftPoint{920, 160};
  static constexpr engine::Vector2 kOnlineGiftPoint{360, 160};
  /// Where a badge sits on a navigation button: its top-right corner, from the button's centre.
  static constexpr engine::Vector2 kBadgeOffset{105, 35};
  /// Centre of the buy-meat button.
  static constexpr engine::Vector2 kBuyMeatPoint{1180, 80};
  /// Centre of the speed button.
  static constexpr engine::Vector2 kSpeedButtonPoint{1180, 560};
  /// Centre of the first spawn button; the next ones follow every `BtnArmyController::kButtonSpacing`
  /// pixels to the right.
  static constexpr engine::Vector2 kFirstArmyBtnPoint{320, 80};
};

/// Registers the scene "GamePlay" with the engine's scene manager (also registers the sound clips
/// and the unit templates it uses). Safe to call more than once.
void RegisterGamePlayScene();

}  // namespace game
