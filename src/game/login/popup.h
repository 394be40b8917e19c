#pragma once
// The loading screen's own yes/no dialog: a description and two labelled buttons whose clicks
// run the callbacks given to Show. It stays open until Hide().
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Popup : public engine::Component {
 public:
  /// The button labels.
  engine::Text* textBtnYes = nullptr;
  engine::Text* textBtnNo = nullptr;
  engine::Button* BtnYes = nullptr;
  engine::Button* BtnNo = nullptr;
  engine::Text* Description = nullptr;

  /// Writes the texts, replaces every click listener of both buttons by one that runs the given
  /// callback (a button without one does nothing) and activates the dialog.
  void Show(const std::string& desrciption, std::function<void()> BtnYesClick = {},
            std::function<void()> BtnNoClick = {}, const std::string& btnYesText = "Yes",
            const std::string& btnNoText = "No");
  /// Deactivates the dialog.
  void Hide();
};

}  // namespace game
