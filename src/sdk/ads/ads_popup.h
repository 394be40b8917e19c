#pragma once
// What the SDK's own ad popups share: a singleton loaded on demand from the templates registered
// under the popup's resource name (the lowest priority wins), kept across scene loads, shown and
// closed with the animator triggers "Open" and "Close", with its input receiver switched on only
// while open, and three parameterless events (get reward, close, open). `Popup` is the concrete
// popup class (it derives from AdsPopup<Popup> and names its templates in kResourceName).
// Main thread only; the popups live outside the game's popup manager.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/base/delegate.h"
#include "engine/base/delegate_list.h"
#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic_raycaster.h"

namespace zunbo {

template <class Popup>
class AdsPopup : public engine::Component {
 public:
  using Event = engine::DelegateList<void()>;

  /// Among several templates, the one with the lowest value is used.
  int _priority = 999;
  engine::Button* _closeButton = nullptr;
  engine::Button* _getButton = nullptr;
  /// Animator with the triggers "Open" and "Close".
  engine::Animator* _animator = nullptr;

  /// The trigger identifiers of "Open" and "Close".
  static inline const int _open = engine::Animator::StringToHash("Open");
  static inline const int _close = engine::Animator::StringToHash("Close");

  /// Raised after the get action has closed the popup, after a close and after an open.
  static inline Event OnGetReward, OnClose, OnOpen;
  /// Between Show and Close.
  static inline bool isShowing = false;

  /// Shows the popup, creating it from its templates the first time; nothing while it is showing
  /// or when no template is registered (logged).
  static void Open() {
    if (isShowing) return;
    if (!_instance && !Create()) return;
    _instance->Show();
  }

  /// The live popup, or null.
  [[nodiscard]] static Popup* Instance() { return _instance.get(); }
  /// Whether this popup is open.
  [[nodiscard]] bool IsOpen() const { return _isOpen; }

  /// Clears the open flags, stops input, plays "Close", deactivates the popup, raises OnClose.
  void Close() {
    isShowing = false;
    _isOpen = false;
    if (auto* raycaster = Raycaster()) raycaster->SetEnabled(false);
    if (_animator) _animator->SetTrigger(_close);
    gameObject()->SetActive(false);
    OnClose.Invoke();
  }
  /// The get button: Close, then OnGetReward.
  void GetReward() {
    Close();
    OnGetReward.Invoke();
  }

 protected:
  /// A second live copy destroys itself; the first one outlives scene loads and wires its buttons.
  void Awake() override {
    if (_instance && _instance.get() != this) {
      engine::GameObject::Destroy(gameObject());
      return;
    }
    _instance = static_cast<Popup*>(this);
    isShowing = false;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    WireButtons();
  }
  void OnDestroy() override {
    if (_instance.get() == this) {
      _instance = nullptr;
      isShowing = false;
    }
  }
  /// Wires the close and get buttons; a popup with more buttons extends this.
  virtual void WireButtons() {
    Wire(_closeButton, "Close", [this] { Close(); });
    Wire(_getButton, "GetReward", [this] { GetReward(); });
  }
  void Wire(engine::Button* button, const char* operation, std::function<void()> action) {
    if (button) button->onClick.AddListener(engine::Delegate<void()>(this, operation, std::move(action)));
  }

 private:
  /// Sets the flags, enables input, activates the popup, plays "Open", raises OnOpen.
  void Show() {
    isShowing = true;
    _isOpen = true;
    if (auto* raycaster = Raycaster()) raycaster->SetEnabled(true);
    gameObject()->SetActive(true);
    if (_animator) _animator->SetTrigger(_open);
    OnOpen.Invoke();
  }
  engine::GraphicRaycaster* Raycaster() {
    if (!_raycaster) _raycaster = gameObject()->template GetComponent<engine::GraphicRaycaster>();
    return _raycaster;
  }

  /// Builds every template under a hidden holder (nothing wakes there), keeps the one of lowest
  /// priority (the first of equals) and lets it wake at the top of the scene.
  static bool Create() {
    const std::vector<engine::Prefab*> templates = engine::Resources::LoadAll(Popup::kResourceName);
    if (templates.empty()) {
      engine::Log::Error(std::string("No template \"") + Popup::kResourceName + "\" to show");
      return false;
    }
    engine::GameObject* holder = engine::GameObject::Create(std::string(Popup::kResourceName) + " templates");
    holder->SetActive(false);
    Popup* best = nullptr;
    for (engine::Prefab* prefab : templates) {
      engine::GameObject* copy = prefab->Instantiate(holder);
      auto* popup = copy ? copy->GetComponent<Popup>() : nullptr;
      if (!popup) {
        engine::Log::Error(std::string("Template \"") + prefab->Name() + "\" has no " + Popup::kResourceName);
        continue;
      }
      if (!best || popup->_priority < best->_priority) best = popup;
    }
    if (best) best->transform()->SetParent(nullptr);
    engine::GameObject::Destroy(holder);  // with the copies not chosen
    return _instance.get() != nullptr;
  }

  /// The popup's input receiver, taken from its own object the first time it is needed.
  engine::GraphicRaycaster* _raycaster = nullptr;
  bool _isOpen = false;
  static inline engine::WeakRef<Popup> _instance;
};

}  // namespace zunbo
