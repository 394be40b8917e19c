/*
 * Runs the get-ready countdown as one asynchronous sequence, started when the popup begins to
 * show. It empties the bar, reads the opener's parameter, asks for the banners and waits for the
 * fill, then hides the popup, emits the event and runs the callback, in that order. A malformed
 * parameter is logged and the countdown still runs.
 */
#include "game/popup/popup_ready_start.h"

#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "engine/app/screen.h"
#include "engine/async/task_awaiters.h"
#include "engine/base/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_tweens.h"
#include "game/common/event_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/popup/popup_manager.h"
#include "sdk/modules/zunbo_support.h"

namespace game {

namespace {
struct GetReadyParam {
  std::optional<EventID> event;
  std::function<void()> callback;
};

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so each element
// is judged alone: {EventID, empty} yields an event and no callback.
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

int PopupReadyStart::ScreenWidthDp() {
  // The engine's density is always positive (it refuses any other), so the division is defined.
  const float density = engine::Screen::Dpi() / engine::Screen::kDefaultDpi;
  // 1080 pixels at 320 dpi have density 2 and give 540.
  return static_cast<int>(static_cast<float>(engine::Screen::Width()) / density);
}

void PopupReadyStart::ShowBanners(bool wayBack) {
  if (GameManager::BuyNoAds()) return;
  const int width = ScreenWidthDp();
  using zunbo::AdBannerSize;
  using zunbo::ZunboBannerPosition;
  if (wayBack)
    zunbo::ZunboSupport::ShowBanner(ZunboBannerPosition::BOTTOM, GameManager::kBannerPlacement, AdBannerSize::Default,
                                    {0, 0});
  zunbo::ZunboSupport::ShowBanner(ZunboBannerPosition::BOTTOM, GameManager::kBannerPlacement, AdBannerSize::Custom,
                                  {width, width / 2});
}

void PopupReadyStart::OnBeginShow() { GetReadyAsync().Forget(); }

engine::Task<> PopupReadyStart::GetReadyAsync() {
  auto token = GetCancellationTokenOnDestroy();
  if (slider) slider->SetValue(0);
  const GetReadyParam ready = ReadParam(param, PopupID);
  // An empty optional is unequal to OnEndGame, so without an event only the custom banner is
  // requested.
  ShowBanners(ready.event == EventID::OnEndGame);
  if (slider) {
    auto fill = engine::tweens::DOValue(slider, 100, kFillSeconds);
    co_await fill->AwaitCompletion(token);
  } else {
    co_await engine::Delay(kFillSeconds, token);
  }
  // The hide is requested before the event and the callback run; both come from a local copy that
  // a later change of param cannot touch.
  if (auto* manager = PopupManager::Instance()) manager->HidePopup(PopupID);
  if (ready.event) EventManager::Emit(*ready.event);
  if (ready.callback) ready.callback();
}

}  // namespace game
