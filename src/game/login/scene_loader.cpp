/*
 * Runs the loading screen that stays alive between scenes. LoadData only raises it, while
 * LoadScene starts LoadingAsync, which moves the bar through its stages, loads the scene and hides
 * the screen again. The bar itself holds the progress: each stage tweens on from its current
 * value, and its change event updates the text. One loader is registered in _instance, and callers
 * reach it through Instance.
 */
#include "game/login/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/async/task_awaiters.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/login/popup.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"

namespace game {

void SceneLoader::Awake() {
  if (_sliderLoader)
    _sliderLoader->onValueChanged.AddListener(engine::Delegate<void(float)>(this, &SceneLoader::ShowProgress));
  // The listener hears changes only, so the starting value is written once by hand.
  ShowProgress(BarValue());
  if (_instance) {
    // A second loader (the start scene loaded again) never covers the screen.
    engine::Log::Error("SceneLoader: a loader is registered already; this one stays hidden");
    gameObject()->SetActive(false);
    return;
  }
  _instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  gameObject()->SetActive(false);
}

void SceneLoader::OnDestroy() {
  // A surplus loader that is destroyed must not unregister the one in use.
  if (_instance.get() == this) _instance = nullptr;
}

void SceneLoader::LoadScene(const std::string& name, bool waitOpenAd) {
  isLoading = true;
  gameObject()->SetActive(true);
  LoadingAsync(name, waitOpenAd).Forget();
}

void SceneLoader::LoadData() {
  if (isLoading) return;
  isLoading = true;
  gameObject()->SetActive(true);
  SetValue(0);
}

void SceneLoader::SetValue(float value) const {
  // Takes a fraction: 0.5 puts the bar at 50.
  if (_sliderLoader) _sliderLoader->SetValue(value * 100);
}

void SceneLoader::ShowPopup(const std::string& desrciption, std::function<void()> BtnYesClick,
                            std::function<void()> BtnNoClick, const std::string& btnYesText,
                            const std::string& btnNoText) const {
  if (!popup) {
    engine::Log::Error("SceneLoader: no dialog to show");
    return;
  }
  popup->Show(desrciption, std::move(BtnYesClick), std::move(BtnNoClick), btnYesText, btnNoText);
}

void SceneLoader::HidePopup() const {
  if (popup) popup->Hide();
}

engine::Task<> SceneLoader::LoadingAsync(std::string name, bool waitOpenAd) {
  // Cancels the waits below when the loader is destroyed, so the routine does not go on with a
  // dead object.
  auto token = GetCancellationTokenOnDestroy();
  if (waitOpenAd && zunbo::ZunboSupport::IsLoggeds()) {
    co_await TweenBar(kFirstStage, 1, token);
    const int delay = DelayLoading();
    // A step lasts one second, so waited counts seconds. With a delay of 15 and no advertisement
    // the bar climbs from 20 by 5 a second, reaches 80 after 12 steps and rests there for the last
    // 3. An advertisement that becomes ready ends the wait at the next check.
    for (int waited = 0; waited < delay && !zunbo::ZunboSupport::IsAppOpenAdAvailable(); ++waited)
      co_await TweenBar(std::min(BarValue() + kWaitStep, kWaitCap), 1, token);
    co_await TweenBar(kAlmostDone, 2, token);
  } else {
    // Without an advertisement to wait for, the bar takes 6 seconds to 90 and 1 more to 100.
    co_await TweenBar(kAlmostDone, 6, token);
  }
  co_await TweenBar(kFull, 1, token);

  // The load begins only after the bar is full. An unknown name is logged, and the code below
  // still lowers the screen and clears the flag.
  if (engine::SceneManager::Has(name)) {
    const auto load = engine::SceneManager::LoadSceneAsync(name);
    auto loaded = engine::WaitUntilAsync([load] { return load->isDone; }, token);
    co_await loaded;
  } else {
    engine::Log::Error("SceneLoader: no scene named \"" + name + "\" to load");
  }
  gameObject()->SetActive(false);
  isLoading = false;
  SetValue(0);
}

engine::Task<> SceneLoader::TweenBar(float target, float seconds, engine::CancellationToken token) const {
  if (!_sliderLoader) {
    // Without a bar the stage still takes its time, so the advertisement wait keeps its length.
    co_await engine::DelayRealtime(seconds, token);
    co_return;
  }
  auto tween = engine::tweens::DOValue(_sliderLoader, target, seconds);
  // Ignores the time scale, so the bar also moves while the game is paused.
  tween->SetUpdate(true);
  co_await tween->AwaitCompletion(token);
}

float SceneLoader::BarValue() const { return _sliderLoader ? _sliderLoader->Value() : 0; }

int SceneLoader::DelayLoading() {
  const zunbo::ZunboUser* user = zunbo::ZunboSupport::GetUser();
  // No profile means no wait: the loop in LoadingAsync does not run and the bar goes from 20
  // straight to 90.
  if (!user) return 0;
  const int delay = user->GetConfig<int>(kDelayLoadingKey);
  if (delay < 0 || delay > kMaxDelayLoading) {
    // Brings the value to the nearest limit: -3 becomes 0 and 90 becomes 60.
    const int kept = std::clamp(delay, 0, kMaxDelayLoading);
    engine::Log::Error("SceneLoader: \"" + std::string(kDelayLoadingKey) + "\" " + std::to_string(delay) +
                       " is outside 0 to " + std::to_string(kMaxDelayLoading) + " seconds; waiting " +
                       std::to_string(kept));
    return kept;
  }
  return delay;
}

void SceneLoader::ShowProgress(float value) const {
  // Rounds to the nearest whole number, so 49.6 reads 50%, where a bare cast would show 49%.
  if (txtProgress) txtProgress->SetText("Loading... " + std::to_string(static_cast<int>(std::lround(value))) + "%");
}

}  // namespace game
