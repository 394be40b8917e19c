/*
 * Builds the first-reward popup from code and makes it available by resource name. Register wraps
 * the build function in a prefab, registers it and then installs the SDK popup's opener. When the
 * prefab is built, one root object gets the canvas, the animator, the game's dialog and the SDK
 * popup script, and the build function links these to the labels and buttons placed under the
 * view.
 */
#include "game/popup/ads_reward_popup_templates.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/player/ui/ads_first_reward_dialog.h"
#include "game/gameplay/player/ui/newbie_gift_reward.h"
#include "game/popup/ui_factory.h"
#include "sdk/ads/ads_first_reward_popup.h"

namespace game {
namespace {

using engine::GameObject;

constexpr float kOpenSeconds = 0.25f;

GameObject* BuildFirstRewardPopup(GameObject* parent) {
  GameObject* root = GameObject::Create(zunbo::AdsFirstRewardPopup::kResourceName, parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  // At 120 the popup draws over the popup layer, whose canvas uses 100.
  canvas->SetSortOrder(AdsRewardPopupTemplates::kSortOrder);
  root->AddComponent<engine::GraphicRaycaster>();
  auto* animator = root->AddComponent<engine::Animator>();
  UiFactory::Blocker("Blur", root, UiFactory::kBackdrop);
  GameObject* view = UiFactory::Panel("View", root, {620, 380}, {0, 0}, UiFactory::kPanel);
  // Grows in on real time, so a paused game still animates it.
  animator->SetMotion("Open", [view] {
    // An earlier run leaves the view at 1.0, so the scale is put back to 0.8 before growing;
    // OutBack then passes slightly beyond 1.0 and settles there.
    view->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    auto grow = engine::tweens::DOScale(view->transform(), 1.0f, kOpenSeconds);
    grow->SetEase(engine::Ease::OutBack).SetUpdate(true);
  });
  UiFactory::Label("Title", view, "NEWBIE GIFT", {560, 70}, {0, 130}, 48, UiFactory::kGold);
  auto* dialog = root->AddComponent<AdsFirstRewardDialog>();
  dialog->canvas = canvas;
  dialog->content = AdsRewardPopupTemplates::kContent;
  dialog->contentText = UiFactory::Label("Content", view, AdsRewardPopupTemplates::kContent, {560, 120}, {0, 30}, 32);
  root->AddComponent<NewbieGiftReward>();
  auto* popup = root->AddComponent<zunbo::AdsFirstRewardPopup>();
  popup->_animator = animator;
  popup->_getButton = UiFactory::MakeButton("BtnGet", view, "GET", {260, 72}, {0, -110});
  popup->_closeButton = UiFactory::MakeButton("BtnClose", view, "X", {64, 64}, {270, 150}, UiFactory::kButtonMuted);
  return root;
}

}  // namespace

void AdsRewardPopupTemplates::Register() {
  // Static because only its address is registered: the prefab must outlive this call, and a
  // repeated call passes the same object.
  static engine::Prefab firstReward(zunbo::AdsFirstRewardPopup::kResourceName, BuildFirstRewardPopup);
  engine::Resources::RegisterPrefab(zunbo::AdsFirstRewardPopup::kResourceName, &firstReward);
  zunbo::AdsFirstRewardPopup::InstallOpener();
}

}  // namespace game
