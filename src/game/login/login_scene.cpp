/*
 * Builds the start scene in code and registers it with the scene manager. BuildLogin makes the
 * loading screen with its own dialog, then the LoginManager, then a canvas with a popup layer
 * limited to two notices. The sort orders decide what covers what: the loading screen hides the
 * game, and the notices of this scene show above the loading screen.
 */
#include "game/login/login_scene.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/login/login_manager.h"
#include "game/login/popup.h"
#include "game/login/scene.h"
#include "game/login/scene_loader.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_layer.h"
#include "game/popup/popup_templates.h"
#include "game/popup/ui_factory.h"

namespace game {

namespace {
using engine::Color;
using engine::GameObject;

// Makes the loader's dialog with an empty description; the texts and click handlers arrive with
// Popup::Show.
Popup* BuildLoaderPopup(GameObject* parent) {
  GameObject* root = UiFactory::Blocker(LoginScene::kPopup, parent, UiFactory::kBackdrop);
  auto* popup = root->AddComponent<Popup>();
  GameObject* view = UiFactory::Panel("View", root, {620, 320}, {}, UiFactory::kPanel);
  popup->Description = UiFactory::Label("Description", view, "", {560, 160}, {0, 50}, 30);
  popup->BtnYes = UiFactory::MakeButton("BtnYes", view, "Yes", {220, 64}, {-130, -100}, UiFactory::kButton,
                                        &popup->textBtnYes);
  popup->BtnNo = UiFactory::MakeButton("BtnNo", view, "No", {220, 64}, {130, -100}, UiFactory::kButtonMuted,
                                       &popup->textBtnNo);
  // Stays inactive until Popup::Show activates it; otherwise its blocker would cover the loading
  // screen from the start.
  root->SetActive(false);
  return popup;
}

void BuildSceneLoader() {
  GameObject* root = GameObject::Create(LoginScene::kSceneLoader);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetSortOrder(LoginScene::kLoaderSortOrder);
  // Takes every click while the loading screen is up.
  GameObject* backdrop = UiFactory::Blocker("Backdrop", root, LoginScene::kBackdrop);
  UiFactory::Label("Title", backdrop, "LANEWAR", {700, 140}, {0, 120}, 96, UiFactory::kGold);
  UiFactory::Label("Subtitle", backdrop, "Hold the lane. Break their base.", {800, 50}, {0, 30}, 30);
  auto* loader = root->AddComponent<SceneLoader>();
  loader->canvas = canvas;
  // The 0 to 100 range has to match SceneLoader, whose stage values run up to 100 and whose
  // SetValue multiplies by 100.
  loader->_sliderLoader = UiFactory::Bar(LoginScene::kSliderLoader, backdrop, {720, 40}, {0, -150}, 0, 100,
                                         UiFactory::kButton);
  loader->txtProgress = UiFactory::Label(LoginScene::kTxtProgress, backdrop, "Loading... 0%", {500, 50}, {0, -210}, 32);
  // Parented to the loader's root, so the dialog outlives scene loads together with it.
  loader->popup = BuildLoaderPopup(root);
}

// The loader comes before the LoginManager, whose Start looks it up through SceneLoader::Instance.
void BuildLogin() {
  BuildSceneLoader();
  GameObject::Create(LoginScene::kLoginManager)->AddComponent<LoginManager>();
  GameObject* canvas = GameObject::Create(LoginScene::kCanvas);
  canvas->AddComponent<engine::Canvas>();
  // Only the notices: the game's own popups read the player when they are made, and made here,
  // before the login, they would fix the player to an empty profile for the whole run.
  std::vector<const engine::Prefab*> notices;
  for (const engine::Prefab* popup : PopupTemplates::All()) {
    if (popup->Name() == Constans::PopupID::PopupNotication || popup->Name() == Constans::PopupID::PopupCheckInternet)
      notices.push_back(popup);
  }
  GameObject* layer = BuildPopupLayer(canvas, std::move(notices));
  // At 200 against the loader's 150, the exit confirmation stays visible and clickable while the
  // loading screen is up. With a lower order the backdrop would cover it.
  layer->GetComponent<engine::Canvas>()->SetSortOrder(LoginScene::kPopupSortOrder);
}
}  // namespace

// "GamePlay" is registered along with "Login" because the LoginManager moves on to it by name, and
// SceneLoader skips a scene that the manager does not have.
void RegisterLoginScene() {
  RegisterGamePlayScene();
  engine::SceneManager::Register(Constans::Scene::Login, BuildLogin);
}

}  // namespace game
