#pragma once
// The parameter of the notice popups: title, description and up to two buttons.
#include <functional>
#include <optional>
#include <string>

namespace game {

struct NoticationParam {
  /// One button of a notice.
  struct btn {
    /// The button's label.
    std::string text;
    /// A disabled button is hidden even though it is given.
    bool isDisable = false;
    /// Run on click; a button without one does nothing when clicked.
    std::function<void()> onClick;
  };

  std::string title;
  std::string description;
  /// None hides the button.
  std::optional<btn> btnYes;
  std::optional<btn> btnNo;
};

}  // namespace game
