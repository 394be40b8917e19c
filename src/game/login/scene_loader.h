#pragma once
// The persistent loading screen: a bar from 0 to 100 that walks through fixed stages on unscaled
// time while it gives an app-open advertisement time to become ready, then loads a scene and
// hides. It survives scene loads and carries a yes/no dialog of its own.
#include <functional>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Canvas;
class Slider;
class Text;
}  // namespace engine

namespace game {

class Popup;

class SceneLoader : public engine::Component {
 public:
  /// Game-configuration key: the longest wait, in whole seconds, for an app-open advertisement.
  static constexpr const char* kDelayLoadingKey = "delayLoading";
  /// The longest wait accepted from the configuration, in seconds.
  static constexpr int kMaxDelayLoading = 60;
  /// Bar values of the stages and the cap of the advertisement wait.
  static constexpr float kFirstStage = 20, kWaitStep = 5, kWaitCap = 80, kAlmostDone = 90, kFull = 100;

  /// A load is in progress: set when the loader is raised, cleared when a scene load finishes.
  bool isLoading = false;
  /// The canvas of the loading screen.
  engine::Canvas* canvas = nullptr;
  /// The loader's dialog.
  Popup* popup = nullptr;
  /// The progress bar, 0 to 100.
  engine::Slider* _sliderLoader = nullptr;
  /// Shows the bar's progress as "Loading... N%" (optional).
  engine::Text* txtProgress = nullptr;

  /// The registered loader, or null.
  [[nodiscard]] static SceneLoader* Instance() { return _instance.get(); }

  /// Raises the loader and loads scene `name` after the bar's stages; with `waitOpenAd` and a
  /// logged-in SDK the bar lingers (up to "delayLoading" seconds) until an app-open
  /// advertisement is ready. A load already running is not checked for: a second routine starts.
  void LoadScene(const std::string& name, bool waitOpenAd);
  /// Raises the loader with the bar at 0 without loading anything; nothing while loading.
  void LoadData();
  /// Sets the bar to `value` x 100.
  void SetValue(float value) const;
  /// Shows the loader's dialog (see Popup::Show).
  void ShowPopup(const std::string& desrciption, std::function<void()> BtnYesClick = {},
                 std::function<void()> BtnNoClick = {}, const std::string& btnYesText = "Yes",
                 const std::string& btnNoText = "No") const;
  /// Hides the loader's dialog.
  void HidePopup() const;

 protected:
  /// The first loader registers itself, outlives scene loads and hides; a later one hides only.
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<> LoadingAsync(std::string name, bool waitOpenAd);
  /// Tweens the bar to `target` over `seconds` of unscaled time and waits for the end.
  engine::Task<> TweenBar(float target, float seconds, engine::CancellationToken token) const;
  [[nodiscard]] float BarValue() const;
  /// The advertisement wait of the profile's configuration, in range.
  [[nodiscard]] static int DelayLoading();
  void ShowProgress(float value) const;

  static inline engine::WeakRef<SceneLoader> _instance;
};

}  // namespace game
