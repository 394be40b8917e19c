/*
 * Switches the game scene between its full screens. Battle start and end arrive as bus events and
 * toggle objects directly, while sub-screens open and close through coroutines that chain the
 * background slide with the screen's own show or hide routine. Opening slides first and then shows
 * the target; going back hides the screen, slides and then shows home. The screens are held by
 * weak references and tested before use, so a scene may lack some of them.
 */
#include "game/gameplay/ui/ui_control_manager.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/common/event_manager.h"
#include "game/gameplay/ui/ui_controller.h"

namespace game {
namespace {

// Registering and unregistering both build their delegate here, so the one removed has the same
// target and method as the one added.
engine::Delegate<void(std::any)> Handler(UIControlManager* self,
                                         void (UIControlManager::*method)(const std::any&) const) {
  return {self, method};
}

void SetActive(UIController* screen, bool active) {
  if (screen) screen->gameObject()->SetActive(active);
}

}  // namespace

void UIControlManager::Awake() {
  _instance = this;
  EventManager::Resgister(EventID::OnStartGame, Handler(this, &UIControlManager::OnStartGame));
  EventManager::Resgister(EventID::OnEndGame, Handler(this, &UIControlManager::OnEndGame));
  _subscribed = true;
  SetActive(UIHome.get(), true);
  // The battle interface is a plain game object rather than a UIController, so the helper above
  // does not fit it.
  if (auto* battle = UIGamePlay.get()) battle->SetActive(false);
  SetActive(UIShop.get(), false);
  SetActive(UIUpgrade.get(), false);
  SetActive(UIResearch.get(), false);
}

void UIControlManager::OnDestroy() {
  if (_subscribed) {
    EventManager::UnResgister(EventID::OnStartGame, Handler(this, &UIControlManager::OnStartGame));
    EventManager::UnResgister(EventID::OnEndGame, Handler(this, &UIControlManager::OnEndGame));
  }
  // A newer manager may have registered itself before this one is destroyed, and its entry must
  // stay.
  if (_instance.get() == this) _instance = nullptr;
}

void UIControlManager::OnStartGame(const std::any& /*obj*/) const {
  SetActive(UIHome.get(), false);
  if (auto* battle = UIGamePlay.get()) battle->SetActive(true);
}

void UIControlManager::OnEndGame(const std::any& /*obj*/) const {
  SetActive(UIHome.get(), true);
  if (auto* battle = UIGamePlay.get()) battle->SetActive(false);
}

void UIControlManager::OpenUpgrade() { StartOpen(UIUpgrade, "upgrade"); }
void UIControlManager::OpenShop() { StartOpen(UIShop, "shop"); }
void UIControlManager::OpenResearch() { StartOpen(UIResearch, "research"); }

void UIControlManager::StartOpen(const engine::WeakRef<UIController>& target, const char* name) {
  // Hiding home for a screen the scene does not have would leave the player on an empty screen.
  if (!target) {
    engine::Log::Error(std::string("UIControlManager: the scene has no ") + name + " screen");
    return;
  }
  StartCoroutine(Open(target));
}
void UIControlManager::Back(UIController* controller) { StartCoroutine(GoBack(controller)); }

// The weak reference is taken by value because the coroutine outlives the call that started it. It
// is resolved after the slide, as the screen may be destroyed meanwhile.
engine::Routine UIControlManager::Open(engine::WeakRef<UIController> target) {
  co_yield PanelIn();
  if (UIController* screen = target.get()) co_yield screen->Show();
}

engine::Routine UIControlManager::GoBack(engine::WeakRef<UIController> controller) {
  if (UIController* screen = controller.get()) co_yield screen->Hide();
  co_yield PanelOut();
  if (UIController* home = UIHome.get()) co_yield home->Show();
}

engine::Routine UIControlManager::PanelIn() const {
  // The target is switched off here too. UIController::Show ends at once on an active object, so
  // its show routine would otherwise be skipped.
  SetActive(UIHome.get(), false);
  SetActive(UIResearch.get(), false);
  SetActive(UIUpgrade.get(), false);
  SetActive(UIShop.get(), false);
  engine::RectTransform* bg = BG.get();
  engine::RectTransform* mark = BGMark.get();
  // Without a background or a marker the slide is skipped and the target shows straight away.
  if (!bg || !mark) co_return;
  auto tween = engine::tweens::DOMove(bg->transform(), mark->transform()->Position(), kSlideDuration);
  tween->SetLink(bg->gameObject());
  co_yield tween->WaitForCompletion();
}

engine::Routine UIControlManager::PanelOut() const {
  engine::RectTransform* bg = BG.get();
  if (!bg) co_return;
  // The way in uses the marker's world position, but the way back goes to anchored (0, 0), so the
  // background has to be laid out with that as its resting place.
  auto tween = engine::tweens::DOAnchorPos(bg, {0, 0}, kSlideDuration);
  co_yield tween->WaitForCompletion();
}

}  // namespace game
