#pragma once
// The notice popup: shows a NoticationParam's title, description and up to two buttons.
#include <optional>

#include "game/popup/notication_param.h"
#include "game/popup/popup_hooks.h"
#include "game/popup/popup_script.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PopupYesNoSimple : public PopupScript, public IPopupBeginShow {
 public:
  /// Button labels.
  engine::Text* textBtnYes = nullptr;
  engine::Text* textBtnNo = nullptr;
  engine::Button* BtnYes = nullptr;
  engine::Button* BtnNo = nullptr;
  engine::Text* Description = nullptr;
  engine::Text* Title = nullptr;

  /// Applies the NoticationParam: texts, then each button (hidden when none or disabled,
  /// otherwise labelled and given one click listener that runs its onClick).
  void OnBeginShow() override;

 private:
  static void SetUpButton(engine::Button* button, engine::Text* label,
                          const std::optional<NoticationParam::btn>& record);
};

}  // namespace game
