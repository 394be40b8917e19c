/*
 * Turns a list of popup templates into hidden live copies and opens or closes them by identifier.
 * Start() fills the identifier table and registers the manager; the show and hide calls then work
 * from that table. The isShow flag on each controller makes a repeated ShowPopup() or HidePopup()
 * a no-op, while the notice helpers only build a parameter and pass it to ShowPopup().
 */
#include "game/popup/popup_manager.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "game/popup/notices.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_id.h"

namespace game {

void PopupManager::Start() {
  _popuController.clear();
  for (const engine::Prefab* prefab : _listPopup) {
    if (!prefab) continue;
    engine::GameObject* copy = prefab->Instantiate(gameObject());
    // Done before the checks below, so a copy that is then skipped stays in the scene inactive and
    // unregistered.
    copy->SetActive(false);
    auto* controller = copy->GetComponent<PopupController>();
    if (!controller) {
      engine::Log::Error("PopupManager: popup template without a PopupController: " + prefab->Name());
      continue;
    }
    if (Find(controller->PopupID)) {
      engine::Log::Error("PopupManager: duplicate popup identifier " + controller->PopupID + "; the first is kept");
      continue;
    }
    _popuController.emplace_back(controller->PopupID, controller);
  }
  // Set last, so that whoever gets this manager from Instance() finds the table already filled.
  _ins = this;
}

void PopupManager::OnDestroy() {
  // Another manager may have registered since; only the one currently registered clears the
  // reference.
  if (_ins.get() == this) _ins = nullptr;
}

PopupController* PopupManager::Find(const std::string& PopupID) const {
  for (const auto& [id, controller] : _popuController)
    if (id == PopupID) return controller;
  return nullptr;
}

PopupController* PopupManager::ShowPopup(const std::string& PopupID, std::any param) const {
  PopupController* controller = Find(PopupID);
  if (!controller) return nullptr;
  if (controller->isShow) return controller;
  // Stored before Show(), so that whatever Show() starts can already read it from the controller.
  controller->param = std::move(param);
  controller->transform()->SetAsLastSibling();
  controller->Show();
  controller->isShow = true;
  return controller;
}

void PopupManager::HidePopup(const std::string& PopupID) const {
  PopupController* controller = Find(PopupID);
  if (!controller || !controller->isShow) return;
  controller->Hide();
  controller->isShow = false;
}

void PopupManager::HideAllPopup() const {
  const auto snapshot = _popuController;  // hooks may show or hide popups meanwhile
  for (const auto& entry : snapshot) {
    PopupController* controller = entry.second;
    if (!controller->gameObject()->ActiveSelf()) continue;
    controller->isShow = false;
    controller->Hide();
  }
}

PopupController* PopupManager::ShowNoAds() const {
  return ShowPopup(Constans::PopupID::PopupNotication, Notices::Ok(Notices::kNoAds));
}

PopupController* PopupManager::ShowNoInternet(std::function<void()> tryAgainOnClick) const {
  return ShowPopup(Constans::PopupID::PopupCheckInternet, Notices::Disconnected(std::move(tryAgainOnClick)));
}

PopupController* PopupManager::ShowNotication(std::string description) const {
  return ShowPopup(Constans::PopupID::PopupNotication, Notices::Ok(std::move(description)));
}

void PopupManager::TestShow(const std::string& popupID) const { ShowPopup(popupID); }

void PopupManager::TestHideAll() const { HideAllPopup(); }

}  // namespace game
