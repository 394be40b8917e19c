#include "game/popup/popup_ready_start.h"

#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/async/task_awaiters.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_tweens.h"
#include "game/common/event_manager.h"
#include "game/popup/popup_manager.h"

namespace game {

namespace {
struct GetReadyParam {
  std::optional<EventID> event;
  std::function<void()> callback;
};

GetReadyParam ReadParam(const std::any& param, const std::string& popupID) {
  GetReadyParam out;
  const auto* items = std::any_cast<std::vector<std::any>>(&param);
  if (!items || items->size() != 2) {
    engine::Log::Error("PopupReadyStart: " + popupID + " expects {EventID, callback or none}");
    return out;
  }
  if (const auto* event = std::any_cast<EventID>(&(*items)[0])) out.event = *event;
  else engine::Log::Error("PopupReadyStart: element 0 is not an EventID");
  if (const auto* callback = std::any_cast<std::function<void()>>(&(*items)[1])) out.callback = *callback;
  return out;
}
}  // namespace

void PopupReadyStart::OnBeginShow() { GetReadyAsync().Forget(); }

engine::Task<> PopupReadyStart::GetReadyAsync() {
  auto token = GetCancellationTokenOnDestroy();
  if (slider) slider->SetValue(0);
  const GetReadyParam ready = ReadParam(param, PopupID);
  // The get-ready banners are requested at this point once the ad adapter is installed.
  if (slider) {
    auto fill = engine::tweens::DOValue(slider, 100, kFillSeconds);
    co_await fill->AwaitCompletion(token);
  } else {
    co_await engine::Delay(kFillSeconds, token);
  }
  if (auto* manager = PopupManager::Instance()) manager->HidePopup(PopupID);
  if (ready.event) EventManager::Emit(*ready.event);
  if (ready.callback) ready.callback();
}

}  // namespace game
