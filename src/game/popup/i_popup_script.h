#pragma once
// The interface every popup script implements: the controller hands it the popup's identifier
// once and the opener's parameter at every showing.
#include <any>
#include <string>

namespace game {

class IPopupScript {
 public:
  virtual ~IPopupScript() = default;
  /// The popup's identifier, written by its controller at creation.
  [[nodiscard]] virtual const std::string& GetPopupID() const = 0;
  virtual void SetPopupID(std::string popupID) = 0;
  /// The opener's parameter of the current showing (empty when none was given).
  [[nodiscard]] virtual const std::any& GetParam() const = 0;
  virtual void SetParam(std::any param) = 0;
};

}  // namespace game
