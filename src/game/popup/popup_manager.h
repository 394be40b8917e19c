#pragma once
// The scene's popup manager: builds every popup once from its template, keeps them hidden, and
// shows or hides them by identifier.
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Prefab;
}

namespace game {

class PopupController;

class PopupManager : public engine::Component {
 public:
  explicit PopupManager(std::vector<const engine::Prefab*> listPopup = {}) : _listPopup(std::move(listPopup)) {}

  /// The registered manager; null until a manager has started and again after it is destroyed.
  [[nodiscard]] static PopupManager* Instance() { return _ins.get(); }

  /// Shows the popup with the parameter and returns its controller. A popup already shown is
  /// returned unchanged (the parameter is dropped, no hook runs). Null for an unknown identifier.
  PopupController* ShowPopup(const std::string& PopupID, std::any param = {}) const;
  /// Hides a shown popup; a hidden popup or an unknown identifier is left alone.
  void HidePopup(const std::string& PopupID) const;
  /// Hides every popup whose object is active (one still closing is hidden once more).
  void HideAllPopup() const;
  /// The notice "no ads available." on "Popup_Notication".
  PopupController* ShowNoAds() const;
  /// The lost-connection notice on "Popup_CheckInternet"; its "try again" runs `tryAgainOnClick`
  /// 0.5 s of unscaled time after the notice is hidden.
  PopupController* ShowNoInternet(std::function<void()> tryAgainOnClick = {}) const;
  /// An ok notice ("Notication", the description, "ok" hides it) on "Popup_Notication".
  PopupController* ShowNotication(std::string description) const;
  /// Shows the popup with no parameter (for wiring to buttons).
  void TestShow(const std::string& popupID) const;
  /// Same as HideAllPopup (for wiring to buttons).
  void TestHideAll() const;

  /// The live controller of an identifier, or null.
  [[nodiscard]] PopupController* Find(const std::string& PopupID) const;

  /// The popup templates, copied in order at start.
  std::vector<const engine::Prefab*> _listPopup;
  /// Identifier to live controller, in the order the templates were copied.
  std::vector<std::pair<std::string, PopupController*>> _popuController;

 protected:
  /// Copies every template under this object, hidden, then registers the manager.
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::WeakRef<PopupManager> _ins;
};

}  // namespace game
